#pragma once
// The route of a race track: its points in driving order (the AI's route) and the sphere
// triggers that count the cars' waypoints and laps, children of this object named by
// their index and facing the next point.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Collider;

class WaypointGroup : public Component {
public:
    std::vector<Vector3> waypointList;
    std::vector<Ref<Collider>> waypointCols;
    float radius = 12;
    // 0: sphere triggers of `radius`. Above 0: gates across the road instead, 2 x radius
    // wide, 16 m high and this deep; a car is inside one only while it passes, which keeps
    // the physics world's trigger pairs few (a race runs much faster).
    float gateDepth = 0;

    // Level preparation: removes every child, then makes one trigger "waypointCol" per
    // route point, on the waypoint layer and tag, named by its index, facing the next point
    // (the last faces the first); gates when gateDepth is set.
    void AddWaypointColliders();
};

}  // namespace sp
