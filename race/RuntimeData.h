#pragma once
// The read-only data asset of the car roster and the race levels, loaded from the
// resource "runtime_data". The content layer builds it (with the real car prefabs) and
// registers it; nothing in it is saved.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "race/CarTemplate.h"
#include "race/LevelData.h"
#include "race/Reward.h"

namespace sp {

class RuntimeData {
public:
    static constexpr const char* ResourceName = "runtime_data";
    static constexpr int PlayerCarCount = 10;

    std::vector<CarTemplate> playerCars;  // same order as the saved roster
    std::vector<CarTemplate> enemyCars;
    std::vector<LevelData> levels;  // the last entry is the free-mode level
    Prefab leaderboardPrefab;
    std::vector<std::string> titles;         // player titles by experience level
    std::vector<Prefab> allManagerPrefabs;   // circuit race, knockout, time trial, drift
    std::vector<std::string> gameplayMusic;  // clip resource names: one is picked for a race
    std::vector<std::string> garageMusics;
    std::deque<Reward> rewardQueue;  // rewards the menu has still to show; not stored

    // The shared instance; null (with a log line) when the project has none.
    static std::shared_ptr<RuntimeData> Instance();

    // The game's ten player cars, ids 0..9 and names "Car1".."Car10", with the prefab
    // each one gets from `prefabFor(index)` (an empty prefab when none is given).
    static std::shared_ptr<RuntimeData> CreateDefault(const std::function<Prefab(int index)>& prefabFor = {});
    // Makes `data` the current runtime's resource "runtime_data".
    static void Register(std::shared_ptr<RuntimeData> data);
};

}  // namespace sp
