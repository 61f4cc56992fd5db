/*
 * Runs a race against the clock: a frame adds drift, counts the time down and then settles a loss,
 * a win or neither. The base class's Update runs first, and nothing is counted here until
 * gameStart is set. Both endings set gameover, which keeps later frames from ending the race
 * again.
 */
#include "race/DriftManagers.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "race/Car.h"
#include "race/LevelData.h"
#include "race/PlayerCanvas.h"
#include "race/PlayerRunTimeData.h"
#include "race/RaceSingleton.h"
#include "race/VehicleMovement.h"

namespace sp {

namespace {
Ref<DriftManagers> g_drift;
}

DriftManagers* DriftManagers::Instance() { return FindRaceSingleton(g_drift, "DriftManagers", true); }

void DriftManagers::Start() {
    CountDown();
    baseStart();
    if (const LevelData* level = SelectedLevel()) {
        timeFoRace = level->levelTime;
        targetDrifAmount = float(level->driftAmount);
    }
}

void DriftManagers::Update() {
    GameManager::Update();
    if (gameover || !gameStart) return;
    PlayerCanvas* hud = PlayerCanvas::Instance();
    Car* p = player();
    if (!hud || !p) return;
    const float dt = Time::deltaTime();
    // The gain scales with the frame time, so the total does not depend on the frame rate: a frame
    // of 0.02 s adds 0.4.
    if (VehicleMovement* m = p->movement.get(); m && m->drifting) currentDriftAmount += 20 * dt;
    timeFoRace -= dt;
    hud->DisplayTimeLeft(timeFoRace);
    // The target reached in the frame the time runs out still counts: that drift was
    // driven in time. Either way the race ends once.
    if (timeFoRace < 0 && targetDrifAmount > currentDriftAmount) {
        gameover = true;
        timedOut_ = true;
        DisableAllCars();
        showLostResult();
        GivePlayerAI(false, p->currentWayPoint + 2);
        return;
    }
    hud->ShowDriftAmountObjective(float(Mathf::RoundToInt(currentDriftAmount)), targetDrifAmount);
    hud->ShowDistancePrecentage(targetDrifAmount, currentDriftAmount);
    if (targetDrifAmount <= currentDriftAmount) EndRace();
}

void DriftManagers::EndRace() {
    if (gameover) return;
    GameManager::EndRace();
    DisableAllCars();
    // Logged before playerPosition is overwritten with 1 below.
    Debug::Log("Position is " + std::to_string(playerPosition));
    gameover = true;
    PlayerRunTimeData& run = PlayerRunTimeData::Instance();
    run.pos = 1200;
    playerPosition = 1;  // alone on the track
    const LevelData* level = SelectedLevel();
    // Filled before the result screen is shown, since that call reads it; 0 when no level is
    // selected.
    run.levelScore = level ? level->levelScore : 0;
    UpdateLevel();
    if (PlayerCanvas* hud = PlayerCanvas::Instance())
        hud->ShowEndRaceDetail(timeTillStart, playerPosition, float(run.levelScore), float(run.takeDowns),
                               float(run.pos));
    Car* p = player();
    // The waypoint argument is -1 when there is no player car to take it from.
    GivePlayerAI(false, p ? p->currentWayPoint + 2 : -1);
}

}  // namespace sp
