// The dialog canvas shows one dialog at a time: each one shown hides the others and the
// drift panel, and hiding it brings the drift panel back. The achievement screen comes
// 3 s after it is asked for, holds the view-drag flag while it is up and goes by itself.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DialogRig.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "missions/AchievementScreen.h"

using namespace sp;
using namespace sp::test;

namespace {

// These tests check which panel the dialog canvas shows, first by calling the dialog manager and
// then through the dialog components that use it. Each step compares shownPanel() with the active
// flags of the panels, the canvas and the drift panel, which have to agree. The achievement tests
// run simulated time past the delay and then look for the screen object in the scene, since it
// exists only while it is up.
struct DialogSwitch : DialogRig {};

// Pairs the call that shows or hides a dialog with the panel it should affect. Both take the
// manager as an argument because the table is static and outlives the runtime that each test
// builds.
struct Entry {
    const char* name;
    std::function<void(ManageDialog*, bool)> show;
    std::function<GameObject*(ManageDialog*)> panel;
};

const std::vector<Entry>& dialogs() {
    static const std::vector<Entry> all{
        {"briefing", [](ManageDialog* m, bool y) { m->showLoadingMission(y); },
         [](ManageDialog* m) { return m->LoadingMission.get(); }},
        {"win", [](ManageDialog* m, bool y) { m->showWin(y); }, [](ManageDialog* m) { return m->WinUI.get(); }},
        {"lost", [](ManageDialog* m, bool y) { m->showLost(y); }, [](ManageDialog* m) { return m->LostUI.get(); }},
        {"pause", [](ManageDialog* m, bool y) { m->showPause(y); }, [](ManageDialog* m) { return m->PauseUI.get(); }},
        {"low fps", [](ManageDialog* m, bool y) { m->showPauseLowFps(y); },
         [](ManageDialog* m) { return m->PauseLowFpsUI.get(); }},
        {"missions", [](ManageDialog* m, bool y) { m->showMissions(y); },
         [](ManageDialog* m) { return m->MissionsUI.get(); }},
    };
    return all;
}

TEST_F(DialogSwitch, EachDialogHidesTheOthersAndTheDriftPanel) {
    ASSERT_NE(drift, nullptr);
    EXPECT_EQ(drift->name, "CanvasDrift");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(md->Canvas->activeSelf());
    // Open every dialog over the one before it.
    for (const Entry& e : dialogs()) {
        SCOPED_TRACE(e.name);
        e.show(md, true);
        GameObject* panel = e.panel(md);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(shown(), panel);
        EXPECT_TRUE(panel->activeInHierarchy());
        EXPECT_FALSE(drift->activeSelf());
        // Comparing addresses works because both loops go over the same static table by reference.
        for (const Entry& other : dialogs())
            if (&other != &e) {
                EXPECT_FALSE(other.panel(md)->activeSelf()) << other.name;
            }
    }
    for (const Entry& e : dialogs()) {
        SCOPED_TRACE(e.name);
        // The first round also replaces the mission list, which the loop above left open.
        e.show(md, true);
        e.show(md, false);
        EXPECT_EQ(shown(), nullptr);
        EXPECT_FALSE(md->Canvas->activeSelf());
        EXPECT_TRUE(drift->activeSelf());
    }
}

TEST_F(DialogSwitch, DialogComponentsGoThroughTheSwitch) {
    setMission(1);
    briefing->showLoadingMission(true, LoadingMissionGui::TypeBriefing);
    EXPECT_EQ(shown(), md->LoadingMission.get());
    Config::winNbStar = 1;
    // The briefing is still open here and is never closed by the test, so the win panel has to
    // replace it.
    win->showWin(true);
    seconds(1.05f);
    EXPECT_EQ(shown(), md->WinUI.get());
    EXPECT_FALSE(drift->activeSelf());
    // Win is hidden before lost is requested. The final check for no panel would fail if the
    // briefing had come back in between.
    win->showWin(false);
    lost->showLost(true);
    seconds(1.05f);
    EXPECT_EQ(shown(), md->LostUI.get());
    EXPECT_FALSE(drift->activeSelf());
    lost->showLost(false);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(drift->activeSelf());
    // The spot pop-up lives on the same canvas; its panel starts hidden.
    ASSERT_NE(md->popUpForMission.get(), nullptr);
    EXPECT_EQ(md->popUpForMission->transform()->parent(), md->Canvas->transform());
    EXPECT_FALSE(md->popUpForMission->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_NE(md->missionStartBtn.get(), nullptr);
    EXPECT_NE(md->missionCancelBtn.get(), nullptr);
}

TEST_F(DialogSwitch, AchievementScreenComesAfterThreeSecondsAndGoesAfterTwelve) {
    // Stored before the request, since the milestone text expected below depends on it.
    PlayerPrefs::SetInt("achiev2", 1);
    md->showAchievement();
    seconds(2.9f);
    EXPECT_FALSE(md->activeAchievement());
    EXPECT_EQ(FindObjectOfType<AchievementScreen>(), nullptr);
    // The total is now 3.1 s, so the two checks bracket the 3 s delay.
    seconds(0.2f);
    EXPECT_TRUE(md->activeAchievement());
    AchievementScreen* screen = FindObjectOfType<AchievementScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->textMilestone->text, "4 000 DriftCoins collected!");
    ASSERT_EQ(screen->fireworks.size(), 3u);
    // The fireworks burst in turn: the first at 0.2 s, the third only at 0.8 s.
    seconds(0.3f);
    // About 0.4 s after the screen appeared, which is past the first burst at 0.2 s and before the
    // third at 0.8 s.
    EXPECT_TRUE(screen->fireworks[0]->IsInState(AchievementScreen::BurstState));
    EXPECT_FALSE(screen->fireworks[2]->IsInState(AchievementScreen::BurstState));
    seconds(0.6f);
    EXPECT_TRUE(screen->fireworks[2]->IsInState(AchievementScreen::BurstState));
    // This brings the screen to about 12 s on display, counted from its appearance and not from
    // the request.
    seconds(11.0f);
    EXPECT_EQ(FindObjectOfType<AchievementScreen>(), nullptr);
    EXPECT_FALSE(md->activeAchievement());
}

TEST_F(DialogSwitch, AchievementBackButtonRemovesItAtOnce) {
    // No milestone is stored here, yet the screen must still come up and be closable.
    md->showAchievement();
    seconds(3.1f);
    AchievementScreen* screen = FindObjectOfType<AchievementScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(md->activeAchievement());
    screen->btBack->Press();
    // The check comes one frame after the press, far earlier than the timed removal.
    frames(1);
    EXPECT_EQ(FindObjectOfType<AchievementScreen>(), nullptr);
    EXPECT_FALSE(md->activeAchievement());
}

}  // namespace
