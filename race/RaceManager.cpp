/*
 * Runs the circuit race on top of GameManager: Start builds the field and takes the lap count from
 * the selected level, then each Update ranks the cars, feeds the HUD and ends the race once the
 * player has done the laps.
 */
#include "race/RaceManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "race/Car.h"
#include "race/LevelData.h"
#include "race/PlayerCanvas.h"
#include "race/PlayerRunTimeData.h"
#include "race/RaceSingleton.h"

namespace sp {

namespace {
Ref<RaceManager> g_race;
}

RaceManager* RaceManager::InstanceIfAny() { return FindRaceSingleton(g_race, "RaceManager", false); }

RaceManager* RaceManager::Instance() { return FindRaceSingleton(g_race, "RaceManager", true); }

void RaceManager::Start() {
    CountDown();
    findSceneParts();
    for (int i = 0; i < 4; ++i) SpawnEnemy(i, i);
    baseStart();
    if (const LevelData* level = SelectedLevel()) {
        lapsCount = level->laps;
        // The car needs the same count as the manager, because the progress bar multiplies
        // maxDistance by maxLaps.
        if (Car* p = player()) p->maxLaps = lapsCount;
    }
}

void RaceManager::GivePosition() { RankCars(); }

void RaceManager::Update() {
    GameManager::Update();
    if (gameover || !gameStart) return;
    Car* p = player();
    PlayerCanvas* hud = PlayerCanvas::Instance();
    if (!p || !hud) return;
    RankCars();
    hud->DisplayPlayerPosition(playerPosition, int(cars.size()), p->currentLap, lapsCount);
    hud->ShowDistancePrecentage(p->maxDistance * float(p->maxLaps), p->myTotalDistance);
    if (p->currentLap >= lapsCount) EndRace();
    // Runs even in the frame that ended the race, as nothing returns after EndRace.
    HandlePerfectRun();
}

void RaceManager::EndRace() {
    if (gameover) return;  // a race ends once
    finishAtTheLine();
}

}  // namespace sp
