/*
 * Picks the start-up car and places it in the world: it checks the start positions, the runtime
 * data and the template in turn, returns null at the first one that fails, then instantiates the
 * prefab and publishes its manager through Config::MyPlayer.
 */
#include "content/PlayerSpawn.h"

#include <string>

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "race/DataHandler.h"
#include "race/RuntimeData.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

GameObject* PlayerSpawn::SpawnPlayer(const std::vector<Transform*>& spots) {
    if (spots.empty()) return nullptr;
    auto rd = RuntimeData::Instance();
    if (!rd) return nullptr;  // RuntimeData logged why
    if (rd->playerCars.empty()) {
        Debug::LogError("StartUp: the runtime data holds no player car");
        return nullptr;
    }
    int index = DataHandler::GetOrCreate()->selectedCarIndex;
    // An index outside the roster falls back to car 0 rather than failing; the empty roster was
    // ruled out above, so entry 0 exists.
    if (index < 0 || index >= int(rd->playerCars.size())) {
        Debug::LogWarning("StartUp: selected car " + std::to_string(index) + " does not exist, using car 0");
        index = 0;
    }
    const Prefab& prefab = rd->playerCars[size_t(index)].prefab;
    if (!prefab) {
        Debug::LogError("StartUp: player car template " + std::to_string(index) + " has no prefab");
        return nullptr;
    }

    // The count serves as an exclusive upper bound: three spots draw index 0, 1 or 2.
    Transform* spot = spots[size_t(Random::Range(0, int(spots.size())))];
    GameObject* car = Instantiate(prefab, spot->position(), spot->rotation());
    if (!car) {
        Debug::LogError("StartUp: the player car prefab built nothing");
        return nullptr;
    }
    car->name = "Player";
    // Without the component this becomes null, yet the car is still returned.
    Config::MyPlayer = car->GetComponent<MyPlayerManager>();
    if (!Config::MyPlayer) Debug::LogWarning("StartUp: the player car has no MyPlayerManager");
    return car;
}

}  // namespace sp
