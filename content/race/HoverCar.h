#pragma once
// The hover cars of the race levels, as prefabs: the ten player cars (one per roster
// entry, in the roster's order) and the opponents. A hover car is a rigid body with the
// race car parts (Car, VehicleMovement, PlayerInput, effects) and a low-poly body:
// hull, nose, cockpit, fins, engine with its boost flame, back lights and four hover pods.
#include <string>

#include "engine/core/Prefab.h"
#include "engine/math/Color.h"

namespace sp {

struct HoverCarStyle {
    std::string name = "HoverCar";
    Color body{0.85f, 0.2f, 0.15f, 1};
    Color trim{0.95f, 0.95f, 0.97f, 1};
    float length = 4.2f;
    float width = 2.1f;
    float finHeight = 0.5f;
    bool opponent = false;
};

class HoverCar {
public:
    // Player car `index` 0..9 of the roster.
    static Prefab PlayerPrefab(int index);
    // Opponent `index` (0..3 and up; colours cycle).
    static Prefab OpponentPrefab(int index);
    static constexpr int OpponentCount = 4;
    static const char* OpponentName(int index);
    static Prefab Make(const HoverCarStyle& style);
};

}  // namespace sp
