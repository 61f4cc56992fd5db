#pragma once
// The game's shared state: settings loaded from the preferences, the screen class and
// interface scale, the global step of the game flow, the running mission and its result
// slots, and the counters that pace advertising. Static members only; it lives for the
// whole process and scene loads never reset it. Everything runs on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sp {

class GameObject;
class GUISkin;
class MyPlayerManager;
class ManageMission;
class Toast;
class DemolitionCar;
struct OneMission;

class Config {
public:
    Config() = delete;

    // ----- settings and player progress -----
    inline static bool DEBUG = false;
    inline static std::string BundleID = "org.skidpatrol.game";
    inline static std::string GameName = "Skid Patrol";
    inline static int CAR = 0;                   // garage car, 1-based
    inline static Color COLORSMOKE{0, 0, 0, 0};  // tyre smoke
    inline static int TIRE = 0;
    inline static int RENDERER = 0;
    inline static bool MODE_DRIFT = false;
    inline static float DistanceKM = 0;
    inline static float MaxSpeed = 0;  // internal speed units
    inline static int Quality = 0;     // -1 low, 0 normal, 1 high
    inline static int PadMode = 0;     // 0 tilt, 1 buttons, 2 wheel
    inline static bool leftHand = false;
    inline static bool muteAll = false;
    inline static bool muteMusic = false;
    inline static int Pad = 1;  // copter control layout

    // ----- screen class and interface scale -----
    inline static bool Tablette = false;
    inline static bool MiniTablette = false;
    inline static bool Mini = false;
    inline static float screenDPI = 1;
    inline static float FictifWidth = 800;
    inline static float FictifHeight = 480;
    inline static float WidthRatio = 1;
    inline static float HeightRatio = 1;
    inline static float WidthRealRatio = 1;
    inline static float HeightRealRatio = 480;
    inline static std::shared_ptr<GUISkin> guiskin;
    inline static float TwoPi = 6.2831855f;
    inline static float SpeedAdjust = 4;

    // ----- game flow -----
    inline static int Step = 0;
    inline static int LastStep = 0;
    inline static int MissionStep = 0;
    inline static bool showGUI = false;
    inline static bool isInitailzed = false;
    inline static Ref<MyPlayerManager> MyPlayer;
    inline static Ref<GameObject> AllControl;
    inline static Ref<ManageMission> myMissionManager;
    inline static Ref<Toast> myToast;
    inline static std::shared_ptr<OneMission> currentMISSION;
    inline static std::vector<std::shared_ptr<OneMission>> AllMissions;
    inline static float AudioTime = 0;
    inline static bool refreshObjectQuality = false;
    inline static float refreshObjectQualityTime = 0;
    inline static float ObjectDistance = 0;
    inline static int constLowFps = 25;
    inline static bool checkLowFps = true;
    // Reset by the player car when it is created; the intro and ad code read them.
    inline static bool showIntro = false;
    inline static bool comeFromOpengl = false;
    inline static bool PauseBecauseInterstitial = false;

    // ----- mission results -----
    inline static int winNbStar = 0;
    inline static float currentScore = 0;
    inline static float currentScore2 = 0;
    inline static float currentScore3 = 0;
    inline static std::string winScore;
    inline static std::string failedExplication;
    inline static float CarDamage = 1;
    inline static bool ShowCarDamage = false;
    inline static Ref<DemolitionCar> mDemolitionCar;
    inline static Vector3 ForcePositionCopter = Vector3::zero();
    inline static Quaternion ForceRotationCopter = Quaternion::identity();

    // ----- advertising pace -----
    inline static int nbMissionMenu = 0;
    inline static int nbMissionJouer = 0;
    inline static int nbMissionRefuel = 0;
    inline static int PubHz = 2;
    inline static int PubProvider = 0;
    inline static bool StatOnce = false;

    // ----- steps -----
    static constexpr int stepRotation = 0;
    static constexpr int stepInGame = 1;
    static constexpr int stepPause = 3;
    static constexpr int stepInGameButNotReady = 5;
    static constexpr int stepFinFailed = 6;
    static constexpr int stepIntroCam = 7;
    static constexpr int stepLoadingMission = 8;
    static constexpr int stepWinMission = 9;
    static constexpr int stepRefuel = 10;
    static constexpr int stepShowMissions = 11;
    static constexpr int stepPauseLowFps = 33;

    // ----- mission phases -----
    static constexpr int mstepNone = 0;
    static constexpr int mstepLoading = 1;
    static constexpr int mstepInGame = 2;
    static constexpr int mstepEnd = 3;

    // ----- touch phases -----
    static constexpr int touchNone = 0;
    static constexpr int touchDown = 1;
    static constexpr int touchMove = 2;
    static constexpr int touchUpIn = 3;
    static constexpr int touchUpOut = 4;
    static constexpr int touchUp = 5;

    // ----- mission types -----
    static constexpr int typeFreeFlight = 0;
    static constexpr int typeParking = 2;
    static constexpr int typeCheckpoint = 5;
    static constexpr int typeFollowMe = 8;
    static constexpr int typeBirds = 19;
    static constexpr int typeParcours = 22;
    static constexpr int typeRace = 24;
    static constexpr int typeNoEscape = 25;
    static constexpr int typeDemolition = 26;
    static constexpr int typePedestrian = 27;
    static constexpr int typeSurvive = 28;
    static constexpr int typeDodge = 29;
    static constexpr int typeDemolitionCount = 30;
    static constexpr int typeRescue = 31;
    static constexpr int typeRadar = 32;
    static constexpr int typeTutorial = 33;
    static constexpr int typeRescueHeli = 34;
    static constexpr int typeCanadair = 35;
    static constexpr int typeTruck = 36;
    static constexpr int typeWreck = 37;
    static constexpr int typeTempest = 38;
    static constexpr int typeDockerBoat = 39;
    static constexpr int typeNoEscapeRocket = 40;
    static constexpr int typeNoEscapeMagnet = 41;
    static constexpr int typeMeeting = 42;
    static constexpr int typeShakeOff = 43;
    static constexpr int typeArrest = 44;
    static constexpr int typeFollowMeCopter = 45;
    static constexpr int typeDriveBoss = 46;
    static constexpr int typeTrackDrift = 47;

    // ----- side missions -----
    static constexpr int typeSBNone = 0;
    static constexpr int typeSBCanadair = 1;

    // Puts every field back to its value before any code ran. The game never calls it;
    // tools and tests that run several throwaway runtimes in one process do.
    static void ResetToDefaults();
};

}  // namespace sp
