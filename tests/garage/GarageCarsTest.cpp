// The garage as a player meets it: from the menu and back with the music going on,
// browsing the ten cars (ends, transition, dots, bars), buying a car, the car that
// unlocks by waiting, and the chosen car reaching the open world.
#include <gtest/gtest.h>

#include "GarageTestSupport.h"
#include "content/GarageScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/CarInfo.h"
#include "menus/Toast.h"

using namespace sp;
using namespace sp::test;

namespace {

// Drives the garage through its canvas paths and directly through CamGarage, using the launch,
// clock and balance helpers of the shared fixture. Launch stands for a new process: saved
// preferences carry over it, which is how the tests tell a stored choice from one held in memory.
// Three values name a car and must stay in step: currentCar and selectedCarIndex count from 0,
// while Config::CAR counts from 1. Browsing moves currentCar at once, but CAR follows only to
// unlocked cars. Frames are run after each step because a transition ignores further steps.
struct GarageCars : GarageFixture {};

TEST_F(GarageCars, MenuOpensTheGarageAndBackReturnsToTheMenuWithTheMusicGoingOn) {
    Launch();
    rt->LoadSceneNow(MenuScenes::kMenu);
    // Gives the menu's music time to get past half a second, which the check on leftAt relies on.
    Frames(45);
    Menu46* menu = FindObjectOfType<Menu46>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->music->isPlaying());
    Button* bt = Find("MenuCanvas/uiMenu/BtGarage")->GetComponent<Button>();
    EXPECT_TRUE(bt->IsInteractable());
    EXPECT_EQ(bt->GetComponentInChildren<Text>()->text, "Garage");
    Click("MenuCanvas/uiMenu/BtGarage");
    ASSERT_TRUE(RunUntil([&] { return FindObjectOfType<CamGarage>() != nullptr; }, 1));
    // The garage opens inside the menu's own scene, so the scene name cannot tell the two apart.
    // Menu46::OpenOnGarage makes the choice, and if it stayed set the plain reload at the end of
    // this test would land in the garage again.
    EXPECT_EQ(Scene(), "CarMenu");
    EXPECT_EQ(FindObjectOfType<Menu46>(), nullptr);
    EXPECT_FALSE(Menu46::OpenOnGarage) << "the flag is used once";
    // Read before any further frames, so it is the position at which the menu handed the music
    // over. The garage has to resume between leftAt and leftAt + 0.5: a restart from zero would
    // fall below that range.
    const float leftAt = Config::AudioTime;
    EXPECT_GT(leftAt, 0.5f);
    Frames(3);
    CamGarage* g = FindObjectOfType<CamGarage>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->music);
    EXPECT_TRUE(g->music->isPlaying());
    EXPECT_GE(g->music->time(), leftAt);
    EXPECT_LT(g->music->time(), leftAt + 0.5f);
    // The garage opens on the car view with its camera, stage, car and panels.
    EXPECT_EQ(g->gameObject()->name, "Main Camera");
    EXPECT_NE(Find("Turntable"), nullptr);
    EXPECT_TRUE(Shown("GarageCanvas/CanvasCAR"));
    EXPECT_FALSE(Shown("GarageCanvas/CanvasTIRE"));
    EXPECT_NE(g->ShownCar(), nullptr);

    Frames(45);
    Click("GarageCanvas/BtBack");
    ASSERT_TRUE(RunUntil([&] { return FindObjectOfType<Menu46>() != nullptr; }, 1));
    EXPECT_EQ(FindObjectOfType<CamGarage>(), nullptr);
    // Leaving stores the position again. The 45 frames spent in the garage must have moved it on
    // by at least 0.9 s, so the menu resumes from the garage's position and not from the one it
    // left at.
    EXPECT_GT(Config::AudioTime, leftAt + 0.9f);
    Frames(30);
    menu = FindObjectOfType<Menu46>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->StepDraw, "Menu");
    EXPECT_TRUE(menu->music->isPlaying());
    EXPECT_GE(menu->music->time(), Config::AudioTime);
    // Loading the scene again (as from the open world) is the menu, not the garage.
    rt->LoadSceneNow(MenuScenes::kMenu);
    Frames(2);
    EXPECT_NE(FindObjectOfType<Menu46>(), nullptr);
}

TEST_F(GarageCars, StepsThroughTheCarsWithTheShrinkAndGrowTransition) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    // All the cars exist from the start, and stepping switches them active or inactive instead of
    // creating them.
    for (int s = 0; s < CamGarage::CarCount; ++s) EXPECT_TRUE(g->allCars[size_t(s)]) << "slot " << s;
    EXPECT_EQ(g->currentCar, 0);
    GameObject* first = g->allCars[0].get();
    GameObject* second = g->allCars[1].get();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());

    g->NextCar();
    EXPECT_EQ(g->currentCar, 1);
    // A carStep other than 0 marks a running transition. The index has already moved to the new
    // car, which starts active at scale 0.
    EXPECT_EQ(g->carStep, 2);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 0);
    // Steps during a transition are ignored.
    g->NextCar();
    EXPECT_EQ(g->currentCar, 1);
    // Halfway (count 0.75): the old car at 0.25, the new one at 0.25.
    rt->RunFrames(3, 0.025f);
    EXPECT_NEAR(first->transform()->localScale().x, 0.25f, 1e-4);
    EXPECT_NEAR(second->transform()->localScale().x, 0.25f, 1e-4);
    // Four more frames make 7 x 0.025 = 0.175 s in all, enough for the transition to end: carStep
    // is back at 0, the new car is at full size and the old one is inactive.
    rt->RunFrames(4, 0.025f);
    EXPECT_EQ(g->carStep, 0);
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(g->allPoints[1]->color, g->pointOnColor);
    EXPECT_EQ(g->allPoints[0]->color, g->pointOffColor);
    // The bars and the name follow the car.
    const GarageCarData& d = GarageScene::Cars()[1];
    EXPECT_EQ(g->txtCarName->text, d.name);
    EXPECT_FLOAT_EQ(g->progressAcc->value(), d.acc);
    EXPECT_FLOAT_EQ(g->progressSpeed->value(), d.speed);
    EXPECT_FLOAT_EQ(g->progressHand->value(), d.hand);

    g->PreviousCar();
    Frames(10);
    EXPECT_EQ(g->currentCar, 0);
    EXPECT_FALSE(second->activeSelf());

    // Past either end: the click, and nothing else.
    struct End {
        int at, step;
    };
    // The first case is already at slot 0, so the loop below does not run for it. The second walks
    // up to the last slot.
    for (End e : {End{0, -1}, End{CamGarage::CarCount - 1, +1}}) {
        SCOPED_TRACE(e.at);
        while (g->currentCar != e.at) {
            e.step < 0 ? g->PreviousCar() : g->NextCar();
            // Outlasts the transition, since a step taken during one would be ignored.
            Frames(10);
        }
        // Remembered instead of worked out from the slot: at the far end the shown car may be
        // locked, and then CAR still names an earlier one.
        int car = Config::CAR;
        // Silences the click left over from browsing, so that a playing source afterwards can only
        // come from the press at the end.
        g->audioClic->Stop();
        e.step < 0 ? g->PreviousCar() : g->NextCar();
        EXPECT_TRUE(g->audioClic->isPlaying());
        EXPECT_EQ(g->currentCar, e.at);
        EXPECT_EQ(g->carStep, 0);
        EXPECT_EQ(Config::CAR, car);
    }
}

TEST_F(GarageCars, TheButtonsAndTheBackKeyWork) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    Click(kCar + "BtNext");
    Frames(10);
    EXPECT_EQ(g->currentCar, 1);
    Click(kCar + "BtPrevious");
    Frames(10);
    EXPECT_EQ(g->currentCar, 0);
    BackKey();
    ASSERT_TRUE(RunUntil([&] { return FindObjectOfType<Menu46>() != nullptr; }, 1));
}

TEST_F(GarageCars, BrowsingToALockedCarKeepsTheLastUnlockedOneSelected) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Config::CAR, 1);
    // Car 2 waits two days, car 3 costs coins: neither is taken.
    for (int expectCar : {2, 3}) {
        g->NextCar();
        Frames(10);
        ASSERT_EQ(g->currentCar, expectCar - 1);
        EXPECT_EQ(Config::CAR, 1);
        EXPECT_EQ(PlayerPrefs::GetInt("car", 0), 1);
        // A locked car closes the tire and paint views, but the buy view stays open as the way to
        // get coins.
        EXPECT_FALSE(g->viewMoveTireBT->interactable);
        EXPECT_FALSE(g->viewMovePaintBT->interactable);
        EXPECT_TRUE(g->viewMoveBuyBT->interactable);
    }
    // The loop ends on car 3, which is locked by price, so the coin lock shows and the timed one
    // does not.
    EXPECT_TRUE(Shown(kCar + "Lock"));
    EXPECT_FALSE(Shown(kCar + "LockTime"));
    EXPECT_EQ(g->txtStarU->text, "1 500");
    // Another process opens the garage on car 1.
    Launch();
    g = OpenGarage();
    EXPECT_EQ(g->currentCar, 0);
}

TEST_F(GarageCars, CoinsUnlockACarWhenTheyReachItsPrice) {
    Launch();
    struct Case {
        int balance;
        bool unlocks;
    };
    // The short balance comes first: a refused purchase leaves the car locked, so the second case
    // can use the same process. 1499 is one coin below the price and 1500 is exactly the price,
    // which must be enough.
    for (Case c : {Case{1499, false}, Case{1500, true}}) {
        SCOPED_TRACE(c.balance);
        CamGarage* g = OpenGarage();
        ASSERT_NE(g, nullptr);
        SetBalance(c.balance);
        // The balance was changed with the garage already open, so the coin text is brought up to
        // date by hand.
        g->RefreshCoinUI();
        g->NextCar();
        Frames(10);
        g->NextCar();
        Frames(10);
        ASSERT_EQ(g->ShownCar()->StarToUnlock, 1500);
        Click(kCar + "Lock/BtUnlock");
        Toast* toast = Config::myToast.get();
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(toast->isShowing());
        if (!c.unlocks) {
            EXPECT_EQ(toast->txt->text, "You have not enough Coins");
            EXPECT_EQ(Balance(), c.balance);
            EXPECT_EQ(Config::CAR, 1);
            EXPECT_EQ(PlayerPrefs::GetInt("iap-Car3", 0), 0);
            EXPECT_TRUE(Shown(kCar + "Lock"));
            continue;
        }
        EXPECT_EQ(toast->txt->text, "Car unlocked !");
        // 1500 - 1500 leaves 0. The purchase also selects the car, as CAR 3 and as index 2.
        EXPECT_EQ(Balance(), 0);
        EXPECT_EQ(g->CoinsUI->text, "0");
        EXPECT_EQ(Config::CAR, 3);
        EXPECT_EQ(DataHandler::GetOrCreate()->selectedCarIndex, 2);
        EXPECT_FALSE(Shown(kCar + "Lock"));
        EXPECT_TRUE(g->viewMoveTireBT->interactable);
    }
    // Saved: a new process has the car, the coins and the selection.
    Launch();
    CamGarage* g = OpenGarage();
    EXPECT_EQ(PlayerPrefs::GetInt("iap-Car3", 0), 1);
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 0);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(g->currentCar, 2);
    EXPECT_FALSE(Shown(kCar + "Lock"));
}

TEST_F(GarageCars, TheWaitingCarUnlocksTwoDaysAfterTheFirstVisitEvenAcrossRestarts) {
    const double firstVisit = fakeNow;
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    // The first visit is stored as text in whole seconds, so any fraction of the clock is cut off
    // before comparing.
    EXPECT_EQ(PlayerPrefs::GetString("secfirstlaunch", ""), std::to_string(static_cast<long long>(firstVisit)));
    g->NextCar();
    Frames(10);
    ASSERT_TRUE(g->ShownCar()->TimeToUnlock);
    ASSERT_EQ(g->ShownCar()->TimeToUnlockDay, 2);
    EXPECT_TRUE(Shown(kCar + "LockTime"));
    EXPECT_FALSE(Shown(kCar + "Lock"));
    // 45 frames of 1/45 s take one second off the wait: 172800 - 1 = 172799 s, which is 47h 59m
    // 59s. The test does not move fakeNow here.
    rt->RunFrames(45, 1.0f / 45);
    EXPECT_EQ(g->txtTimeUnlock->text, "47h 59m 59s");
    EXPECT_EQ(Config::CAR, 1);

    // A day later, in another process: the first visit is not written again.
    fakeNow = firstVisit + 86400;
    Launch();
    g = OpenGarage();
    EXPECT_EQ(PlayerPrefs::GetString("secfirstlaunch", ""), std::to_string(static_cast<long long>(firstVisit)));
    g->NextCar();
    Frames(10);
    EXPECT_TRUE(Shown(kCar + "LockTime"));
    EXPECT_EQ(g->txtTimeUnlock->text, "24h 00m 00s");

    // Three seconds before the end, watching: it unlocks when the count runs out.
    fakeNow = firstVisit + 172800 - 3;
    // Stepping away and back shows the car again under the moved clock, with three seconds left.
    g->PreviousCar();
    Frames(10);
    g->NextCar();
    Frames(10);
    EXPECT_TRUE(Shown(kCar + "LockTime"));
    fakeNow += 5;
    // 45 x 4 frames are four seconds, longer than the three that were left, and the clock has been
    // moved past the end too. The car is then selected without a press.
    rt->RunFrames(45 * 4, 1.0f / 45);
    EXPECT_FALSE(Shown(kCar + "LockTime"));
    EXPECT_EQ(Config::CAR, 2);

    // And after the wait in a new process it is simply free.
    fakeNow = firstVisit + 172801;
    Launch();
    g = OpenGarage();
    // The unlock also saved the selection, so the garage opens on car 2, index 1.
    EXPECT_EQ(g->currentCar, 1);
    EXPECT_FALSE(Shown(kCar + "LockTime"));
    EXPECT_TRUE(g->viewMoveTireBT->interactable);
}

TEST_F(GarageCars, AFirstVisitThatCannotBeReadStartsTheWaitAgain) {
    struct Case {
        const char* stored;
        bool rewritten;
    };
    // Text that is no number, a negative time and one far in the future each restart the wait at
    // the present time and leave a log line. 12345 is a plausible past time and is kept as it
    // stands.
    for (Case c : {Case{"garbage", true}, Case{"-5", true}, Case{"9e99", true}, Case{"12345", false}}) {
        SCOPED_TRACE(c.stored);
        Launch();
        // Has to be stored before the garage opens, because that is when the value is read.
        PlayerPrefs::SetString("secfirstlaunch", c.stored);
        LogCapture log;
        CamGarage* g = OpenGarage();
        ASSERT_NE(g, nullptr);
        if (c.rewritten) {
            EXPECT_DOUBLE_EQ(g->TimeFirstLaunch, fakeNow);
            EXPECT_TRUE(log.contains("secfirstlaunch") || log.contains("future"));
        } else {
            EXPECT_DOUBLE_EQ(g->TimeFirstLaunch, 12345);
        }
    }
}

TEST_F(GarageCars, TimeLeftIsWrittenInTotalHoursMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Hours are not folded into days (172800 / 3600 = 48) and are not padded, unlike minutes and
    // seconds. Fractions are dropped, so 3661.7 gives 1h 01m 01s, and a time already past reads as
    // zero.
    for (Case c : {Case{172800, "48h 00m 00s"}, Case{172799, "47h 59m 59s"}, Case{3661.7, "1h 01m 01s"},
                   Case{59, "0h 00m 59s"}, Case{0, "0h 00m 00s"}, Case{-4, "0h 00m 00s"}}) {
        EXPECT_EQ(CamGarage::FormatTimeLeft(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(GarageCars, TheChosenCarIsTheOneTheOpenWorldSpawns) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    SetBalance(5000);
    g->NextCar();
    Frames(10);
    g->NextCar();
    Frames(10);
    g->clickUnlockCar();
    ASSERT_EQ(Config::CAR, 3);
    // A new process: the menu's play hands the saved car to the spawner.
    Launch();
    rt->LoadSceneNow(MenuScenes::kMenu);
    Frames(30);
    ASSERT_EQ(Config::CAR, 3);
    // The new process has read the saved car into CAR, but the index handed to the spawner is
    // still at 0. Pressing play sets it to 3 - 1 = 2.
    EXPECT_EQ(DataHandler::GetOrCreate()->selectedCarIndex, 0);
    Click("MenuCanvas/uiMenu/BtPlay");
    EXPECT_EQ(DataHandler::GetOrCreate()->selectedCarIndex, 2);
}

}  // namespace
