#include "race/RaceManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "race/Car.h"
#include "race/LevelData.h"
#include "race/PlayerCanvas.h"
#include "race/PlayerRunTimeData.h"

namespace sp {

namespace {
Ref<RaceManager> g_race;
}

RaceManager* RaceManager::InstanceIfAny() {
    RaceManager* r = g_race.get();
    if (r && !r->isDestroying()) return r;
    Runtime* rt = Runtime::CurrentOrNull();
    r = rt ? rt->FindObjectOfType<RaceManager>() : nullptr;
    g_race = r;
    return r;
}

RaceManager* RaceManager::Instance() {
    RaceManager* r = InstanceIfAny();
    if (!r) Debug::LogError("There is no RaceManager in the scene active right now");
    return r;
}

void RaceManager::Start() {
    CountDown();
    findSceneParts();
    for (int i = 0; i < 4; ++i) SpawnEnemy(i, i);
    baseStart();
    if (const LevelData* level = SelectedLevel()) {
        lapsCount = level->laps;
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
    HandlePerfectRun();
}

void RaceManager::EndRace() {
    if (gameover) return;  // a race ends once
    GameManager::EndRace();
    DisableAllCars();
    Debug::Log("Position is " + std::to_string(playerPosition));
    gameover = true;
    PlayerRunTimeData& run = PlayerRunTimeData::Instance();
    if (playerPosition == 1) {
        run.pos = 1200;
        UpdateLevel();
    } else {
        run.pos = 200;
    }
    const LevelData* level = SelectedLevel();
    run.levelScore = level ? level->levelScore : 0;
    if (PlayerCanvas* hud = PlayerCanvas::Instance())
        hud->ShowEndRaceDetail(timeTillStart, playerPosition, float(run.levelScore), float(run.takeDowns),
                               float(run.pos));
    GivePlayerAI(true);
}

}  // namespace sp
