/*
 * Runs a race from the grid to the result panel. Start finds the scene's parts, puts the player's
 * car on the grid, sorts the cars into player and opponents and switches the traffic. CountDown
 * then lets the cars go after a delay and sets the flag that moves Update from waiting to timing
 * the race and feeding the HUD. The finish code relies on the order RankCars leaves in the car
 * list, and it writes the result to the shared run data before the HUD shows it. A win also marks
 * the level in the save and may unlock a chapter and a car.
 */
#include "race/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "platform/camera/FollowCameraRig.h"
#include "race/Car.h"
#include "race/DataHandler.h"
#include "race/LevelData.h"
#include "race/NotificationManager_1.h"
#include "race/PlayerCanvas.h"
#include "race/PlayerInput.h"
#include "race/PlayerRunTimeData.h"
#include "race/RuntimeData.h"
#include "race/ShipAI.h"
#include "race/StartPoints.h"
#include "race/VehicleMovement.h"
#include "race/WaypointGroup.h"

namespace sp {

// The cached reference serves until its object is gone or being destroyed, then the runtime is
// searched. A failed search caches null, so the next call searches again.
GameManager* GameManager::InstanceIfAny() {
    GameManager* g = instance_.get();
    if (g && !g->isDestroying()) return g;
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    g = rt->FindObjectOfType<GameManager>();
    instance_ = g;
    return g;
}

// Logs an error when there is none; code that can do without a manager calls InstanceIfAny
// instead.
GameManager* GameManager::Instance() {
    GameManager* g = InstanceIfAny();
    if (!g) Debug::LogError("There is no GameManager in the scene active right now");
    return g;
}

// The first live manager keeps the place; a second one does not displace it.
void GameManager::Awake() {
    if (!instance_ || instance_.get()->isDestroying()) instance_ = this;
}

// Clears the reference only if it is this object, so a late destroy does not drop a successor.
void GameManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

// The result points into the runtime data's level list, so don't hold it across a change to that
// list. Callers must handle null.
const LevelData* GameManager::SelectedLevel() {
    auto rd = RuntimeData::Instance();
    DataHandler* dh = DataHandler::Instance();
    if (!rd || !dh) return nullptr;
    int i = dh->selectedLevelIndex;
    if (i < 0 || i >= int(rd->levels.size())) {
        Debug::LogError("GameManager: no level " + std::to_string(i) + " in the runtime data");
        return nullptr;
    }
    return &rd->levels[size_t(i)];
}

Car* GameManager::player() const { return playerCar.get(); }

void GameManager::Start() { baseStart(); }

// Fills only references that are still empty, so parts assigned earlier win. The current camera
// comes last because it falls back to the virtual camera looked up just before.
void GameManager::findSceneParts() {
    if (!wayPointGroup)
        if (GameObject* g = GameObject::Find("WaypointGroup")) wayPointGroup = g->GetComponent<WaypointGroup>();
    if (!startPoints) startPoints = runtime().FindObjectOfType<StartPoints>();
    if (!virtualCamera) virtualCamera = runtime().FindObjectOfType<FollowCameraRig>();
    if (!currentCamera) currentCamera = virtualCamera;
}

void GameManager::baseStart() {
    // Must come before StartPlayerCar, which needs the grid and the camera found here.
    findSceneParts();
    StartPlayerCar();
    gameover = false;
    // Both are rebuilt from the car list: the first player-type car becomes the player,
    // target-type cars become opponents, and other types are in neither.
    playerCar = nullptr;
    enemyCars.clear();
    for (const Ref<Car>& c : cars) {
        Car* car = c.get();
        if (!car) continue;
        if (car->CarType == Car::type::player && !playerCar) playerCar = car;
        if (car->CarType == Car::type::target) enemyCars.push_back(car);
    }
    InvokeRepeating("CheckForDestroyedCars", 2, 2, &GameManager::CheckForDestroyedCars);
    if (auto rd = RuntimeData::Instance()) rd->rewardQueue.clear();
    // The laps come from this controller's own template (1 unless the level designer set more).
    SetupTraffic();
}

void GameManager::StartPlayerCar() {
    auto rd = RuntimeData::Instance();
    DataHandler* dh = DataHandler::Instance();
    StartPoints* sp = startPoints.get();
    if (!rd || !dh || !sp || sp->points.empty()) {
        Debug::LogError("GameManager: the player's car cannot be placed (runtime data, save or grid missing)");
        return;
    }
    int index = dh->selectedCarIndex;
    // With 5 cars, index 7 or -1 becomes 0. An empty list also ends up at 0 and is caught by the
    // next check.
    if (index < 0 || index >= int(rd->playerCars.size())) {
        Debug::LogWarning("GameManager: no car " + std::to_string(index) + ", the first one races");
        index = 0;
    }
    if (rd->playerCars.empty() || !rd->playerCars[size_t(index)].racePrefab) {
        Debug::LogError("GameManager: the selected car has no hover-car template");
        return;
    }
    // The player starts from the last grid place; the check for an empty grid above makes back()
    // valid.
    const StartPlacement& at = sp->points.back();
    GameObject* car = runtime().Instantiate(rd->playerCars[size_t(index)].racePrefab, at.position, at.rotation);
    if (!car) return;
    if (FollowCameraRig* cam = virtualCamera.get()) {
        cam->SetFollow(car->transform());
        cam->SetLookAt(car->transform());
    }
    if (VehicleMovement* m = car->GetComponent<VehicleMovement>()) {
        // The save can hold fewer cars than the runtime data; a car without a record keeps its
        // template's tuning.
        if (index < int(dh->data.carData.size())) {
            const CarData& saved = dh->data.carData[size_t(index)];
            m->driveForce = saved.carAccel;
            m->terminalVelocity = saved.carSpeed;
            m->turnAmount = saved.handelling;
            m->maxNos = saved.nos;
        }
    }
}

// Returns null after logging when an index or the scene data is unusable. The last grid place is
// accepted too, although StartPlayerCar puts the player there, so choosing a free one is up to the
// caller.
GameObject* GameManager::SpawnEnemy(int templateIndex, int gridIndex) {
    auto rd = RuntimeData::Instance();
    StartPoints* sp = startPoints.get();
    if (!rd || !sp) {
        Debug::LogError("GameManager: no grid or runtime data for the opponents");
        return nullptr;
    }
    if (templateIndex < 0 || templateIndex >= int(rd->enemyCars.size()) ||
        !rd->enemyCars[size_t(templateIndex)].racePrefab) {
        Debug::LogError("GameManager: no opponent template " + std::to_string(templateIndex));
        return nullptr;
    }
    if (gridIndex < 0 || gridIndex >= int(sp->points.size())) {
        Debug::LogError("GameManager: no grid place " + std::to_string(gridIndex) + " for an opponent");
        return nullptr;
    }
    const StartPlacement& at = sp->points[size_t(gridIndex)];
    GameObject* car = runtime().Instantiate(rd->enemyCars[size_t(templateIndex)].racePrefab, at.position, at.rotation);
    if (car)
        if (ShipAI* ai = car->GetComponent<ShipAI>()) ai->wayPointGroup = wayPointGroup;
    return car;
}

void GameManager::SetupTraffic() {
    const LevelData* level = SelectedLevel();
    if (!level) return;
    // Inactive objects are not found by name, so look through every object.
    for (GameObject* g : runtime().objects())
        if (g && !g->isDestroying() && g->name == "Traffic" && !g->transform()->parent()) {
            // Only the first parentless match is switched, and the loop ends at once, so it never
            // walks on through the object list after SetActive.
            g->SetActive(level->hasTraffic);
            break;
        }
}

void GameManager::CountDown() { StartCoroutine(countDownRoutine()); }

Coroutine GameManager::countDownRoutine() {
    co_await WaitForSeconds{kStartDelay};
    // Walks a copy, so the loop stays valid even if enabling a car changes the list.
    for (const Ref<Car>& c : std::vector<Ref<Car>>(cars))
        if (Car* car = c.get()) car->EnableCar();
    // Set after the cars are enabled; from here Update runs the race clock instead of the grid
    // wait.
    gameStart = true;
}

void GameManager::CheckForDestroyedCars() {
    for (const Ref<Car>& c : std::vector<Ref<Car>>(enemyCars))
        if (Car* car = c.get(); car && car->destroyed) car->ResetCar();
}

void GameManager::Update() {
    if (!gameStart) {
        gridTime += Time::deltaTime();
        // The camera flies round the grid, then settles behind the player's car for the
        // last seconds of the wait.
        if (FollowCameraRig* cam = virtualCamera.get(); cam && cam->orbit && gridTime > kStartDelay - 6) {
            // Clearing orbit makes the condition false next frame, so Snap runs once per orbit.
            cam->orbit = false;
            cam->Snap();
        }
        return;
    }
    // Counts up from the start of the race. It advances before the HUD check, so the finishing
    // time is right even without a HUD.
    timeTillStart += Time::deltaTime();
    PlayerCanvas* hud = PlayerCanvas::Instance();
    if (!hud) return;
    if (Car* p = player()) {
        if (VehicleMovement* m = p->movement.get()) {
            hud->UpdateBoostSlider(m->nosAmount);
            hud->ShowTimeTillStart(timeTillStart);
            hud->ShowDrift(m->drifting, float(Mathf::RoundToInt(m->driftAmount)));
        }
    }
}

void GameManager::RankCars() {
    // Empty references must go first, because the comparison and the loop below dereference each
    // entry.
    cars.erase(std::remove_if(cars.begin(), cars.end(), [](const Ref<Car>& c) { return !c; }), cars.end());
    std::vector<Ref<Car>> sorted = cars;
    // Farthest first. The stable sort leaves cars with equal distance in their previous order, so
    // tied places don't flicker between calls.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Ref<Car>& a, const Ref<Car>& b) {
        return a.get()->myTotalDistance > b.get()->myTotalDistance;
    });
    cars = std::move(sorted);
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].get()->CarType == Car::type::player) {
            // Places count from 1: index 0 is first. Without a player car in the list the old
            // place stays.
            playerPosition = int(i) + 1;
            break;
        }
}

void GameManager::DisableAllCars() {
    for (const Ref<Car>& c : std::vector<Ref<Car>>(cars))
        if (Car* car = c.get()) car->DisableCar();
}

void GameManager::GivePlayerAI(bool keepDriving, int targetWaypoint) {
    Car* p = player();
    if (!p) return;
    ShipAI* ai = p->GetComponent<ShipAI>();
    // An existing driver component is reused, so repeated calls don't stack several on one car.
    if (!ai) ai = p->gameObject()->AddComponent<ShipAI>();
    ai->wayPointGroup = wayPointGroup;
    // A negative waypoint means the driver keeps the one it has.
    if (targetWaypoint >= 0) ai->currentWaypoint = targetWaypoint;
    if (keepDriving) {
        if (PlayerInput* in = p->playerInput.get()) in->EnableAI();
        p->EnableCar();
    } else {
        p->DisableCar();
    }
}

void GameManager::EndRace() {
    PlayerCanvas* hud = PlayerCanvas::Instance();
    if (!hud) return;
    DataHandler* dh = DataHandler::Instance();
    // Without a save handler the race counts as a normal one and gets the end-of-level panel.
    GameObject* panel = (dh && dh->FreeMode()) ? hud->DetailPanel.get() : hud->endLevelPanel.get();
    hud->OpenPanel(panel);
}

void GameManager::showLostResult() {
    PlayerRunTimeData& run = PlayerRunTimeData::Instance();
    // A lost race pays nothing for place or level, so both are zeroed before the HUD reads them;
    // takedowns are kept.
    run.pos = 0;
    run.levelScore = 0;
    GameManager::EndRace();  // the result panel
    if (PlayerCanvas* hud = PlayerCanvas::Instance()) {
        hud->ShowEndRaceDetail(timeTillStart, playerPosition, float(run.levelScore), float(run.takeDowns),
                               float(run.pos));
    }
}

void GameManager::UpdateLevel() {
    DataHandler* dh = DataHandler::Instance();
    if (!dh || dh->FreeMode()) return;
    auto& chapters = dh->data.chapters;
    const int n = int(chapters.size());
    const int c = dh->selectedChapterIndex;
    if (c < 0 || c >= n) {
        Debug::LogError("GameManager: no chapter " + std::to_string(c) + " in the save");
        return;
    }
    auto& slots = chapters[size_t(c)].completeLevels;
    const int slot = dh->selectedChapterLevel;
    // Set to 1 rather than counted up, so winning the same level again does not raise the sum.
    if (slot >= 0 && slot < int(slots.size())) slots[size_t(slot)] = 1;
    int sum = 0;
    for (int v : slots) sum += v;
    // Slots of 1, 1, 0 give 2 and unlock nothing; the third win makes 3.
    if (sum == 3) {
        UnlockNewCar();
        // Wraps round: with 4 chapters, finishing index 3 gives (3 + 1) % 4 = 0.
        const int k = (c + 1) % n;
        chapters[size_t(k)].unlocked = true;
        if (auto rd = RuntimeData::Instance()) rd->rewardQueue.push_back({"ChapterReward", "New Chapter Unlocked"});
    }
    // Comes after all the changes above, so one save carries the level mark and both unlocks.
    dh->Save();
    dh->Load();
}

// Changes the data in memory only; UpdateLevel saves it afterwards. The car's index is that of the
// next chapter.
void GameManager::UnlockNewCar() {
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    const int n = int(dh->data.chapters.size());
    if (n == 0) return;
    const int k = (dh->selectedChapterIndex + 1) % n;
    // In C++ the remainder of a negative number is negative or zero, so k needs the lower bound as
    // well.
    if (k >= 0 && k < int(dh->data.carData.size())) dh->data.carData[size_t(k)].unlocked = true;
    if (auto rd = RuntimeData::Instance()) rd->rewardQueue.push_back({"CarReward", "New Car Unlocked"});
}

void GameManager::PuaseGame() {
    pause = !pause;
    if (pause) Time::SetTimeScale(0.1f);
    // Uses the scale just set: 0.1 * 0.02 gives a step of 0.002, which keeps the number of physics
    // steps per real second.
    Time::SetFixedDeltaTime(Time::timeScale() * 0.02f);
}

void GameManager::ChangeVirtualCameraState(int index) {
    if (FollowCameraRig* cam = virtualCamera.get()) cam->SetPriority(index);
}

// Expects a call per frame, since it adds the frame time to both timers.
void GameManager::HandlePerfectRun() {
    const float dt = Time::deltaTime();
    perfectTimer += dt;
    NotificationManager_1* notes = nullptr;
    if (perfectTimer > 20) {
        perfectTimer = 0;
        if ((notes = NotificationManager_1::Instance())) notes->SmallNotifNormal("Perfect Run");
    }
    // The front car leads only as of the last RankCars call.
    Car* leader = cars.empty() ? nullptr : cars.front().get();
    if (leader && leader->CarType == Car::type::player) {
        postisionTimer += dt;
        if (postisionTimer > 10) {
            postisionTimer = 0;
            if ((notes = NotificationManager_1::Instance())) notes->SmallNotifNormal("Position Holder");
        }
    } else {
        // Losing the lead restarts the 10 seconds, so the time must be held without a break.
        postisionTimer = 0;
    }
}

// The race is over for the player: the position's and the level's rewards.
PlayerRunTimeData& GameManager::scoreTheResult() {
    Debug::Log("Position is " + std::to_string(playerPosition));
    gameover = true;
    PlayerRunTimeData& run = PlayerRunTimeData::Instance();
    if (playerPosition == 1) {
        run.pos = 1200;
        // Only a win reaches the save; in free mode UpdateLevel returns without changing anything.
        UpdateLevel();
    } else {
        run.pos = 200;
    }
    const LevelData* level = SelectedLevel();
    run.levelScore = level ? level->levelScore : 0;
    return run;
}

void GameManager::finishAtTheLine() {
    GameManager::EndRace();
    DisableAllCars();
    // Must run before the HUD call, which shows the scores set here.
    PlayerRunTimeData& run = scoreTheResult();
    if (PlayerCanvas* hud = PlayerCanvas::Instance())
        hud->ShowEndRaceDetail(timeTillStart, playerPosition, float(run.levelScore), float(run.takeDowns),
                               float(run.pos));
    // Must follow DisableAllCars, since it enables the player's car again so that it drives on by
    // itself behind the panel.
    GivePlayerAI(true);
}

}  // namespace sp
