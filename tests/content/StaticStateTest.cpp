// Two tests in a row in one process, as running a test binary does: whatever the first
// leaves in the game's process-wide state (settings, listeners, switches, ad flags, the
// last race), the second starts as a fresh process would.
#include <gtest/gtest.h>

#include "ads/AdmobAdsManager.h"
#include "content/AdServices.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/HandlingPresetSwitch.h"
#include "core/InitMissions.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "menus/CamGarage.h"
#include "menus/Menu46.h"
#include "race/Car.h"
#include "race/PlayerRunTimeData.h"
#include "support/game/GameTest.h"
#include "vehicle/MyPlayerManager.h"

using namespace sp;

namespace {

// A test as gtest runs it: SetUp, the body, TearDown.
struct ResetProbeTest : test::GameTest {
    void TestBody() override {}
};

double fixedGarageClock() { return 1.0e8; }

TEST(GameTestReset, TheNextTestStartsAsAFreshProcessWhateverTheLastOneLeft) {
    int spawnsHeard = 0, lapsHeard = 0, presets = 0;
    {
        ResetProbeTest first;
        first.SetUp();
        Runtime& rt = first.start();
        rt.RegisterScene("Elsewhere", 1, [] {});

        // The game running: a car, the catalogue, a mission under way, its result.
        GameObject* car = test::GameTest::playerCar();
        first.frames(2);
        InitMissions::setAllMissions();
        Config::currentMISSION = Config::AllMissions.front();
        Config::Step = Config::stepInGame;
        Config::winScore = "3001";

        // Listeners and switches that a test forgot to let go of.
        EventManager::OnPlayerSpawned.Subscribe([&](GameObject*) { ++spawnsHeard; });
        Car::OnLapCleared.Subscribe([&](Car*) { ++lapsHeard; });
        HandlingPresetSwitch::apply = [&](int) { ++presets; };
        Menu46::loadingLevel = rt.LoadSceneAsync("Elsewhere");
        Menu46::OpenOnGarage = true;
        CamGarage::clock = fixedGarageClock;
        AdmobAdsManager::isAdmobInitialized = true;
        Handler::rAdStatus = AdsLoadingStatus::Loaded;
        AdmobAdsManager::NotifyReward = [] {};
        PlayerRunTimeData::Instance().pos = 2;
        PlayerRunTimeData::Instance().levelScore = 900;
        ASSERT_EQ(Config::MyPlayer.get(), car->GetComponent<MyPlayerManager>());
        first.TearDown();
    }

    ResetProbeTest second;
    second.SetUp();
    EXPECT_EQ(Config::MyPlayer.get(), nullptr);
    EXPECT_TRUE(Config::AllMissions.empty());
    EXPECT_EQ(Config::currentMISSION, nullptr);
    EXPECT_EQ(Config::Step, Config::Values{}.Step);
    EXPECT_TRUE(Config::winScore.empty());

    EXPECT_EQ(EventManager::OnPlayerSpawned.handlerCount(), 0);
    EXPECT_EQ(Car::OnLapCleared.count(), 0);
    EXPECT_FALSE(HandlingPresetSwitch::apply);
    EXPECT_EQ(Menu46::loadingLevel, nullptr);
    EXPECT_FALSE(Menu46::OpenOnGarage);
    EXPECT_EQ(CamGarage::clock, nullptr);
    EXPECT_FALSE(AdmobAdsManager::isAdmobInitialized);
    EXPECT_EQ(Handler::rAdStatus, AdsLoadingStatus::NotLoaded);
    EXPECT_FALSE(AdmobAdsManager::NotifyReward);
    EXPECT_EQ(PlayerRunTimeData::Instance().pos, 0);
    EXPECT_EQ(PlayerRunTimeData::Instance().levelScore, 0);

    // And what the first test listened with is not called from the second's game.
    Runtime& rt = second.start();
    GameObject* car = test::GameTest::playerCar();
    EventManager::OnPlayerSpawned.Raise(car);
    rt.RunFrames(2, test::GameTest::kGameFrame);
    EXPECT_EQ(spawnsHeard, 0);
    EXPECT_EQ(lapsHeard, 0);
    EXPECT_EQ(presets, 0);
    second.TearDown();
}

}  // namespace
