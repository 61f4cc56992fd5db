// The mission flow with the dialogs exactly as the gameplay scene builds them: the spot
// pop-up, the briefing's go button, the win dialog and the mission list's rows.
#include <gtest/gtest.h>

#include "LifecycleWorld.h"
#include "content/MissionDialogs.h"
#include "core/OneMission.h"
#include "engine/ui/Button.h"
#include "missions/ItemMission.h"
#include "missions/LoadingMissionGui.h"
#include "missions/ManageDialog.h"
#include "missions/MissionsGui.h"
#include "missions/WinGui.h"

using namespace sp;
using namespace sp::test;

namespace {

using Outcome = StandInMission::Outcome;

// Runs the mission flow against the dialogs made by MissionDialogs::Build: the inherited pointers
// are aimed at its panels and buttons, so the tests press and read those.
struct LifecycleGameDialogs : LifecycleWorld {
    ManageDialog* dialogs = nullptr;

    bool spotsOwnThePopUp() const override { return false; }
    void buildDialogs() override {
        dialogs = MissionDialogs::Build(gui);
        popUp = dialogs->popUpForMission.get();
        // The panel is the pop-up's first child, so the visibility checks depend on that child
        // order.
        popUpPanel = popUp->transform()->GetChild(0)->gameObject();
        startBtn = dialogs->missionStartBtn.get();
        cancelBtn = dialogs->missionCancelBtn.get();
        // The boxes are found by object name. A name that matches nothing leaves its pointer
        // unchanged, and with duplicates the last match wins.
        for (GameObject* go : rt->objects()) {
            if (!go) continue;
            if (go->name == "LoadingMissionBox") loadingBox = go;
            if (go->name == "WinBox") winBox = go;
            if (go->name == "LostBox") lostBox = go;
            if (go->name == "MissionsBox") missionsBox = go;
        }
    }
    void SetUp() override {
        LifecycleWorld::SetUp();
        // Needs the base set-up first, since it uses the spots and missionsBox. The order matters:
        // index 1 is spot 6, the row the list test clicks.
        missionsBox->GetComponent<MissionsGui>()->misssions = {spot1, spot6};
        frames(2);
    }
    LoadingMissionGui* briefing() const { return loadingBox->GetComponent<LoadingMissionGui>(); }
    GameObject* shown() const { return dialogs->shownPanel(); }
};

TEST_F(LifecycleGameDialogs, SpotPopUpBriefingGoAndWin) {
    freeDrive();
    enterSpot(spot1);
    // activeInHierarchy also requires the panel's parents to be active, which activeSelf would not
    // show.
    ASSERT_TRUE(popUpPanel->activeInHierarchy());
    startBtn->Press();
    EXPECT_FALSE(popUpPanel->activeSelf());
    seconds(1.1f);
    EXPECT_EQ(shown(), dialogs->LoadingMission.get());
    Button* go = briefing()->BtGo.get();
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->gameObject()->activeInHierarchy());
    // With the 1.1 s above this makes 4.9 s since start was pressed, about 3.9 s after the
    // briefing opened; the go button must be showing by then.
    seconds(3.8f);
    ASSERT_TRUE(go->gameObject()->activeInHierarchy());
    go->Press();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_EQ(shown(), nullptr);

    // The throttle comes first because the mission's outcome is acted on only once the car has
    // been driven off.
    throttle();
    StandInMission::next = Outcome::Win;
    // Three stars here must come back as the value stored under mission_1 below.
    StandInMission::stars = 3;
    frames(2);
    seconds(1.1f);
    EXPECT_EQ(shown(), dialogs->WinUI.get());
    EXPECT_EQ(PlayerPrefs::GetInt("mission_1", 0), 3);
    winBox->GetComponent<WinGui>()->OnClickContinue();
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(LifecycleGameDialogs, AListRowLaunchesItsMission) {
    freeDrive();
    mm->onClickMissionsShow();
    ASSERT_EQ(shown(), dialogs->MissionsUI.get());
    auto* list = missionsBox->GetComponent<MissionsGui>();
    // Stops the test before index 1 is read from a list that is too short.
    ASSERT_GE(list->allItemMission.size(), 2u);
    ItemMission* row = list->allItemMission[1].get();  // mission 2, spot 6
    row->OnClickBT();
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    ASSERT_TRUE(Config::currentMISSION);
    EXPECT_EQ(Config::currentMISSION->Id, 2);
    EXPECT_FLOAT_EQ(traffic->density, 10.0f);  // a list launch keeps the traffic
    seconds(1.1f);
    EXPECT_EQ(shown(), dialogs->LoadingMission.get());
    // The row does nothing once the list is no longer the active step.
    row->OnClickBT();
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
}

}  // namespace
