// The drift panel as the car and the drift track drive it: coins banked from free-drive
// drifts (one per ten points, saved at once), the coin roll (1.3 s pause, then a linear
// count), the points and multiplier texts with their animations and sounds, the end-of-
// drift result and the track texts (time blink, laps, totals). Built with the game's own
// panel layout, so the layout's wiring is checked too.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "content/DriftPanel.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "race/DataHandler.h"
#include "support/game/GameTest.h"
#include "vehicle/DriftManager.h"

using namespace sp;

namespace {

constexpr float kPanelFrame = 0.05f;

std::shared_ptr<AudioClip> beep() {
    return AudioClip::Create("beep", 22050, 1, 22050, std::vector<float>(22050, 0.1f));
}

struct DriftPanelTest : test::GameTest {
    std::string dir;
    DriftManager* dm = nullptr;

    virtual bool persistent() const { return false; }

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 3;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        dir = dataDir(persistent());
        start();
        UIModule::GetOrCreate(*rt);
        setBalance(500);
        dm = DriftPanel::Build();
        ASSERT_NE(dm, nullptr);
        // Sounds that surely play, whatever the data folder holds.
        for (AudioSource* a : {dm->GetComponent<AudioSource>(), dm->audioCoin.get(), dm->audio4x.get()}) {
            ASSERT_NE(a, nullptr);
            a->clip = beep();
        }
    }

    static void setBalance(int b) { DataHandler::GetOrCreate()->data.balance = b; }
    static int balance() { return DataHandler::GetOrCreate()->data.balance; }
    std::string coinsText() const { return dm->totalCoins->text; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->Tick(kPanelFrame);
    }
    // Runs frames until the roll leaves the waiting state; returns how many it took.
    int framesUntilRolling(int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            rt->Tick(kPanelFrame);
            if (dm->StepDrawCoins != DriftManager::RollWaiting) return i;
        }
        return -1;
    }
};

struct PersistentDriftPanelTest : DriftPanelTest {
    bool persistent() const override { return true; }
};

TEST_F(DriftPanelTest, StartsWithOnlyTheFreeDrivePanelAndTheBalance) {
    EXPECT_FALSE(dm->canvasWheelAll->activeSelf());
    EXPECT_FALSE(dm->textPointEnd->gameObject()->activeSelf());
    EXPECT_FALSE(dm->imgWrongWay->activeSelf());
    EXPECT_TRUE(dm->FreeFlight->activeSelf());
    EXPECT_FALSE(dm->Race->activeSelf());
    EXPECT_EQ(dm->textPoint->text, "");
    EXPECT_EQ(dm->textFactor->text, "");
    EXPECT_EQ(coinsText(), "500");
    EXPECT_NE(dm->animPointEnd.get(), nullptr);
    EXPECT_EQ(dm->StepDrawCoins, DriftManager::RollIdle);

    setBalance(12345);
    dm->UpdateCoinsTotal();
    EXPECT_EQ(coinsText(), "12 345");
}

TEST_F(DriftPanelTest, BankedDriftAddsOneCoinPerTenPointsAndShowsTheGain) {
    struct Case {
        int points;
        int gain;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {1234, 123}, {99999, 9999}};
    int expected = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        int before = balance();
        dm->UpdatePointFreeFlight(c.points);
        expected += c.gain;
        EXPECT_EQ(balance(), expected);
        EXPECT_EQ(coinsText(), DriftManager::GainText(before, c.gain));
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), expected);
        EXPECT_EQ(dm->StepDrawCoins, DriftManager::RollWaiting);
        EXPECT_EQ(dm->lastCoins, float(before));
    }
    // The rich text exactly as the panel writes it: blank-grouped balance, the gain in yellow.
    setBalance(12345);
    dm->UpdatePointFreeFlight(375);
    EXPECT_EQ(coinsText(), "12 345 <color=yellow><size=24>+37</size></color>");
}

TEST_F(DriftPanelTest, NegativePointsBankNothing) {
    LogCapture cap;
    dm->UpdatePointFreeFlight(-55);
    EXPECT_EQ(balance(), 500);
    EXPECT_EQ(coinsText(), "500 <color=yellow><size=24>+0</size></color>");
    EXPECT_TRUE(cap.contains("negative drift points"));
}

TEST_F(PersistentDriftPanelTest, CoinsAreWrittenToDiskAtOnce) {
    dm->UpdatePointFreeFlight(420);
    // No frame ran: the preference file already holds the new balance.
    std::ifstream in(std::filesystem::path(dir) / "prefs.json");
    ASSERT_TRUE(in.good());
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("\"coins\""), std::string::npos) << ss.str();
    EXPECT_NE(ss.str().find("542"), std::string::npos) << ss.str();
}

TEST_F(DriftPanelTest, CoinRollPausesThenCountsLinearly) {
    dm->UpdatePointFreeFlight(375);  // 500 -> 537
    const std::string gain = coinsText();

    // 1.3 s pause: nothing moves before it, then the coin sound and the count start.
    frames(25);  // 1.25 s
    EXPECT_EQ(dm->StepDrawCoins, DriftManager::RollWaiting);
    EXPECT_EQ(coinsText(), gain);
    EXPECT_FALSE(dm->audioCoin->isPlaying());
    int more = framesUntilRolling();
    ASSERT_GT(more, 0);
    EXPECT_LE(more, 2);  // starts in the frame that passes 1.3 s
    EXPECT_EQ(dm->StepDrawCoins, DriftManager::RollCounting);
    EXPECT_TRUE(dm->audioCoin->isPlaying());
    EXPECT_EQ(coinsText(), gain);  // the frame that starts the roll counts nothing yet

    // Linear from the old balance: 1.8 x dt of the gap per frame, shown rounded down.
    const char* expected[] = {"503", "506", "509", "513", "516", "519", "523", "526", "529", "533", "536"};
    for (int j = 0; j < 11; ++j) {
        rt->Tick(kPanelFrame);
        SCOPED_TRACE(j);
        EXPECT_EQ(coinsText(), expected[j]);
        EXPECT_EQ(dm->StepDrawCoins, DriftManager::RollCounting);
    }
    rt->Tick(kPanelFrame);  // 12 x 0.09 >= 1: the roll ends on the balance
    EXPECT_EQ(coinsText(), "537");
    EXPECT_EQ(dm->StepDrawCoins, DriftManager::RollIdle);
    frames(5);
    EXPECT_EQ(coinsText(), "537");
}

TEST_F(DriftPanelTest, SecondDriftRestartsThePauseAndRollsFromTheBalanceBeforeIt) {
    dm->UpdatePointFreeFlight(1000);  // 500 -> 600
    frames(20);                       // 1.0 s into the pause
    dm->UpdatePointFreeFlight(505);   // 600 -> 650
    EXPECT_EQ(coinsText(), "600 <color=yellow><size=24>+50</size></color>");
    EXPECT_EQ(dm->lastCoinsCount, 0.0f);
    frames(20);  // 2.0 s after the first drift, only 1.0 s after the second
    EXPECT_EQ(dm->StepDrawCoins, DriftManager::RollWaiting);
    ASSERT_GT(framesUntilRolling(), 0);
    rt->Tick(kPanelFrame);
    EXPECT_EQ(coinsText(), "604");  // 600 + 50 x 0.09
    frames(12);
    EXPECT_EQ(coinsText(), "650");
}

TEST_F(DriftPanelTest, GainOfNothingKeepsThePlusZeroUntilTheNextRaceStop) {
    dm->UpdatePointFreeFlight(7);
    const std::string shown = coinsText();
    EXPECT_EQ(shown, "500 <color=yellow><size=24>+0</size></color>");
    frames(60);  // well past the pause: the roll has nothing to count
    EXPECT_EQ(dm->StepDrawCoins, DriftManager::RollCounting);
    EXPECT_EQ(coinsText(), shown);
    dm->StopRace();
    EXPECT_EQ(coinsText(), "500");
}

TEST_F(DriftPanelTest, PointsTextShowsWholePointsAndEmptiesAtZero) {
    struct Case {
        float points;
        const char* text;
    } cases[] = {{123.4f, "123"}, {2.5f, "2"}, {3.5f, "4"}, {199.6f, "200"},  // halves to even, as they bank
                 {0.4f, "0"},     {0.0f, ""},  {-0.0f, ""}};
    for (const Case& c : cases) {
        dm->UpdatePoint(c.points);
        EXPECT_EQ(dm->textPoint->text, c.text) << c.points;
    }
}

TEST_F(DriftPanelTest, FactorTextAnimatesAboveOneAndSoundsAtFour) {
    dm->canvasWheelAll->SetActive(true);  // as the car shows it when a drift starts
    Animator* anim = dm->textFactor->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    struct Case {
        int factor;
        const char* text;
        bool animates;
        bool sound;
    } cases[] = {{1, "1X", false, false}, {2, "2X", true, false}, {3, "3X", true, false}, {4, "4X", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        frames(20);  // let the pulse finish
        dm->audio4x->Stop();
        ASSERT_GE(anim->normalizedTime(), 1.0f);
        dm->UpdateFactor(c.factor);
        EXPECT_EQ(dm->textFactor->text, c.text);
        EXPECT_EQ(anim->normalizedTime() == 0.0f, c.animates);
        EXPECT_EQ(dm->audio4x->isPlaying(), c.sound);
    }
    dm->UpdateFactor(0);
    EXPECT_EQ(dm->textFactor->text, "");

    // A disabled panel still shows the number but neither animates nor sounds.
    frames(20);
    dm->audio4x->Stop();
    dm->SetEnabled(false);
    dm->UpdateFactor(4);
    EXPECT_EQ(dm->textFactor->text, "4X");
    EXPECT_GE(anim->normalizedTime(), 1.0f);
    EXPECT_FALSE(dm->audio4x->isPlaying());
}

TEST_F(DriftPanelTest, DriftResultShowsThePointsWithItsAnimationAndHidesItself) {
    AudioSource* own = dm->GetComponent<AudioSource>();
    dm->UpdatePoint(812.7f);
    dm->UpdatePointEnd(true);
    EXPECT_TRUE(dm->textPointEnd->gameObject()->activeSelf());
    EXPECT_EQ(dm->textPointEnd->text, "813");
    EXPECT_TRUE(dm->animPointEnd->IsInState("PointGood"));
    EXPECT_TRUE(own->isPlaying());

    // A failed drift: "PointBad", no sound; the timer restarts with each result.
    own->Stop();
    frames(20);  // 1.0 s
    dm->UpdatePoint(40);
    dm->UpdatePointEnd(false);
    EXPECT_EQ(dm->textPointEnd->text, "40");
    EXPECT_TRUE(dm->animPointEnd->IsInState("PointBad"));
    EXPECT_FALSE(own->isPlaying());
    frames(20);  // 2.0 s after the first, 1.0 s after the second
    EXPECT_TRUE(dm->textPointEnd->gameObject()->activeSelf());
    frames(11);  // 1.55 s after the second
    EXPECT_FALSE(dm->textPointEnd->gameObject()->activeSelf());

    // With the panel's own source off, the number shows but nothing animates.
    dm->animPointEnd->Stop();
    own->SetEnabled(false);
    dm->UpdatePoint(77);
    dm->UpdatePointEnd(true);
    EXPECT_EQ(dm->textPointEnd->text, "77");
    EXPECT_TRUE(dm->textPointEnd->gameObject()->activeSelf());
    EXPECT_EQ(dm->animPointEnd->currentStateName(), "");
}

TEST_F(DriftPanelTest, RaceTimeBlinksRedAndWhiteByParityInTheLastTwentySeconds) {
    const Color red(1, 0, 0, 1);
    const Color white = Color::white();
    struct Case {
        float t;
        bool force;
        const char* text;
        Color colour;
    } cases[] = {
        {19.9f, false, "00:19", red},     // 29.85 -> 30, even
        {19.5f, false, "00:19", white},   // 29.25 -> 29, odd
        {1.0f, false, "00:01", red},      // 1.5 -> 2 (halves to even)
        {3.0f, false, "00:03", red},      // 4.5 -> 4
        {2.333f, false, "00:02", white},  // 3.4995 -> 3
        {0.2f, false, "00:00", red},      // 0.3 -> 0
        {19.9f, true, "00:19", white},    // forced white
        {65.0f, false, "01:05", white},   // above 20 s the colour is left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        dm->UpdateRaceTime(c.t, c.force);
        EXPECT_EQ(dm->textRaceTime->text, c.text);
        EXPECT_EQ(dm->textRaceTime->color, c.colour);
    }
    dm->UpdateRaceTime(19.9f, false);
    dm->UpdateRaceTime(45.0f, false);
    EXPECT_EQ(dm->textRaceTime->color, red);  // nothing resets it above 20 s
}

TEST_F(DriftPanelTest, TrackTextsAndPanels) {
    dm->StartRace();
    EXPECT_FALSE(dm->FreeFlight->activeSelf());
    EXPECT_TRUE(dm->Race->activeSelf());

    dm->UpdatePointTotalRace(1500, 0);
    EXPECT_EQ(dm->textPointTotalRace->text, "1500");
    EXPECT_EQ(dm->raceDriftPointLeft->text, "DRIFTPOINT LEFT");
    EXPECT_EQ(dm->textPointPercent->text, "");
    dm->UpdatePointTotalRace(2600, 20);
    EXPECT_EQ(dm->raceDriftPointLeft->text, "DRIFTPOINT OK !");
    EXPECT_EQ(dm->textPointPercent->text, "+20%");

    dm->UpdateRaceLap(2, 3);
    EXPECT_EQ(dm->textRaceLap->text, "2/3");
    dm->ShowCarDamage(true);
    EXPECT_TRUE(dm->carDamage->activeSelf());
    dm->UpdateCarDamage(0.35f);
    EXPECT_FLOAT_EQ(dm->imgDamageFill->fillAmount, 0.35f);
    dm->UpdateWrongWay(true);
    EXPECT_TRUE(dm->imgWrongWay->activeSelf());
    dm->UpdateWrongWay(false);
    EXPECT_FALSE(dm->imgWrongWay->activeSelf());

    setBalance(2048);
    dm->StopRace();
    EXPECT_TRUE(dm->FreeFlight->activeSelf());
    EXPECT_FALSE(dm->Race->activeSelf());
    EXPECT_EQ(coinsText(), "2 048");
}

TEST_F(DriftPanelTest, BalanceChangedElsewhereIsShownAgainWhenIdle) {
    setBalance(777);  // start-up applies the saved coins after the panel was built
    frames(1);
    EXPECT_EQ(coinsText(), "777");

    dm->UpdatePointFreeFlight(230);  // 777 -> 800, the gain on screen
    const std::string gain = coinsText();
    dm->gameObject()->SetActive(false);  // a dialog hides the panel mid-roll
    dm->gameObject()->SetActive(true);
    EXPECT_EQ(coinsText(), gain);
    frames(60);
    EXPECT_EQ(coinsText(), "800");

    setBalance(1800);  // a won mission paid its prize while the panel was hidden
    dm->gameObject()->SetActive(false);
    dm->gameObject()->SetActive(true);
    EXPECT_EQ(coinsText(), "1 800");
}

TEST_F(DriftPanelTest, PanelWithoutOptionalPartsStillCounts) {
    // A bare panel (no texts, no sounds) must bank and roll without touching anything.
    GameObject* go = GameObject::Create("BarePanel");
    auto* bare = go->AddComponent<DriftManager>();
    bare->UpdatePoint(10);
    bare->UpdateFactor(4);
    bare->UpdatePointEnd(true);
    bare->UpdatePointFreeFlight(100);
    bare->UpdateRaceTime(3, false);
    bare->UpdateWrongWay(true);
    bare->StartRace();
    bare->StopRace();
    frames(60);
    EXPECT_EQ(balance(), 510);
    EXPECT_EQ(bare->StepDrawCoins, DriftManager::RollIdle);
}

}  // namespace
