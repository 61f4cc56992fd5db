#pragma once
// The drift track mission (catalogue type 47), on the track's mission object. The player
// drives the closed course of numbered nodes for the mission's laps within its time and
// must bank at least its goal of drift points; 10 % and 20 % more (the mission's bonus
// percentages) give two and three stars. On tracks with damage two counted crashes, at
// least 2 s apart, wreck the car.
//
// While it runs, the drift panel is in race mode (total, time, laps, damage bar, a radar
// arrow two nodes ahead), the car's wrong-way timer is fed, and the LED sign beside the
// track shows the mission name, then the laps. When the last node of the last lap is
// passed the course is complete (step 9): the verdict follows 0.5 s later, or 3.5 s when
// the car is still drifting so that drift can still be banked. The result goes to the
// mission flow through WinMission or LostMission.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "missions/Param2Point.h"

namespace sp {

class CarPhysics;
class DriftManager;
class GameObject;
class LedSign;
class Transform;

class TrackMain : public Component {
public:
    static constexpr float CrashCooldown = 2.0f;         // s after a counted crash
    static constexpr float CrashDamage = 0.5f;           // damage of one counted crash
    static constexpr float LedRefreshDelay = 10.0f;      // s the mission name stays on the sign
    static constexpr float VerdictDelay = 0.5f;          // s from the finish to the verdict
    static constexpr float VerdictDelayDrifting = 3.5f;  // the same while a drift runs
    static constexpr float FinishDrag = 0.5f;            // car drag once the course is complete
    static constexpr float RadarTurnRate = 0.7f;         // radar arrow easing, per second
    static constexpr float WrongWayDot = 0.5f;           // |q1 . q2| below: more than 120 degrees off
    static constexpr const char* TimeUpText = "Time is up !";
    static constexpr const char* WreckedText = "Your car is badly damaged...";

    // ----- scene data -----
    Ref<Transform> trackPath;       // parent of the nodes; "trackPath" below this object when unset
    Ref<Transform> ForceRespawn;    // optional: where the car goes after a won mission
    Ref<GameObject> CrashedSmokes;  // shown when the car is wrecked
    Ref<sp::LedSign> LedSign;       // the board beside the track
    float roadHalfWidth = 7;        // m either side of the node line (the autoplay keeps inside it)

    // ----- state -----
    bool isFinished = false;
    int currentLap = 1;
    Ref<Transform> firstNode;
    Ref<Transform> goalNode;
    Ref<Transform> goalRadar;
    float TimeLeft = 0;
    int NbLap = 2;
    float TotalDrift = 0;
    bool CarDamage = false;
    Ref<Transform> myPlayer;
    Ref<CarPhysics> carPhysics;
    Ref<DriftManager> driftManager;
    std::unique_ptr<Param2Point> myParam2Point;
    float waitUntilNextDamage = 0;
    bool onceMusic = false;

    void OnInit();
    void GetCarDamage();
    void GetDriftPoint();
    void RefreshLedSign();
    void MissionFailed(const std::string& msg);
    void MissionWaitEnd();
    void MissionOK();
    void GetGoalNodeRadar();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void subscribe();
    void unsubscribe();
    void playMusic(bool play);
    void courseComplete();
    bool nodePassed(const Transform* node, const Vector3& car) const;

    int damageSub_ = 0;
    int driftSub_ = 0;
    bool started_ = false;
};

}  // namespace sp
