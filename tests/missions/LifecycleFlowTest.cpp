// The mission flow driven through its transition table in a small headless world: spot
// trigger, pop-up, start, briefing after 1 s, go, first throttle, win and continue; loss
// with retry and abort; abort before the briefing shows; refuel; the mission list; and
// the back key on each step.
#include <gtest/gtest.h>

#include "LifecycleWorld.h"
#include "core/OneMission.h"
#include "engine/core/Debug.h"

using namespace sp;
using namespace sp::test;

namespace {

using Outcome = StandInMission::Outcome;

struct LifecycleFlow : LifecycleWorld {};

TEST_F(LifecycleFlow, SpotToWinAndContinue) {
    freeDrive();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_TRUE(allControl->activeSelf());
    throttle();
    ASSERT_EQ(Config::Step, Config::stepInGame);

    // Driving into the spot holds the car and offers the mission.
    enterSpot(spot1);
    EXPECT_TRUE(popUpPanel->activeSelf());
    EXPECT_TRUE(spot1->holding());
    body->SetVelocity(Vector3(0, 0, 8));
    seconds(1);
    EXPECT_LT(body->velocity().magnitude(), 0.3f);  // held, though the keyboard coasts every frame
    EXPECT_TRUE(popUpPanel->activeSelf());

    startBtn->Press();
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    EXPECT_FALSE(popUpPanel->activeSelf());
    EXPECT_FALSE(allControl->activeSelf());
    EXPECT_FALSE(Config::showGUI);
    EXPECT_FLOAT_EQ(traffic->density, 0.0f);
    EXPECT_FALSE(spot1->gameObject()->activeSelf());
    EXPECT_FALSE(spot6->gameObject()->activeSelf());
    ASSERT_TRUE(Config::currentMISSION);
    EXPECT_EQ(Config::currentMISSION->Id, 1);

    // The briefing opens one second later.
    seconds(0.9f);
    EXPECT_FALSE(loadingBox->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(loadingBox->activeSelf());

    // Go: the car is on the anchor's start, the mission object exists, step 5 / phase 2.
    mm->onClickLaunchMission();
    EXPECT_NEAR(cam->currentHeight, anchor1->SpawnStart->position().y + 10, 1e-3f);
    frames(1);
    EXPECT_FALSE(loadingBox->activeSelf());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_TRUE(allControl->activeSelf());
    EXPECT_TRUE(Config::showGUI);
    EXPECT_FALSE(stars->activeSelf());
    ASSERT_NE(missionObject(1), nullptr);
    EXPECT_EQ(StandInMission::created, 1);
    Vector3 start = anchor1->SpawnStart->position();
    EXPECT_NEAR(carPos().x, start.x, 0.5f);
    EXPECT_NEAR(carPos().z, start.z, 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(ManageMission::FirstLaunchKey, 0), 1);

    // The controller acts only from the first throttle on.
    StandInMission::next = Outcome::Win;
    frames(5);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    throttle();
    frames(2);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepEnd);
    EXPECT_TRUE(winBox->activeSelf());
    EXPECT_FALSE(allControl->activeSelf());
    EXPECT_FALSE(Config::showGUI);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_TRUE(spot1->gameObject()->activeSelf());
    EXPECT_TRUE(spot6->gameObject()->activeSelf());

    // Continue: free drive again, the mission object gone, traffic back.
    Vector3 finish = carPos();
    mm->onClickWinEndMission();
    frames(1);
    EXPECT_FALSE(winBox->activeSelf());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(missionObject(1), nullptr);
    EXPECT_TRUE(stars->activeSelf());
    EXPECT_TRUE(allControl->activeSelf());
    EXPECT_FLOAT_EQ(traffic->density, 10.0f);
    EXPECT_NEAR(carPos().x, finish.x, 0.5f);  // no forced pose: the car stays where it finished
    EXPECT_NEAR(carPos().z, finish.z, 0.5f);
}

TEST_F(LifecycleFlow, CancelAndLeavingTheSpotLetTheCarGo) {
    freeDrive();
    enterSpot(spot1);
    ASSERT_TRUE(popUpPanel->activeSelf());
    cancelBtn->Press();
    EXPECT_FALSE(popUpPanel->activeSelf());
    EXPECT_FLOAT_EQ(body->drag(), Misssion::DragFree);
    EXPECT_FALSE(spot1->holding());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);

    enterSpot(spot6);
    ASSERT_TRUE(popUpPanel->activeSelf());
    leaveSpot(spot6);
    EXPECT_FALSE(popUpPanel->activeSelf());
    EXPECT_FLOAT_EQ(body->drag(), Misssion::DragFree);

    // The buttons answer only the last spot entered: start now launches spot 6's mission.
    enterSpot(spot6);
    startBtn->Press();
    ASSERT_TRUE(Config::currentMISSION);
    EXPECT_EQ(Config::currentMISSION->Id, 2);
}

TEST_F(LifecycleFlow, FirstLaunchOfAnInstallStartsAtItsOwnSpotAndIsRemembered) {
    freeDrive();
    ASSERT_EQ(PlayerPrefs::GetInt(ManageMission::FirstLaunchKey, 0), 0);
    launchFromSpot(spot6);  // mission 2, spot 6, on a fresh install: at its own track
    EXPECT_EQ(mm->currentMissionStart.get(), anchor6);
    EXPECT_NEAR(carPos().x, anchor6->SpawnStart->position().x, 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(ManageMission::FirstLaunchKey, 0), 1);
    mm->onClickAbortMission();
    frames(2);

    launchFromSpot(spot6);  // and so do later launches
    EXPECT_EQ(mm->currentMissionStart.get(), anchor6);
    EXPECT_NEAR(carPos().x, anchor6->SpawnStart->position().x, 0.5f);
    ASSERT_NE(missionObject(6), nullptr);
    // The anchor's mission settings hold while it runs and are undone when it is cleared.
    EXPECT_FALSE(hidden6->activeSelf());
    EXPECT_FLOAT_EQ(physics()->GetMaxspeed(), 90.0f);
    EXPECT_FLOAT_EQ(cam->AngleDefault, 12.0f);
    float before = mm->old_speed;
    mm->onClickAbortMission();
    frames(1);
    EXPECT_TRUE(hidden6->activeSelf());
    EXPECT_FLOAT_EQ(physics()->GetMaxspeed(), before);
    EXPECT_FLOAT_EQ(cam->AngleDefault, 8.0f);
    EXPECT_EQ(missionObject(6), nullptr);
}

TEST_F(LifecycleFlow, LossThenRetryThenAbort) {
    freeDrive();
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Lose;
    frames(2);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_TRUE(lostBox->activeSelf());
    EXPECT_FALSE(allControl->activeSelf());
    EXPECT_TRUE(spot1->gameObject()->activeSelf());

    // Retry: the briefing reopens at once for the same mission, the old object is gone.
    mm->onClickLostEndRetry();
    frames(1);
    EXPECT_FALSE(lostBox->activeSelf());
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    EXPECT_TRUE(loadingBox->activeSelf());
    EXPECT_EQ(missionObject(1), nullptr);
    EXPECT_EQ(Config::currentMISSION->Id, 1);

    mm->onClickLaunchMission();
    frames(1);
    ASSERT_NE(missionObject(1), nullptr);
    EXPECT_EQ(StandInMission::created, 2);
    throttle();
    StandInMission::next = Outcome::Lose;
    frames(2);
    ASSERT_EQ(Config::Step, Config::stepFinFailed);

    // Abort: free drive at the mission's respawn anchor, traffic and spots back.
    mm->onClickLostEndAbort();
    Vector3 back = mm->currentMissionStart->ReSpawn->position();
    EXPECT_NEAR(cam->currentHeight, back.y + 20, 1e-3f);
    EXPECT_EQ(body->velocity().magnitude(), 0.0f);
    frames(1);
    EXPECT_FALSE(lostBox->activeSelf());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(missionObject(1), nullptr);
    EXPECT_NEAR(carPos().x, back.x, 0.5f);
    EXPECT_NEAR(carPos().z, back.z, 0.5f);
    EXPECT_FLOAT_EQ(traffic->density, 10.0f);
    EXPECT_TRUE(spot1->gameObject()->activeSelf());
    EXPECT_TRUE(allControl->activeSelf());
}

TEST_F(LifecycleFlow, WinRetryReopensTheBriefing) {
    freeDrive();
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Win;
    frames(2);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    mm->onClickRetryMission();
    frames(1);
    EXPECT_FALSE(winBox->activeSelf());
    EXPECT_TRUE(loadingBox->activeSelf());
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    EXPECT_EQ(missionObject(1), nullptr);
    // The pose saved for the briefing is where the car stood when retry was pressed.
    EXPECT_NEAR((mm->lastPos - carPos()).magnitude(), 0.0f, 0.5f);
}

TEST_F(LifecycleFlow, ForcedPoseIsAppliedOnceOnContinue) {
    freeDrive();
    StandInMission::forcePose = true;
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Win;
    frames(2);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    mm->onClickWinEndMission();
    EXPECT_NEAR(carPos().x, StandInMission::forcedPosition.x, 1e-3f);
    EXPECT_NEAR(carPos().z, StandInMission::forcedPosition.z, 1e-3f);
    EXPECT_NEAR(car->transform()->eulerAngles().y, 90.0f, 0.1f);
    EXPECT_NEAR(cam->currentHeight, StandInMission::forcedPosition.y + 30, 1e-3f);
    frames(1);
    EXPECT_EQ(Config::ForcePositionCopter.sqrMagnitude(), 0.0f);
    EXPECT_FLOAT_EQ(Quaternion::Dot(Config::ForceRotationCopter, Quaternion::identity()), 1.0f);

    // The next win without a pose leaves the car where it finished.
    StandInMission::forcePose = false;
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Win;
    frames(2);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    Vector3 finish = carPos();
    mm->onClickWinEndMission();
    frames(1);
    EXPECT_NEAR((carPos() - finish).magnitude(), 0.0f, 0.5f);
}

TEST_F(LifecycleFlow, AbortBeforeTheBriefingCancelsIt) {
    freeDrive();
    enterSpot(spot1);
    startBtn->Press();
    ASSERT_EQ(Config::Step, Config::stepLoadingMission);
    seconds(0.5f);
    mm->onClickAbortMission();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    seconds(2);
    EXPECT_FALSE(loadingBox->activeSelf());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FLOAT_EQ(traffic->density, 10.0f);
    EXPECT_TRUE(spot1->gameObject()->activeSelf());
    // The car goes to the nearest respawn point (spot 1 lies nearest anchor 1's).
    Vector3 back = anchor1->ReSpawn->position();
    EXPECT_NEAR(carPos().x, back.x, 0.5f);
    EXPECT_NEAR(carPos().z, back.z, 0.5f);
}

TEST_F(LifecycleFlow, BackKeyAnswersBriefingWinAndList) {
    freeDrive();
    // Step 8: the back key aborts (before and after the briefing shows).
    enterSpot(spot1);
    startBtn->Press();
    seconds(1.2f);
    ASSERT_TRUE(loadingBox->activeSelf());
    pressKey(KeyCode::Escape);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_FALSE(loadingBox->activeSelf());

    // Step 9: the back key continues.
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Win;
    frames(2);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    pressKey(KeyCode::Escape);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_FALSE(winBox->activeSelf());

    // Step 11: the back key closes the list.
    mm->onClickMissionsShow();
    ASSERT_EQ(Config::Step, Config::stepShowMissions);
    pressKey(KeyCode::Escape);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FALSE(missionsBox->activeSelf());
}

TEST_F(LifecycleFlow, LossInFreeDriveRespawns) {
    freeDrive();
    throttle();
    car->transform()->SetPosition(Vector3(140, 0.1f, 60));  // nearest anchor 6's respawn
    frames(2);
    Config::failedExplication = "Don't fall in the water !";
    mm->LostMission();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(lostBox->activeSelf());
    mm->onClickLostEndRetry();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_FALSE(loadingBox->activeSelf());
    Vector3 back = anchor6->ReSpawn->position();
    EXPECT_NEAR(carPos().x, back.x, 0.5f);
    EXPECT_NEAR(carPos().z, back.z, 0.5f);
}

TEST_F(LifecycleFlow, RefuelAfterOnePointEightOrThreePointFiveWhileDrifting) {
    struct Case {
        bool drifting;
        float before, after;
    };
    for (const Case& c : {Case{false, 1.7f, 1.9f}, Case{true, 3.4f, 3.6f}}) {
        SCOPED_TRACE(c.drifting ? "drifting" : "not drifting");
        freeDrive();
        throttle();
        physics()->isDrifting = c.drifting;
        mm->LoadingRefuel();
        EXPECT_EQ(Config::Step, Config::stepRefuel);
        EXPECT_FALSE(allControl->activeSelf());
        EXPECT_FALSE(Config::showGUI);
        EXPECT_FLOAT_EQ(body->drag(), 0.5f);
        seconds(c.before);
        EXPECT_FALSE(loadingBox->activeSelf());
        seconds(c.after - c.before);
        EXPECT_TRUE(loadingBox->activeSelf());
        Vector3 stopped = carPos();
        mm->onClickLoadingRefuelEnd();
        EXPECT_FALSE(loadingBox->activeSelf());
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
        EXPECT_EQ(Config::MissionStep, Config::mstepNone);
        EXPECT_TRUE(allControl->activeSelf());
        EXPECT_TRUE(Config::showGUI);
        EXPECT_NEAR((carPos() - stopped).magnitude(), 0.0f, 0.5f);  // the car stays where it stopped
        physics()->isDrifting = false;
    }
}

TEST_F(LifecycleFlow, MissionListOpensOnlyInFreeDrive) {
    freeDrive();
    throttle();
    mm->onClickMissionsShow();
    EXPECT_EQ(Config::Step, Config::stepShowMissions);
    EXPECT_TRUE(missionsBox->activeSelf());
    EXPECT_FALSE(allControl->activeSelf());
    mm->onClickMissionsHide();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FALSE(missionsBox->activeSelf());
    EXPECT_TRUE(allControl->activeSelf());

    // A row of the list launches like a spot, but keeps the traffic and the spots.
    mm->onClickMissionsShow();
    mm->PreLaunchMission(mm->GetStartMissionFromSpotId(1), 1);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_FLOAT_EQ(traffic->density, 10.0f);
    EXPECT_TRUE(spot6->gameObject()->activeSelf());
    seconds(1.1f);
    mm->onClickLaunchMission();
    throttle();
    ASSERT_EQ(Config::MissionStep, Config::mstepInGame);

    // During the mission the list stays shut, and other spots offer nothing.
    LogCapture cap;
    mm->onClickMissionsShow();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_TRUE(allControl->activeSelf());
    EXPECT_TRUE(cap.contains("only in free drive"));
    enterSpot(spot6);
    EXPECT_FALSE(popUpPanel->activeSelf());
    EXPECT_FALSE(spot6->holding());
    EXPECT_NE(body->drag(), Misssion::DragHeld);
}

TEST_F(LifecycleFlow, ASecondReportIsIgnored) {
    freeDrive();
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Win;
    frames(2);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    LogCapture cap;
    mm->LostMission();
    mm->WinMission();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_FALSE(lostBox->activeSelf());
    EXPECT_TRUE(cap.contains("second mission result"));
    // After continue, a new mission reports again normally.
    mm->onClickWinEndMission();
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Lose;
    frames(2);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
}

TEST_F(LifecycleFlow, TestSwitchesLaunchAndWinAtOnce) {
    // A second controller with the test switches, as a developer scene would set them.
    rt->BeginBuild();
    GameObject* other = object("DirectMissions");
    auto* direct = other->AddComponent<ManageMission>();
    direct->allMission = {anchor6};
    direct->DirectLaunch = true;
    direct->TestMission = anchor6;
    direct->DirectWin = true;
    rt->EndBuild();
    frames(2);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    ASSERT_TRUE(Config::currentMISSION);
    EXPECT_EQ(Config::currentMISSION->Id, 6);  // the record whose Id is the anchor's number
    EXPECT_EQ(missionObject(6), nullptr);      // no mission object with the switch
    seconds(5.1f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_TRUE(winBox->activeSelf());
}

TEST_F(LifecycleFlow, StarsAreReadFromThePreferences) {
    PlayerPrefs::SetInt("mission_1", 3);
    PlayerPrefs::SetInt("mission_2", 1);
    PlayerPrefs::SetInt("mission_5", 9);  // not a star count: read as 3, with a log line
    LogCapture cap;
    mm->SetStarTab();
    ASSERT_EQ(mm->tabStar.size(), Config::AllMissions.size());
    EXPECT_EQ(mm->tabStar[0], 3);
    EXPECT_EQ(mm->tabStar[1], 1);
    EXPECT_EQ(mm->tabStar[2], 0);
    EXPECT_EQ(mm->tabStar[4], 3);
    EXPECT_EQ(mm->nbMissionFinished, 3);
    EXPECT_TRUE(cap.contains("mission_5"));
}

}  // namespace

// Launches go by id: a second-catalogue mission (id 101, at position 24) is the one taken,
// and an id the catalogue does not have starts nothing rather than mission 1.
TEST_F(LifecycleFlow, LaunchesFindMissionsByIdAndRefuseUnknownOnes) {
    auto extra = std::make_shared<OneMission>(101, Config::typeDriveBoss, 0, 2, 0, 0, 0, 0, "Boss", 800, 6);
    Config::AllMissions.push_back(extra);
    freeDrive();
    mm->PreLaunchMission(mm->GetStartMissionFromSpotId(6), 150);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(Config::currentMISSION, nullptr);
    mm->PreLaunchMission(mm->GetStartMissionFromSpotId(6), 101);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::currentMISSION, extra);
}
