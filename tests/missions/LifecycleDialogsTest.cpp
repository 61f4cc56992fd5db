// The mission flow with the game's own dialogs on their scene objects: the dialog
// manager's pop-up for the spots, the briefing and its go button, the win dialog's
// stored result, the lost dialog's retry and respawn, the pause dialog on the back key
// (also from the camera intro), the refuel screen and the mission list.
#include <gtest/gtest.h>

#include "LifecycleWorld.h"
#include "core/OneMission.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "missions/LoadingMissionGui.h"
#include "missions/LostGui.h"
#include "missions/ManageDialog.h"
#include "missions/MissionsGui.h"
#include "missions/PauseGui.h"
#include "missions/WinGui.h"
#include "race/DataHandler.h"

using namespace sp;
using namespace sp::test;

namespace {

using Outcome = StandInMission::Outcome;

// Builds small versions of the game's dialogs by hand and plays whole mission flows through them.
// A flow goes from a spot's pop-up to the briefing and its go button, then the throttle, then a
// win or loss dictated by StandInMission, and last the dialog that answers it. Config::Step and
// Config::MissionStep say where the flow stands, and shown() says which panel is up, so the tests
// check them together. The waits matter, because several panels and the go buttons are expected
// some time after the action that leads to them.
struct LifecycleDialogs : LifecycleWorld {
    ManageDialog* dialogs = nullptr;
    LoadingMissionGui* briefing = nullptr;
    WinGui* win = nullptr;
    LostGui* lost = nullptr;
    PauseGui* pause = nullptr;
    MissionsGui* list = nullptr;
    GameObject *loadingPanel = nullptr, *winPanel = nullptr, *lostPanel = nullptr, *pausePanel = nullptr,
               *listPanel = nullptr;
    GameObject *briefingPage = nullptr, *refuelPage = nullptr;
    Button *btGo = nullptr, *btLoading = nullptr, *btGoFuel = nullptr, *btLoadingFuel = nullptr;
    Button *btContinue = nullptr, *btRetryWin = nullptr, *btRetryLost = nullptr, *btAbort = nullptr;
    Button *btResume = nullptr, *btRetrying = nullptr, *btRespawn = nullptr, *btClose = nullptr;
    Text *retryLabel = nullptr, *failedText = nullptr, *missionName = nullptr;

    // False leaves the pop-up to the dialog manager, which receives it with its start and cancel
    // buttons in buildDialogs().
    bool spotsOwnThePopUp() const override { return false; }

    Button* button(const char* name, GameObject* parent) {
        return object(name, parent->transform())->AddComponent<Button>();
    }
    // A dialog object holding its component, with its panel as first child (hidden).
    GameObject* box(const char* name, Transform* canvas, GameObject*& panel) {
        // The dialog component goes on this outer object and just the inner panel is hidden, so
        // hiding a dialog doesn't deactivate its component. The box is returned and the panel
        // comes back through the reference.
        GameObject* b = object(name, canvas);
        panel = object("Panel", b->transform());
        return b;
    }

    // Runs inside the base SetUp(), and needs the base's gui, popUp and the two pop-up buttons to
    // exist by then.
    void buildDialogs() override {
        dialogs = gui->AddComponent<ManageDialog>();
        GameObject* canvas = object("DialogCanvas", gui->transform());
        dialogs->Canvas = canvas;
        dialogs->popUpForMission = popUp;
        dialogs->missionStartBtn = startBtn;
        dialogs->missionCancelBtn = cancelBtn;

        loadingBox = box("LoadingMissionBox", canvas->transform(), loadingPanel);
        briefing = loadingBox->AddComponent<LoadingMissionGui>();
        // Briefing and refuel are two pages of one panel. shown() returns loadingPanel for both,
        // so a test has to look at the pages to tell them apart.
        briefingPage = object("UILoadingMission", loadingPanel->transform());
        refuelPage = object("UIRefuel", loadingPanel->transform());
        briefing->UILoadingMission = briefingPage;
        briefing->UIRefuel = refuelPage;
        // Each button is stored twice, in the dialog's own field and in the fixture's pointer that
        // the tests press.
        briefing->BtGo = btGo = button("BtGo", briefingPage);
        briefing->BtLoading = btLoading = button("BtLoading", briefingPage);
        briefing->BtGoFUEL = btGoFuel = button("BtGoFUEL", refuelPage);
        briefing->BtLoadingFUEL = btLoadingFuel = button("BtLoadingFUEL", refuelPage);
        // The one briefing text wired in this fixture. It is enough to show that the right mission
        // was opened.
        briefing->NameMission = missionName = object("NameMission", briefingPage->transform())->AddComponent<Text>();
        dialogs->LoadingMission = loadingPanel;

        winBox = box("WinBox", canvas->transform(), winPanel);
        win = winBox->AddComponent<WinGui>();
        win->btContinue = btContinue = button("Continue", winPanel);
        win->btRetry = btRetryWin = button("Retry", winPanel);
        dialogs->WinUI = winPanel;

        lostBox = box("LostBox", canvas->transform(), lostPanel);
        lost = lostBox->AddComponent<LostGui>();
        lost->btRetry = btRetryLost = button("Retry", lostPanel);
        // The label sits under the button, and its text tells a test whether that button will
        // retry the mission or respawn the car.
        lost->myRetry = retryLabel = object("Label", btRetryLost->gameObject()->transform())->AddComponent<Text>();
        lost->myBTAbortMission = btAbort = button("Abort", lostPanel);
        lost->textFailedExplication = failedText = object("Why", lostPanel->transform())->AddComponent<Text>();
        dialogs->LostUI = lostPanel;

        GameObject* pauseBox = box("PauseBox", canvas->transform(), pausePanel);
        pause = pauseBox->AddComponent<PauseGui>();
        pause->btResume = btResume = button("Resume", pausePanel);
        pause->btRetryingMission = btRetrying = button("RetryMission", pausePanel);
        pause->btRespawn = btRespawn = button("Respawn", pausePanel);
        dialogs->PauseUI = pausePanel;

        missionsBox = box("MissionsBox", canvas->transform(), listPanel);
        list = missionsBox->AddComponent<MissionsGui>();
        list->btClose = btClose = button("Close", listPanel);
        dialogs->MissionsUI = listPanel;

        // Every panel starts hidden, so a panel that shown() reports was opened by the flow under
        // test.
        for (GameObject* p : {loadingPanel, winPanel, lostPanel, pausePanel, listPanel}) p->SetActive(false);
    }

    void SetUp() override {
        // The base comes first because it creates the spots and calls buildDialogs(). Before that,
        // list is still null.
        LifecycleWorld::SetUp();
        list->misssions = {spot1, spot6};
        // Gives the mission list frames in which to hand out missions to the spots it has just
        // received.
        frames(2);
    }
    // Returns the inner panel and not the box, so compare it with the pointers whose names end in
    // Panel.
    GameObject* shown() const { return dialogs->shownPanel(); }
};

TEST_F(LifecycleDialogs, SpotBriefingGoWinAndContinue) {
    // The mission list hands the spots their missions.
    EXPECT_EQ(spot6->initMissionId, 2);
    // spot6 is second in the list and gets mission 2 while its spotId stays 6, so the two numbers
    // can't be used for each other.
    EXPECT_EQ(spot6->spotId, 6);

    freeDrive();
    enterSpot(spot1);
    ASSERT_TRUE(popUpPanel->activeSelf());  // the dialog manager's pop-up
    startBtn->Press();
    // The briefing panel is looked for 1.1 s after the press, not in the same frame.
    seconds(1.1f);
    EXPECT_EQ(shown(), loadingPanel);
    EXPECT_TRUE(briefingPage->activeSelf());
    EXPECT_EQ(missionName->text, Config::currentMISSION->line1);
    EXPECT_FALSE(btGo->gameObject()->activeSelf());
    seconds(3.8f);
    ASSERT_TRUE(btGo->gameObject()->activeSelf());
    btGo->Press();
    // The go button only readies the car. The game step becomes stepInGame after the throttle.
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_EQ(shown(), nullptr);

    throttle();
    // Read before the win so that the prize can be checked as a difference, whatever the starting
    // balance is.
    const int wallet = DataHandler::GetOrCreate()->data.balance;
    // The outcome and the stars are static members, so they can be set without holding the mission
    // object. The next frames then act on them.
    StandInMission::next = Outcome::Win;
    StandInMission::stars = 2;
    frames(2);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    seconds(1.1f);
    EXPECT_EQ(shown(), winPanel);
    // Best stars and the 2-star prize (500 + 10 %) are stored.
    EXPECT_EQ(PlayerPrefs::GetInt("mission_1", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), wallet + 550);
    EXPECT_EQ(PlayerPrefs::GetInt(ManageMission::FirstLaunchKey, 0), 1);

    btContinue->Press();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(missionObject(1), nullptr);
    EXPECT_EQ(mm->tabStar[0], 2);  // the stars are read again
    // Same sum as before the button was pressed, so continuing doesn't pay the prize a second
    // time.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), wallet + 550);
}

TEST_F(LifecycleDialogs, LostDialogRetriesInAMissionAndRespawnsInFreeDrive) {
    freeDrive();
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Lose;
    frames(2);
    ASSERT_EQ(Config::Step, Config::stepFinFailed);
    seconds(1.1f);
    EXPECT_EQ(shown(), lostPanel);
    EXPECT_EQ(retryLabel->text, "RETRY MISSION");
    EXPECT_TRUE(btAbort->gameObject()->activeSelf());
    EXPECT_EQ(failedText->text, "You were too slow...");
    // The reason is cleared once the dialog has taken it, so it can't turn up again at a later
    // failure.
    EXPECT_TRUE(Config::failedExplication.empty());

    btRetryLost->Press();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    // Retry goes back through the briefing and doesn't put the player straight into the race.
    EXPECT_EQ(shown(), loadingPanel);

    // Abort from the briefing, then fail in free drive: the retry button respawns.
    mm->onClickAbortMission();
    frames(1);
    throttle();
    mm->LostMission();
    seconds(1.1f);
    EXPECT_EQ(shown(), lostPanel);
    EXPECT_EQ(retryLabel->text, "RESPAWN");
    EXPECT_FALSE(btAbort->gameObject()->activeSelf());
    btRetryLost->Press();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(shown(), nullptr);
    // The spot must be active again after the mission is left, or it could not be entered any
    // more.
    EXPECT_TRUE(spot1->gameObject()->activeSelf());
}

TEST_F(LifecycleDialogs, LostDialogAbortReturnsToFreeDrive) {
    freeDrive();
    launchFromSpot(spot1);
    throttle();
    StandInMission::next = Outcome::Lose;
    frames(2);
    seconds(1.1f);
    ASSERT_EQ(shown(), lostPanel);
    btAbort->Press();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(missionObject(1), nullptr);
    // Leaving the mission has to bring the traffic back to 10, the density expected in free drive.
    EXPECT_FLOAT_EQ(traffic->density, 10.0f);
}

TEST_F(LifecycleDialogs, BackKeyPausesAndResumes) {
    freeDrive();
    throttle();
    ASSERT_EQ(Config::Step, Config::stepInGame);
    pressKey(KeyCode::Escape);
    EXPECT_EQ(Config::Step, Config::stepPause);
    // The pause remembers the step it interrupted, and the second key press below returns to it.
    EXPECT_EQ(Config::LastStep, Config::stepInGame);
    EXPECT_EQ(shown(), pausePanel);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(btRetrying->gameObject()->activeSelf());  // no mission to retry in free drive
    pressKey(KeyCode::Escape);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(shown(), nullptr);

    // The back key does nothing in the camera intro; the pause button pauses it, and
    // the resume goes to step 0.
    Config::Step = Config::stepIntroCam;
    pressKey(KeyCode::Escape);
    EXPECT_EQ(Config::Step, Config::stepIntroCam);
    pause->askForPause();
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_EQ(Config::LastStep, Config::stepIntroCam);
    btResume->Press();
    // Here the resume doesn't go back to LastStep, which still holds the camera intro. In normal
    // driving above it did.
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LifecycleDialogs, PauseRetryAndRespawnDuringAMission) {
    freeDrive();
    launchFromSpot(spot1);
    throttle();
    pressKey(KeyCode::Escape);
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_TRUE(btRetrying->gameObject()->activeSelf());
    btRetrying->Press();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    EXPECT_EQ(shown(), loadingPanel);
    // The retry also has to undo the pause's time scale of 0, or the game would stay frozen behind
    // the briefing.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The interrupted mission's object is already gone while the new briefing is up, so the retry
    // can't leave two of them.
    EXPECT_EQ(missionObject(1), nullptr);

    // Just over the 3.8 s after which the go button appears.
    seconds(3.9f);
    btGo->Press();
    throttle();
    pressKey(KeyCode::Escape);
    ASSERT_EQ(Config::Step, Config::stepPause);
    btRespawn->Press();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    // Unlike retry, respawn gives the mission up: no mission step remains and the player is back
    // in free drive.
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(missionObject(1), nullptr);
    EXPECT_FLOAT_EQ(traffic->density, 10.0f);
}

TEST_F(LifecycleDialogs, RefuelScreenAndMissionList) {
    freeDrive();
    throttle();
    mm->LoadingRefuel();
    // The refuel screen is looked for 1.9 s after the request, a longer wait than for the win and
    // lost panels.
    seconds(1.9f);
    EXPECT_EQ(shown(), loadingPanel);
    EXPECT_TRUE(refuelPage->activeSelf());
    // The shared panel is up, so this makes sure that the briefing page isn't showing along with
    // the refuel page.
    EXPECT_FALSE(briefingPage->activeSelf());
    seconds(3.9f);
    ASSERT_TRUE(btGoFuel->gameObject()->activeSelf());
    btGoFuel->Press();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(shown(), nullptr);

    mm->onClickMissionsShow();
    EXPECT_EQ(Config::Step, Config::stepShowMissions);
    EXPECT_EQ(shown(), listPanel);
    btClose->Press();
    // Closing the list leaves the car waiting for the throttle, the same step as after the go
    // buttons.
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(shown(), nullptr);
}

}  // namespace
