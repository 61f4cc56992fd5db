#pragma once
// The mission controller of the gameplay scene, on the object "Missions". It runs the
// whole life of a mission: briefing, launch, the controller's report of success or
// failure, the win and lost dialogs, retry, abort and respawn; and the out-of-fuel
// refuel stop and the opening and closing of the mission list. It drives Config::Step
// and Config::MissionStep; everything else reads them.
//
// Mission-type controllers report through WinMission / LostMission: they act only in
// step 1, fill Config::winNbStar, currentScore(2), winScore and optionally the forced
// respawn pose, then call WinMission once; on failure they set the reason in
// Config::failedExplication (or the writer's) and call LostMission once.
#include <string>
#include <vector>
#include "vehicle/IDashboardFlow.h"

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "vehicle/IMissionFlow.h"

namespace sp {

class AudioSource;
class CameraMove;
class GameObject;
class LoadingMissionGui;
class LostGui;
class MapGui;
class Misssion;
class MissionsGui;
class Rigidbody;
class ShowMiniMap;
class StartMission;
class TrafficSystem;
class WinGui;

class ManageMission : public Component, public IMissionFlow, public IDashboardFlow {
public:
    // Traffic density outside missions and while one runs.
    static constexpr float TrafficFree = 10;
    static constexpr float TrafficMission = 0;
    static constexpr float BriefingDelay = 1.0f;     // s from the launch to the briefing
    static constexpr float RefuelDelay = 1.8f;       // s from the empty tank to the refuel dialog
    static constexpr float RefuelDelayDrift = 3.5f;  // the same while the car drifts
    static constexpr const char* FirstLaunchKey = "NewEnv_1.0";

    // ----- scene data -----
    std::vector<Ref<StartMission>> allMission;  // the start anchors; empty: those under this object
    std::vector<Ref<Misssion>> startMission;    // the spot triggers; empty: the mission list's
    Prefab NoFuelObj;                           // effect shown when the tank runs dry
    Ref<AudioSource> audioMusic;                // mission music, stopped when the mission ends
    // Test switches: launch TestMission's mission at once, and win or lose it after 5 s.
    bool DirectLaunch = false;
    Ref<StartMission> TestMission;
    bool DirectWin = false;
    bool DirectLost = false;

    // ----- state -----
    Ref<StartMission> currentMissionStart;
    Vector3 lastPos;
    Quaternion lastRot = Quaternion::identity();
    std::vector<int> tabStar;  // best stars per catalogue mission, 0..3
    int nbMissionFinished = 0;
    float old_speed = 0;
    Ref<LoadingMissionGui> myLoadingMissionGui;
    Ref<WinGui> myWinGui;
    Ref<LostGui> myLostGui;
    Ref<MissionsGui> myMissions;
    Ref<GameObject> starsMain;
    Ref<CameraMove> myCam;
    Ref<MapGui> myMap;
    Ref<ShowMiniMap> miniMap;
    Ref<AudioSource> audioClic;
    Ref<TrafficSystem> traffic;

    // ----- operations -----
    StartMission* GetStartMissionFromSpotId(int spot);
    void PreLaunchMission(StartMission* thisMission, int initMissionID);
    void LaunchLoadingMission();
    void onClickLaunchMission();
    void SetupMission(bool setup);
    void ClearMission();
    void SpawnCar(StartMission* spawn, bool spawnLastPos);
    void WinMission();
    void LostMission() override;
    void onClickWinEndMission() override;
    void onClickRetryMission();
    void onClickLostEndRetry();
    void onClickLostEndAbort();
    void onClickAbortMission() override;
    void onClickRetryingMission();
    void RetryMission();
    void LoadingRefuel() override;
    void LoadingFuelStart();
    void onClickLoadingRefuelEnd();
    void onClickMissionsShow() override;
    int missionsFinished() const override { return nbMissionFinished; }
    void onClickMissionsHide() override;
    void ActiveAllMissions(bool yes);
    void SetStarTab();
    // Shows or hides every mission-spot trigger.
    void ShowAllSpots(bool yes);

    // The scene's road traffic (0 while a mission runs, 10 otherwise); no traffic, nothing.
    static void SetTrafficDensity(float density);
    // The object a mission's world object is created as: "M" + spot + "-prefab".
    static std::string MissionObjectName(int spotId);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void showControls(bool yes);
    Rigidbody* playerBody() const;
    void setPlayerDrag(float drag);
    void resetPlayerInput(bool turn);
    void resetCarPhysics();
    void placePlayer(const Vector3& pos, const Quaternion& rot);
    void setCameraHeight(float h);
    void playClic();
    void hideMiniMapAll();
    void showMiniMap(bool yes);
    // The dialogs; a scene without the dialog's component gets its object shown or hidden.
    void showBriefing(bool yes, int type);
    void showWinDialog(bool yes);
    void showLostDialog(bool yes);
    void showMissionList(bool yes);
    void findPartners();
    void bindTrafficCrashes();

    Ref<GameObject> missionObject_;  // the running mission's world object
    bool resultReported_ = false;    // a win or a loss is showing: later reports are ignored
};

}  // namespace sp
