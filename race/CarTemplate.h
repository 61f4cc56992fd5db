#pragma once
// A car the game can spawn: its roster id, the name shown to the player and the prefabs
// that build it: the patrol car of the open world and the hover car of the races (one
// roster entry, one body for each family of play). Filled in by the content layer.
#include <string>

#include "engine/core/Prefab.h"

namespace sp {

struct CarTemplate {
    int id = 0;
    std::string name;
    Prefab prefab;
    Prefab racePrefab;  // the hover car raced in the race levels
};

}  // namespace sp
