#pragma once
// The flight demos' airfield: a headless runtime's options from the command line, flat
// ground of the given size centred on the origin (layer 9, "Terrain", as the open world's
// ground) and a 14 m pad whose surface is at `pad`.
#include "app/Options.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"

namespace sp {

class GameObject;

RuntimeOptions FlightDemoOptions(const Options& o);
// Also switches the game into free flight (driving step, no mission).
void BuildFlightDemoField(float size, const Vector3& pad);
// A box collider on its own object (the pad, a wall to fly into).
GameObject* FlightDemoBox(const char* name, int layer, const Vector3& at, const Vector3& size);

}  // namespace sp
