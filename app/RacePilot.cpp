#include "app/RacePilot.h"

#include <cstdio>

#include "content/race/RaceContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/Car.h"
#include "race/DataHandler.h"
#include "race/DriftManagers.h"
#include "race/GameManager.h"
#include "race/KnockoutManager.h"
#include "race/PlayerCanvas.h"
#include "race/PlayerInput.h"
#include "race/PlayerRunTimeData.h"
#include "race/RuntimeData.h"
#include "race/ShipAI.h"
#include "race/TimeTrailManager.h"

namespace sp {

void RacePilot::Frame() {
    if (done_) return;
    elapsed += Time::deltaTime();
    GameManager* gm = GameManager::InstanceIfAny();
    if (!gm) return;
    Car* car = gm->playerCar.get();
    if (!car) return;
    if (!driving_) {
        ShipAI* ai = car->GetComponent<ShipAI>();
        if (!ai) ai = car->gameObject()->AddComponent<ShipAI>();
        ai->keepDriveForce = true;
        ai->wayPointGroup = gm->wayPointGroup;
        driving_ = true;
    }
    if (PlayerInput* in = car->playerInput.get(); in && !in->isAI) in->EnableAI();
    PlayerCanvas* hud = PlayerCanvas::Instance();
    if (!hud || !hud->resultShown()) return;

    // The result panel is up: write the line.
    auto rd = RuntimeData::Instance();
    const LevelData* level = GameManager::SelectedLevel();
    std::string type = level ? RaceContent::RaceTypeName(*level) : "?";
    std::string result;
    const int cars = int(gm->cars.size());
    if (auto* d = dynamic_cast<DriftManagers*>(gm)) {
        char b[96];
        std::snprintf(b, sizeof b, "%s, drift %.0f/%.0f", d->timedOut() ? "out of time" : "target reached",
                      d->currentDriftAmount, d->targetDrifAmount);
        result = b;
    } else if (auto* t = dynamic_cast<TimeTrailManager*>(gm)) {
        char b[64];
        std::snprintf(b, sizeof b, "%s, %.1f s left", t->timedOut() ? "out of time" : "finished in time",
                      t->timeFoRace < 0 ? 0.0 : double(t->timeFoRace));
        result = b;
    } else if (auto* k = dynamic_cast<KnockoutManager*>(gm); k && k->playerKnockedOut()) {
        result = "knocked out, position " + std::to_string(gm->playerPosition);
    } else {
        result = "position " + std::to_string(gm->playerPosition) + "/" +
                 std::to_string(dynamic_cast<KnockoutManager*>(gm) ? 4 : cars);
    }
    const PlayerRunTimeData& run = PlayerRunTimeData::Instance();
    const int reward = run.levelScore + run.pos + 20 * run.takeDowns;
    char line[512];
    std::snprintf(line, sizeof line,
                  "race level %d: %s on %s: %s; time %s (%.1f s); laps %d/%d; reward %d (level %d + position %d)%s",
                  level_, type.c_str(), level ? level->sceneName.c_str() : "?", result.c_str(),
                  PlayerCanvas::ConvertToTime(gm->timeTillStart).c_str(), double(gm->timeTillStart), car->currentLap,
                  gm->lapsCount, reward, run.levelScore, run.pos,
                  DataHandler::Instance() && DataHandler::Instance()->FreeMode() ? " (free mode: not saved)" : "");
    line_ = line;
    (void)rd;
    done_ = true;
}

std::string RacePilot::ResultLine() const {
    if (done_) return line_;
    return "race level " + std::to_string(level_) + ": the race did not end" +
           (driving_ ? "" : " (no car on the grid)");
}

}  // namespace sp
