#pragma once
// One level of the race family: where it is played, how it is won, and which race
// controller runs it.
#include <string>

#include "engine/core/Prefab.h"

namespace sp {

struct LevelData {
    int level = 0;
    std::string chapterName;
    std::string levelNames;
    std::string levelDetails;
    std::string sceneName;
    int laps = 0;
    float levelTime = 0;  // seconds
    int driftAmount = 0;
    int enemyLevel = 0;  // not used
    int levelScore = 0;
    Prefab managerPrefab;
    bool hasTraffic = false;
};

}  // namespace sp
