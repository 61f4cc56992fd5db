#pragma once
// The light copter's helipad, on the airfield's north side by the Cross Road: a marked pad
// with the light copter parked on it, its own switch (the same F key boards and leaves),
// its HUD and touch sticks, its spot on the minimap (orange), and a small propeller plane
// parked beside it with its propeller idling.
//   "LightHelipad"     the pad (layer 9) with VehicleSwitch (copter set)
//   "LightCopter"      the light copter, parked, rotors still
//   "LightCopterHud"   its read-outs and sticks, shown while flying it
//   "AirfieldPlane"    the parked plane; its "Propeller" turns about its own z axis
#include "engine/math/Vector3.h"

namespace sp {

class GameObject;
struct WorldData;

class LightHelipad {
public:
    static constexpr float X = 680, Z = 15;
    static constexpr float Size = 16;

    static GameObject* Build(const WorldData& world);
    static Vector3 Surface(const WorldData& world);
    // The parked plane (a prop with a collider on the obstacle layer).
    static GameObject* BuildPlane(const Vector3& at, float yaw);
};

}  // namespace sp
