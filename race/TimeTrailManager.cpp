/*
 * Runs the time trial: Start takes time and laps from the level, and Update counts the clock down
 * until either the time or the laps run out. A timeout ends the trial inside Update, while
 * completed laps go through EndRace. Both paths depend on gameover to keep the result from being
 * produced twice.
 */
#include "race/TimeTrailManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "race/Car.h"
#include "race/LevelData.h"
#include "race/PlayerCanvas.h"
#include "race/PlayerRunTimeData.h"
#include "race/RaceSingleton.h"

namespace sp {

namespace {
Ref<TimeTrailManager> g_trial;
}

TimeTrailManager* TimeTrailManager::Instance() { return FindRaceSingleton(g_trial, "TimeTrailManager", true); }

void TimeTrailManager::Start() {
    CountDown();
    baseStart();
    if (const LevelData* level = SelectedLevel()) {
        timeFoRace = level->levelTime;
        lapsCount = level->laps;
        if (Car* p = player()) p->maxLaps = lapsCount;
    }
}

void TimeTrailManager::Update() {
    GameManager::Update();
    if (gameover) return;
    PlayerCanvas* hud = PlayerCanvas::Instance();
    Car* p = player();
    if (!hud || !p) return;
    timeFoRace -= Time::deltaTime();
    hud->DisplayTimeLeft(timeFoRace);
    if (timeFoRace < 0) {
        // Set directly instead of through EndRace, which would finish the race at the line; from
        // here on EndRace and TimeTrailFail return at once.
        gameover = true;
        timedOut_ = true;
        DisableAllCars();
        showLostResult();
        return;  // out of time: the laps are not looked at again this frame
    }
    // The position is the player's index in cars plus one; if the player is not in the list the
    // old value stays.
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].get() == p) playerPosition = int(i) + 1;
    hud->DisplayPlayerLaps(p->currentLap, lapsCount);
    hud->ShowDistancePrecentage(p->maxDistance * float(p->maxLaps), p->myTotalDistance);
    if (p->currentLap >= lapsCount) EndRace();
}

void TimeTrailManager::EndRace() {
    if (gameover) return;
    finishAtTheLine();
}

void TimeTrailManager::TimeTrailFail() {
    if (gameover) return;
    // The qualified name picks the base version, since the override above would go through
    // finishAtTheLine.
    GameManager::EndRace();
    gameover = true;
    DisableAllCars();
    PlayerRunTimeData& run = PlayerRunTimeData::Instance();
    run.pos = 10;
    const LevelData* level = SelectedLevel();
    run.levelScore = level ? level->levelScore : 0;
    if (PlayerCanvas* hud = PlayerCanvas::Instance())
        hud->ShowEndRaceDetail(timeTillStart, playerPosition, float(run.levelScore), float(run.takeDowns),
                               float(run.pos));
    GivePlayerAI(true);
}

}  // namespace sp
