// The race types on the game's own level scenes: the grid and the start delay, the
// ranking, how each type ends, the progress and rewards written once to the race save,
// free mode, the knockout's eliminations, the clocks, and the slow-motion pause.
#include <gtest/gtest.h>

#include <algorithm>

#include "RaceRig.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "race/DriftManagers.h"
#include "race/GameDataFile.h"
#include "race/KnockoutManager.h"
#include "race/PlayerCanvas.h"
#include "race/PlayerRunTimeData.h"
#include "race/RaceManager.h"
#include "race/ShipAI.h"
#include "race/StartPoints.h"
#include "race/TimeTrailManager.h"

using namespace sp;
using namespace sp::test;

namespace {

struct RaceFlow : RaceRig {
    // Reads the save back from disk, so a test sees what was really written and not the copy that
    // DataHandler holds in memory.
    GameData saved() const { return GameDataFile::Load(DataHandler::FilePath()).data; }
    std::string text(const Ref<Text>& t) const { return t ? t.get()->text : std::string("<none>"); }
    PlayerCanvas* hud() const { return PlayerCanvas::Instance(); }
};

TEST_F(RaceFlow, ACircuitRaceGridsFiveCarsAndReleasesThemAfterTheDelay) {
    load(0);
    auto* race = dynamic_cast<RaceManager*>(gm());
    ASSERT_NE(race, nullptr);
    ASSERT_EQ(race->cars.size(), 5u);
    ASSERT_EQ(race->enemyCars.size(), 4u);
    const auto& grid = race->startPoints->points;
    ASSERT_EQ(grid.size(), 5u);
    // The player starts from the last grid point and the four AI cars take points 0 to 3 in order.
    EXPECT_LT(Vector3::Distance(player()->transform()->position(), grid.back().position), 1.5f);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(Vector3::Distance(race->enemyCars[i]->transform()->position(), grid[i].position), 1.5f) << i;
    EXPECT_EQ(race->lapsCount, RuntimeData::Instance()->levels[0].laps);
    EXPECT_EQ(player()->maxLaps, race->lapsCount);
    // Stops half a second short of the release; the 0.6 s step below then ends 0.1 s past it. With
    // the 3 s of driving after that, timeTillStart should read about 3.1, so it counts from the
    // release and not from the load.
    seconds(GameManager::kStartDelay - 0.5f);
    EXPECT_FALSE(race->gameStart);
    for (const Ref<Car>& c : race->cars) EXPECT_FALSE(c->isActive);
    EXPECT_LT(player()->GetComponent<Rigidbody>()->velocity().magnitude(), 1.0f) << "held cars brake";
    seconds(0.6f);
    EXPECT_TRUE(race->gameStart);
    for (const Ref<Car>& c : race->cars) EXPECT_TRUE(c->isActive);
    seconds(3);
    EXPECT_GT(race->enemyCars[0]->GetComponent<Rigidbody>()->velocity().magnitude(), 10.0f) << "the AI drives off";
    EXPECT_NEAR(race->timeTillStart, 3.1f, 0.05f);  // released 0.1 s before the 3
}

TEST_F(RaceFlow, RankingSortsByDistanceAndKeepsTheOrderOfTies) {
    load(0);
    release();
    GameManager* g = gm();
    std::vector<Ref<Car>> before = g->cars;
    // Four cars tie at 100 and the one from index 3 leads with 300. An unstable sort could shuffle
    // the four, and the places would then flicker between cars that are level.
    for (const Ref<Car>& c : before) c->myTotalDistance = 100;
    before[3]->myTotalDistance = 300;
    g->RankCars();
    ASSERT_EQ(g->cars.size(), 5u);
    EXPECT_EQ(g->cars[0], before[3]);
    std::vector<Ref<Car>> rest(before);
    rest.erase(rest.begin() + 3);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(g->cars[i + 1], rest[i]) << "ties keep their order";
    // The index in the ranking starts at 0 while playerPosition starts at 1, hence the + 1 below.
    const int playerAt = int(std::find(g->cars.begin(), g->cars.end(), Ref<Car>(player())) - g->cars.begin());
    EXPECT_EQ(g->playerPosition, playerAt + 1);
}

TEST_F(RaceFlow, SecondPlaceScores200AndLeavesTheCareerAlone) {
    load(0);
    release();
    RaceManager* race = RaceManager::Instance();
    // One rival at 1e6 stays ahead of the player's 1e5, far beyond what the others have driven, so
    // the player ranks second. Setting currentLap to the full count then ends the race without
    // driving it.
    race->enemyCars[1]->myTotalDistance = 1e6f;
    player()->myTotalDistance = 1e5f;
    player()->currentLap = race->lapsCount;
    // Taken before the frames that end the race, because the payout changes the balance.
    const int balance = DataHandler::Instance()->data.balance;
    frames(2);
    EXPECT_TRUE(race->gameover);
    EXPECT_EQ(race->playerPosition, 2);
    EXPECT_EQ(saved().balance, balance + 200 + RuntimeData::Instance()->levels[0].levelScore) << "what the board shows";
    EXPECT_EQ(PlayerRunTimeData::Instance().pos, 200);
    EXPECT_EQ(PlayerRunTimeData::Instance().levelScore, RuntimeData::Instance()->levels[0].levelScore);
    // Only a win marks a level as complete; second place pays money but leaves the flag at 0.
    EXPECT_EQ(saved().chapters[0].completeLevels[0], 0);
    EXPECT_TRUE(hud()->endLevelPanel->activeSelf());
    EXPECT_EQ(text(hud()->positionText), "2");
    EXPECT_EQ(text(hud()->totalText), std::to_string(200 + RuntimeData::Instance()->levels[0].levelScore));
    // The player's car drives on by itself behind the panel; the others are held.
    EXPECT_NE(player()->GetComponent<ShipAI>(), nullptr);
    EXPECT_TRUE(player()->playerInput->isAI);
    EXPECT_TRUE(player()->isActive);
    for (const Ref<Car>& c : race->enemyCars) EXPECT_FALSE(c->isActive);
}

TEST_F(RaceFlow, AWinCompletesTheChapterSavesOnceAndQueuesBothRewards) {
    // The first two levels of chapter 1 already won; the third (a drift) is played.
    DataHandler* dh = DataHandler::GetOrCreate();
    // With two of the three flags set, winning level index 2 fills the chapter, which is what
    // unlocks the next chapter and car.
    dh->data.chapters[0].completeLevels = {1, 1, 0};
    dh->Save();
    load(2);
    auto* drift = dynamic_cast<DriftManagers*>(gm());
    ASSERT_NE(drift, nullptr);
    release();
    // Reaching the target is the win condition of a drift, so one frame is enough to end the race.
    drift->currentDriftAmount = drift->targetDrifAmount;
    frames(1);
    ASSERT_TRUE(drift->gameover);
    EXPECT_FALSE(drift->timedOut());
    GameData file = saved();
    EXPECT_EQ(file.chapters[0].completeLevels, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_TRUE(file.chapters[1].unlocked);
    EXPECT_TRUE(file.carData[1].unlocked);
    // Two unlocks queue two rewards, and their order is checked too: the car first, then the
    // chapter.
    const auto& q = RuntimeData::Instance()->rewardQueue;
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].rewardString, "New Car Unlocked");
    EXPECT_EQ(q[1].rewardString, "New Chapter Unlocked");
    EXPECT_EQ(PlayerRunTimeData::Instance().pos, 1200);
    // The board's total is paid into the wallet with the win, on disk and in the open
    // world's copy.
    const int total = RuntimeData::Instance()->levels[2].levelScore + 1200;
    EXPECT_EQ(text(hud()->totalText), std::to_string(total));
    // The save starts with a balance of 500, and the win adds the level's score plus 1200 for
    // first place. The "coins" preference must show the same sum.
    EXPECT_EQ(file.balance, 500 + total);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 500 + total);
    // Recorded once: nothing is written again while the result stays up.
    DataHandler::Instance()->data.balance += 777;
    seconds(3);
    EXPECT_EQ(saved().balance, file.balance);
    EXPECT_EQ(RuntimeData::Instance()->rewardQueue.size(), 2u);
    // The player's car stops under an AI driver.
    EXPECT_NE(player()->GetComponent<ShipAI>(), nullptr);
    EXPECT_FALSE(player()->isActive);
}

TEST_F(RaceFlow, AFreeRaceChangesNoProgressAndShowsTheDetailPanel) {
    // The last entry in the level list is the free race.
    const int free = int(RuntimeData::Instance()->levels.size()) - 1;
    load(free);
    ASSERT_TRUE(DataHandler::Instance()->FreeMode());
    release();
    const GameData before = saved();
    // With the rivals at 0 and the player at 10 the player wins, so the unchanged save below can't
    // be explained by a lost race.
    for (const Ref<Car>& c : gm()->enemyCars) c->myTotalDistance = 0;
    player()->myTotalDistance = 10;
    player()->currentLap = gm()->lapsCount;
    frames(2);
    ASSERT_TRUE(gm()->gameover);
    EXPECT_EQ(gm()->playerPosition, 1);
    // Compares the whole record, so a change to the balance, a level flag or an unlock would show.
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(hud()->DetailPanel->activeSelf());
    EXPECT_FALSE(hud()->endLevelPanel->activeSelf());
    EXPECT_TRUE(hud()->resultBoard->activeSelf());
}

TEST_F(RaceFlow, KnockoutRemovesTheLastCarOnEveryLapAndSurvivesAnEmptyRanking) {
    load(3);
    auto* ko = dynamic_cast<KnockoutManager*>(gm());
    ASSERT_NE(ko, nullptr);
    ASSERT_EQ(ko->cars.size(), 4u) << "three AI cars and the player";
    release();
    // An AI car completes a lap while the player is last: the player is out, the others race on.
    for (const Ref<Car>& c : ko->enemyCars) c->myTotalDistance = 500;
    player()->myTotalDistance = 10;
    // The event names the car that finished a lap, not the one to remove. The ranking picks the
    // victim: the player at 10 is behind the rivals at 500.
    Car::OnLapCleared.Raise(ko->enemyCars[0].get());
    EXPECT_TRUE(ko->playerKnockedOut());
    EXPECT_FALSE(ko->gameover);
    EXPECT_EQ(ko->cars.size(), 3u);
    EXPECT_FALSE(player()->isActive);
    EXPECT_TRUE(hud()->endLevelPanel->activeSelf());
    // Read straight after the event, before another frame runs.
    EXPECT_FLOAT_EQ(ko->knockOutTime, 20);
    frames(2);
    for (const Ref<Car>& c : ko->cars) EXPECT_TRUE(c->isActive);
    // The player is no longer in the ranked list here, so a plain search for the car would find no
    // place.
    EXPECT_GE(ko->playerPosition, 1) << "the player's place stays a place, not index -1";
    // Every car gone: a further lap event has nothing to knock out.
    ko->cars.clear();
    Car::OnLapCleared.Raise(ko->enemyCars[0].get());
    frames(2);
    EXPECT_TRUE(ko->cars.empty());
}

TEST_F(RaceFlow, KnockoutWonByTheLastCarStanding) {
    load(3);
    auto* ko = KnockoutManager::Instance();
    release();
    player()->myTotalDistance = 900;
    // A copy, because enemyCars loses each rival as it is knocked out and is empty by the end.
    std::vector<Ref<Car>> rivals = ko->enemyCars;
    // Each pass puts the remaining rivals level at 100, 200, then 300, still behind the player's
    // 900, and the lap event removes one of them. The field shrinks from four cars to three, two
    // and one, and the last removal wins the race.
    for (int i = 0; i < 3; ++i) {
        for (const Ref<Car>& c : ko->cars)
            if (c.get() != player()) c->myTotalDistance = float(100 * (i + 1));
        Car::OnLapCleared.Raise(player());
    }
    // The rivals knocked out left the track (held where they were, they blocked the road).
    for (const Ref<Car>& r : rivals) {
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->gameObject()->activeInHierarchy()) << r->gameObject()->name;
    }
    EXPECT_TRUE(ko->enemyCars.empty());
    EXPECT_TRUE(ko->gameover);
    ASSERT_EQ(ko->cars.size(), 1u);
    EXPECT_EQ(ko->playerPosition, 1);
    EXPECT_EQ(PlayerRunTimeData::Instance().pos, 1200);
    // Level index 3 is the first level of the second chapter, as the first chapter holds indices 0
    // to 2.
    EXPECT_EQ(saved().chapters[1].completeLevels[0], 1);
}

TEST_F(RaceFlow, ATimeTrialRunsItsClockFromTheGridAndIsLostWhenItRunsOut) {
    // Set before load, so that the trial starts with this time.
    RuntimeData::Instance()->levels[1].levelTime = 70;
    load(1);
    auto* trial = dynamic_cast<TimeTrailManager*>(gm());
    ASSERT_NE(trial, nullptr);
    EXPECT_TRUE(gm()->enemyCars.empty());
    release();
    // 70 s less the 16 s that passed on the grid leaves 54.
    EXPECT_NEAR(trial->timeFoRace, 54, 0.2f) << "the start delay came off the clock";
    PlayerRunTimeData::Instance().pos = 1200;  // an earlier race's result must not show
    // Half a second more than the clock has left, which covers the 0.2 s tolerance above.
    seconds(54.5f);
    EXPECT_TRUE(trial->timedOut());
    EXPECT_TRUE(trial->gameover);
    EXPECT_FALSE(player()->isActive);
    EXPECT_TRUE(hud()->endLevelPanel->activeSelf());
    EXPECT_EQ(text(hud()->totalText), "0");
    EXPECT_EQ(saved().chapters[0].completeLevels[1], 0);
}

TEST_F(RaceFlow, ADriftTimeOutInTheFrameTheTargetIsReachedEndsTheRaceOnceAsAWin) {
    load(2);
    auto* drift = DriftManagers::Instance();
    release();
    EXPECT_FLOAT_EQ(drift->targetDrifAmount, float(RuntimeData::Instance()->levels[2].driftAmount));
    // Less than one frame of about 0.022 s, so the clock runs out in the very frame that sees the
    // target reached. The win has to take precedence, and the race must not end a second time as a
    // loss.
    drift->timeFoRace = 0.001f;
    drift->currentDriftAmount = drift->targetDrifAmount;
    frames(1);
    EXPECT_TRUE(drift->gameover);
    EXPECT_FALSE(drift->timedOut());
    EXPECT_EQ(PlayerRunTimeData::Instance().pos, 1200);
    EXPECT_EQ(saved().chapters[0].completeLevels[2], 1);
    EXPECT_EQ(RuntimeData::Instance()->rewardQueue.size(), 0u) << "the chapter is not complete";
}

TEST_F(RaceFlow, ADriftRunningOutOfTimeIsLost) {
    load(2);
    auto* drift = DriftManagers::Instance();
    release();
    // The same expiring clock as in the test before, but with no drift points, so the timeout
    // decides.
    drift->timeFoRace = 0.001f;
    drift->currentDriftAmount = 0;
    frames(1);
    EXPECT_TRUE(drift->gameover);
    EXPECT_TRUE(drift->timedOut());
    EXPECT_EQ(saved().chapters[0].completeLevels[2], 0);
}

TEST_F(RaceFlow, PauseIsASlowMotionThatWearsOffGradually) {
    load(0);
    release();
    gm()->PuaseGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // The physics step shrinks with the time scale, 0.02 * 0.1 = 0.002, which keeps the number of
    // steps per real second the same.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.002f);
    seconds(1, kGameFrame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "held while paused";
    // The same call toggles: this second one ends the pause and starts the recovery.
    gm()->PuaseGame();
    frames(45);  // one real second: 0.1 + 0.5
    EXPECT_NEAR(Time::timeScale(), 0.6f, 0.03f);
    // 85 frames are about 1.89 s, and 0.1 + 0.5 * 1.89 would be 1.04, so this also checks that the
    // scale stops at 1.
    frames(40);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// Without a data folder every run starts from the same first-start save (whose new cars
// draw their colours from the seeded generator), as the race bot does.
struct RaceSeed : RaceFlow {
    // Set in the constructor because googletest runs it before SetUp.
    RaceSeed() { keepSave = false; }
};

TEST_F(RaceSeed, TheSameSeedRacesTheSameRace) {
    auto race = [&](uint32_t seed) {
        // The parameter hides the fixture's member of the same name, so this-> is needed. The seed
        // is set before relaunch, and the level is loaded only after the content is registered
        // again.
        this->seed = seed;
        relaunch();
        RaceContent::Register();
        load(0);
        Car* p = player();
        // The player's car gets an AI driver, so no key input is involved and the race depends on
        // the seed alone.
        ShipAI* ai = p->gameObject()->AddComponent<ShipAI>();
        ai->keepDriveForce = true;
        ai->wayPointGroup = gm()->wayPointGroup;
        p->playerInput->EnableAI();
        // Gives up after 5400 frames, 120 s at 45 frames a second, so a car that gets stuck can't
        // hang the test.
        for (int i = 0; i < 45 * 120 && !gm()->gameover; ++i) frames(1);
        return std::make_tuple(gm()->gameover, gm()->playerPosition, gm()->timeTillStart, p->transform()->position());
    };
    // The first race is finished before the second starts, so any state that leaks through
    // relaunch would show up as a difference.
    auto a = race(1), b = race(1);
    // Without this, two races that both hit the frame limit could compare equal and pass.
    EXPECT_TRUE(std::get<0>(a));
    EXPECT_EQ(std::get<1>(a), std::get<1>(b));
    EXPECT_FLOAT_EQ(std::get<2>(a), std::get<2>(b));
    EXPECT_EQ(std::get<3>(a), std::get<3>(b));
}

}  // namespace
