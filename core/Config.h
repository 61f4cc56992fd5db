#pragma once
// The game's shared state: settings loaded from the preferences, the screen class and
// interface scale, the global step of the game flow, the running mission and its result
// slots, and the counters that pace advertising. Static members only; it lives for the
// whole process and scene loads never reset it. Everything runs on the main thread.
// The fields are held in one Config::Values, where each is declared with its default;
// the names the game uses (Config::Step...) lead to them.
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

    // Every field and its default, written once: a fresh process starts with `Values{}` and
    // ResetToDefaults() assigns it again. A new field goes here, with its name below.
    struct Values {
        // ----- settings and player progress -----
        bool DEBUG = false;
        std::string BundleID = "org.skidpatrol.game";
        std::string GameName = "Skid Patrol";
        int CAR = 0;                   // garage car, 1-based
        Color COLORSMOKE{0, 0, 0, 0};  // tyre smoke
        int TIRE = 0;
        int RENDERER = 0;
        bool MODE_DRIFT = false;
        float DistanceKM = 0;
        float MaxSpeed = 0;  // internal speed units
        int Quality = 0;     // -1 low, 0 normal, 1 high
        int PadMode = 0;     // 0 tilt, 1 buttons, 2 wheel
        bool leftHand = false;
        bool muteAll = false;
        bool muteMusic = false;
        int Pad = 1;  // copter control layout

        // ----- screen class and interface scale -----
        bool Tablette = false;
        bool MiniTablette = false;
        bool Mini = false;
        float screenDPI = 1;
        float FictifWidth = 800;
        float FictifHeight = 480;
        float WidthRatio = 1;
        float HeightRatio = 1;
        float WidthRealRatio = 1;
        float HeightRealRatio = 480;
        std::shared_ptr<GUISkin> guiskin;
        float TwoPi = 6.2831855f;
        float SpeedAdjust = 4;

        // ----- game flow -----
        int Step = 0;
        int LastStep = 0;
        int MissionStep = 0;
        bool showGUI = false;
        bool isInitailzed = false;
        Ref<MyPlayerManager> MyPlayer;
        Ref<GameObject> AllControl;
        Ref<ManageMission> myMissionManager;
        Ref<Toast> myToast;
        std::shared_ptr<OneMission> currentMISSION;
        std::vector<std::shared_ptr<OneMission>> AllMissions;
        float AudioTime = 0;
        bool refreshObjectQuality = false;
        float refreshObjectQualityTime = 0;
        float ObjectDistance = 0;
        int constLowFps = 25;
        bool checkLowFps = true;
        // Reset by the player car when it is created; the intro and ad code read them.
        bool showIntro = false;
        bool comeFromOpengl = false;
        bool PauseBecauseInterstitial = false;

        // ----- mission results -----
        int winNbStar = 0;
        float currentScore = 0;
        float currentScore2 = 0;
        float currentScore3 = 0;
        std::string winScore;
        std::string failedExplication;
        float CarDamage = 1;
        bool ShowCarDamage = false;
        Ref<DemolitionCar> mDemolitionCar;
        Vector3 ForcePositionCopter = Vector3::zero();
        Quaternion ForceRotationCopter = Quaternion::identity();

        // ----- advertising pace -----
        int nbMissionMenu = 0;
        int nbMissionJouer = 0;
        int nbMissionRefuel = 0;
        int PubHz = 2;
        int PubProvider = 0;
        bool StatOnce = false;
    };

private:
    static Values values_;  // the one copy (Config.cpp)

public:
    // The game's code reads and writes the fields by these names.
    // ----- settings and player progress -----
    inline static bool& DEBUG = values_.DEBUG;
    inline static std::string& BundleID = values_.BundleID;
    inline static std::string& GameName = values_.GameName;
    inline static int& CAR = values_.CAR;
    inline static Color& COLORSMOKE = values_.COLORSMOKE;
    inline static int& TIRE = values_.TIRE;
    inline static int& RENDERER = values_.RENDERER;
    inline static bool& MODE_DRIFT = values_.MODE_DRIFT;
    inline static float& DistanceKM = values_.DistanceKM;
    inline static float& MaxSpeed = values_.MaxSpeed;
    inline static int& Quality = values_.Quality;
    inline static int& PadMode = values_.PadMode;
    inline static bool& leftHand = values_.leftHand;
    inline static bool& muteAll = values_.muteAll;
    inline static bool& muteMusic = values_.muteMusic;
    inline static int& Pad = values_.Pad;

    // ----- screen class and interface scale -----
    inline static bool& Tablette = values_.Tablette;
    inline static bool& MiniTablette = values_.MiniTablette;
    inline static bool& Mini = values_.Mini;
    inline static float& screenDPI = values_.screenDPI;
    inline static float& FictifWidth = values_.FictifWidth;
    inline static float& FictifHeight = values_.FictifHeight;
    inline static float& WidthRatio = values_.WidthRatio;
    inline static float& HeightRatio = values_.HeightRatio;
    inline static float& WidthRealRatio = values_.WidthRealRatio;
    inline static float& HeightRealRatio = values_.HeightRealRatio;
    inline static std::shared_ptr<GUISkin>& guiskin = values_.guiskin;
    inline static float& TwoPi = values_.TwoPi;
    inline static float& SpeedAdjust = values_.SpeedAdjust;

    // ----- game flow -----
    inline static int& Step = values_.Step;
    inline static int& LastStep = values_.LastStep;
    inline static int& MissionStep = values_.MissionStep;
    inline static bool& showGUI = values_.showGUI;
    inline static bool& isInitailzed = values_.isInitailzed;
    inline static Ref<MyPlayerManager>& MyPlayer = values_.MyPlayer;
    inline static Ref<GameObject>& AllControl = values_.AllControl;
    inline static Ref<ManageMission>& myMissionManager = values_.myMissionManager;
    inline static Ref<Toast>& myToast = values_.myToast;
    inline static std::shared_ptr<OneMission>& currentMISSION = values_.currentMISSION;
    inline static std::vector<std::shared_ptr<OneMission>>& AllMissions = values_.AllMissions;
    inline static float& AudioTime = values_.AudioTime;
    inline static bool& refreshObjectQuality = values_.refreshObjectQuality;
    inline static float& refreshObjectQualityTime = values_.refreshObjectQualityTime;
    inline static float& ObjectDistance = values_.ObjectDistance;
    inline static int& constLowFps = values_.constLowFps;
    inline static bool& checkLowFps = values_.checkLowFps;
    // Reset by the player car when it is created; the intro and ad code read them.
    inline static bool& showIntro = values_.showIntro;
    inline static bool& comeFromOpengl = values_.comeFromOpengl;
    inline static bool& PauseBecauseInterstitial = values_.PauseBecauseInterstitial;

    // ----- mission results -----
    inline static int& winNbStar = values_.winNbStar;
    inline static float& currentScore = values_.currentScore;
    inline static float& currentScore2 = values_.currentScore2;
    inline static float& currentScore3 = values_.currentScore3;
    inline static std::string& winScore = values_.winScore;
    inline static std::string& failedExplication = values_.failedExplication;
    inline static float& CarDamage = values_.CarDamage;
    inline static bool& ShowCarDamage = values_.ShowCarDamage;
    inline static Ref<DemolitionCar>& mDemolitionCar = values_.mDemolitionCar;
    inline static Vector3& ForcePositionCopter = values_.ForcePositionCopter;
    inline static Quaternion& ForceRotationCopter = values_.ForceRotationCopter;

    // ----- advertising pace -----
    inline static int& nbMissionMenu = values_.nbMissionMenu;
    inline static int& nbMissionJouer = values_.nbMissionJouer;
    inline static int& nbMissionRefuel = values_.nbMissionRefuel;
    inline static int& PubHz = values_.PubHz;
    inline static int& PubProvider = values_.PubProvider;
    inline static bool& StatOnce = values_.StatOnce;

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

    // Puts every field back to its value before any code ran (`Values{}`). The game never
    // calls it; tools and tests that run several throwaway runtimes in one process do.
    static void ResetToDefaults();
    static const Values& Current() { return values_; }
};

}  // namespace sp
