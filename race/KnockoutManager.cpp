#include "race/KnockoutManager.h"

#include <algorithm>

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
Ref<KnockoutManager> g_knockout;
}

KnockoutManager* KnockoutManager::Instance() { return FindRaceSingleton(g_knockout, "KnockoutManager", true); }

void KnockoutManager::OnEnable() {
    if (!sub_) sub_ = Car::OnLapCleared.Subscribe([this](Car* c) { OnLapCleared(c); });
}

void KnockoutManager::OnDisable() {
    if (sub_) Car::OnLapCleared.Unsubscribe(sub_);
    sub_ = 0;
}

void KnockoutManager::Start() {
    CountDown();
    findSceneParts();
    for (int i = 1; i <= 3; ++i) SpawnEnemy(i, i - 1);
    baseStart();
    if (const LevelData* level = SelectedLevel()) {
        lapsCount = level->laps;
        if (Car* p = player()) p->maxLaps = lapsCount;
    }
}

void KnockoutManager::Update() {
    GameManager::Update();
    if (gameover || !gameStart) return;
    Car* p = player();
    PlayerCanvas* hud = PlayerCanvas::Instance();
    if (!p || !hud) return;
    RankCars();
    hud->DisplayPlayerPosition(playerPosition, int(cars.size()) + (knockedOut_ ? 1 : 0), p->currentLap, lapsCount);
    knockOutTime -= Time::deltaTime();
    hud->DisplayTimeLeft(knockOutTime);
    if (!knockedOut_ && p->currentLap >= lapsCount) EndRace();
}

void KnockoutManager::OnLapCleared(Car* /*car*/) {
    if (gameover || cars.empty()) return;  // nothing left to knock out
    RankCars();
    Car* last = cars.back().get();
    cars.pop_back();
    knockOutTime = 20;
    if (!last) return;
    last->DisableCar();
    if (last->CarType != Car::type::player) {
        // A rival knocked out leaves the track as a tumbling wreck: held where it was, it
        // stood in the racing line for the cars still racing (the next one round drove
        // into it and was stuck there).
        last->DestroyCarReturn();
        enemyCars.erase(std::remove(enemyCars.begin(), enemyCars.end(), Ref<Car>(last)), enemyCars.end());
        last->gameObject()->SetActive(false);
    }
    if (last->CarType == Car::type::player) {
        // Knocked out: the result panel opens while the others race on.
        knockedOut_ = true;
        playerPosition = int(cars.size()) + 1;
        showLostResult();
        return;
    }
    if (cars.size() == 1 && cars.front().get() && cars.front().get()->CarType == Car::type::player) {
        playerPosition = 1;
        EndRace();
    }
}

void KnockoutManager::EndRace() {
    if (gameover) return;
    DisableAllCars();
    PlayerRunTimeData& run = scoreTheResult();
    if (PlayerCanvas* hud = PlayerCanvas::Instance()) {
        hud->OpenPanel(hud->endLevelPanel.get());
        hud->ShowEndRaceDetail(timeTillStart, playerPosition, float(run.levelScore), float(run.takeDowns),
                               float(run.pos));
    }
}

}  // namespace sp
