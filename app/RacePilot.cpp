/*
 * Runs one race as a small state machine and turns its outcome into a line of text. Each Frame()
 * passes through up to three stages: a one-time choice of driver once a player car exists, input
 * for that driver while the race runs, and the report once the result panel shows. With a usable
 * centre line, RaceLine decides and drive() injects the result as player input; otherwise ShipAI
 * takes over. driving_ and done_ keep the first and last stages from repeating, while braking_ and
 * boostHeld_ remember which buttons are down so that letGo() can release them.
 */
#include "app/RacePilot.h"

#include <cmath>
#include <cstdio>

#include "content/race/RaceContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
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
#include "race/TrackMarshal.h"
#include "race/TrafficBarge.h"
#include "race/VehicleMovement.h"

namespace sp {

void RacePilot::Frame() {
    if (done_) return;
    // Counted before the manager and car checks, so a time-out still advances on a scene where no
    // race ever appears.
    elapsed += Time::deltaTime();
    GameManager* gm = GameManager::InstanceIfAny();
    if (!gm) return;
    Car* car = gm->playerCar.get();
    if (!car) return;
    if (!driving_) {
        TrackMarshal* marshal = Runtime::Current().FindObjectOfType<TrackMarshal>();
        // RaceLine::Decide returns neutral controls for fewer than 8 points, so a shorter line
        // would leave the car standing; the AI gets it instead.
        if (marshal && marshal->centreLine.size() >= 8) {
            road_ = std::make_unique<RaceLine>(marshal->centreLine);
            road_->huntDrifts = dynamic_cast<DriftManagers*>(gm) != nullptr;
        } else {
            ShipAI* ai = car->GetComponent<ShipAI>();
            if (!ai) ai = car->gameObject()->AddComponent<ShipAI>();
            ai->keepDriveForce = true;
            ai->wayPointGroup = gm->wayPointGroup;
        }
        driving_ = true;
    }
    PlayerCanvas* hud = PlayerCanvas::Instance();
    // gameover can come before the panel: driving stops at once, but the report waits for the
    // panel.
    const bool over = gm->gameover || (hud && hud->resultShown());
    if (road_ && !over) drive(car);
    if (!road_)
        if (PlayerInput* in = car->playerInput.get(); in && !in->isAI) in->EnableAI();
    if (!hud || !hud->resultShown()) return;
    // Must come before done_ is set, because later frames return at the top and would leave the
    // buttons held.
    letGo();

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
        // A clock that has run below zero is reported as 0.0 s left.
        std::snprintf(b, sizeof b, "%s, %.1f s left", t->timedOut() ? "out of time" : "finished in time",
                      t->timeFoRace < 0 ? 0.0 : double(t->timeFoRace));
        result = b;
    } else if (auto* k = dynamic_cast<KnockoutManager*>(gm); k && k->playerKnockedOut()) {
        result = "knocked out, position " + std::to_string(gm->playerPosition);
    } else {
        result = "position " + std::to_string(gm->playerPosition) + "/" +
                 std::to_string(dynamic_cast<KnockoutManager*>(gm) ? 4 : cars);
        // How close it was: the gap to the next car (the leader's lead, or the way to the leader).
        const int at = gm->playerPosition - 1;
        // Position 1 gives at 0 and compares with cars[1]; position 3 gives at 2 and compares with
        // cars[0]. In a one-car race other is 1, out of range, so no gap is printed.
        const int other = at == 0 ? 1 : 0;
        if (!dynamic_cast<KnockoutManager*>(gm) && other < cars && at < cars && gm->cars[size_t(other)]) {
            const float gap = std::fabs(car->myTotalDistance - gm->cars[size_t(other)]->myTotalDistance);
            char b[64];
            std::snprintf(b, sizeof b, at == 0 ? " (the next car %.0f m behind)" : " (%.0f m behind the leader)",
                          double(gap));
            result += b;
        }
    }
    const PlayerRunTimeData& run = PlayerRunTimeData::Instance();
    // The printed breakdown names the first two parts, so with 2 take-downs the total is 40 more
    // than their sum.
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

RacePilot::~RacePilot() { letGo(); }

// Axes are injected every frame, buttons on a change of state, with braking_ and boostHeld_
// holding what was last sent.
void RacePilot::drive(Car* car) {
    std::vector<Vector3> traffic;
    for (TrafficBarge* b : Runtime::Current().FindObjectsOfType<TrafficBarge>())
        traffic.push_back(b->transform()->position());
    const RaceControls c = road_->Decide(*car, traffic);
    Input::InjectAxis("Vertical", c.throttle);
    Input::InjectAxis("Horizontal", c.steer);
    if (c.brake != braking_) Input::InjectButton("Brake", c.brake);
    braking_ = c.brake;
    // The boost is a press: down this frame, up the next.
    const bool press = c.boost && !boostHeld_;
    if (press != boostHeld_) Input::InjectKey(KeyCode::LeftShift, press);
    if (press) ++boosts;
    boostHeld_ = press;
}

void RacePilot::letGo() {
    // Without road_ nothing was injected. The destructor also comes here, possibly after the
    // runtime has gone, when there is no input left to clear.
    if (!road_ || !Runtime::CurrentOrNull()) return;
    Input::ClearInjectedAxis("Vertical");
    Input::ClearInjectedAxis("Horizontal");
    if (braking_) Input::InjectButton("Brake", false);
    if (boostHeld_) Input::InjectKey(KeyCode::LeftShift, false);
    braking_ = boostHeld_ = false;
}

// Can be asked at any time; before the report it says how far the race got. driving_ is also false
// when no GameManager was found.
std::string RacePilot::ResultLine() const {
    if (done_) return line_;
    return "race level " + std::to_string(level_) + ": the race did not end" +
           (driving_ ? "" : " (no car on the grid)");
}

}  // namespace sp
