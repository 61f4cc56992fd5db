/*
 * Returns the shared static state to the values its initialisers in the class give. Those
 * initialisers and this list must be kept in step: a new field needs a line here too, or its value
 * carries over from one runtime to the next.
 */
#include "core/Config.h"

#include "core/OneMission.h"

namespace sp {

void Config::ResetToDefaults() {
    DEBUG = false;
    BundleID = "org.skidpatrol.game";
    GameName = "Skid Patrol";
    CAR = 0;
    COLORSMOKE = Color(0, 0, 0, 0);
    TIRE = 0;
    RENDERER = 0;
    MODE_DRIFT = false;
    DistanceKM = 0;
    MaxSpeed = 0;
    Quality = 0;
    PadMode = 0;
    leftHand = false;
    muteAll = false;
    muteMusic = false;
    Pad = 1;

    Tablette = false;
    MiniTablette = false;
    Mini = false;
    screenDPI = 1;
    FictifWidth = 800;
    FictifHeight = 480;
    WidthRatio = 1;
    HeightRatio = 1;
    WidthRealRatio = 1;
    HeightRealRatio = 480;
    guiskin.reset();
    // CosSinFast::Index wraps angles by this value while InitTab builds its tables from its own
    // constant, so the two must agree.
    TwoPi = 6.2831855f;
    SpeedAdjust = 4;

    Step = 0;
    LastStep = 0;
    MissionStep = 0;
    showGUI = false;
    isInitailzed = false;
    MyPlayer = nullptr;
    AllControl = nullptr;
    myMissionManager = nullptr;
    myToast = nullptr;
    // Missions are held by shared pointers, so each one is freed here unless something else still
    // holds it.
    currentMISSION.reset();
    AllMissions.clear();
    AudioTime = 0;
    refreshObjectQuality = false;
    refreshObjectQualityTime = 0;
    ObjectDistance = 0;
    constLowFps = 25;
    checkLowFps = true;
    showIntro = false;
    comeFromOpengl = false;
    PauseBecauseInterstitial = false;

    winNbStar = 0;
    currentScore = 0;
    currentScore2 = 0;
    currentScore3 = 0;
    winScore.clear();
    failedExplication.clear();
    CarDamage = 1;
    ShowCarDamage = false;
    mDemolitionCar = nullptr;
    ForcePositionCopter = Vector3::zero();
    ForceRotationCopter = Quaternion::identity();

    nbMissionMenu = 0;
    nbMissionJouer = 0;
    nbMissionRefuel = 0;
    PubHz = 2;
    PubProvider = 0;
    StatOnce = false;
}

}  // namespace sp
