#pragma once
// A car the game can spawn: its roster id, the name shown to the player and the prefab
// that builds the drivable car. The prefab is filled in by the content layer.
#include <string>

#include "engine/core/Prefab.h"

namespace sp {

struct CarTemplate {
    int id = 0;
    std::string name;
    Prefab prefab;
};

}  // namespace sp
