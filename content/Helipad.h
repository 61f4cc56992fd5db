#pragma once
// The open world's helipad: a marked pad at the airfield with the player's helicopter
// parked on it, the switch that takes the player from the car into the helicopter and
// back (F), the helicopter's HUD and touch sticks, and its spot on the minimap.
//   "Helipad"         the pad (layer 9) with VehicleSwitch
//   "Helicopter"      the helicopter prefab, parked, engine off
//   "HeliHud"         the helicopter's read-outs and sticks, shown while flying
// SKIDPATROL_HELI_TOUR=1 lets the helicopter bot take the car's player on a tour: into
// the helicopter, a flight over the city, a landing back on the pad, and into the car.
#include "engine/math/Vector3.h"

namespace sp {

class GameObject;
struct WorldData;

class Helipad {
public:
    // On the airfield's flat ground, by the end of the Airfield Road.
    static constexpr float X = 770, Z = -290;
    static constexpr float Size = 18;
    static constexpr float Thickness = 0.4f;

    // Builds the pad, the helicopter and the switch into the current scene; the pad's
    // surface is placed on the world's ground there.
    static GameObject* Build(const WorldData& world);
    // The pad's surface point, where a helicopter lands.
    static Vector3 Surface(const WorldData& world);
    // A marked pad (layer 9) of `size` whose top is at `top`, its box reaching into the
    // ground below; the light copter's pad is one too.
    static GameObject* BuildPad(const char* name, const Vector3& top, float size);
};

}  // namespace sp
