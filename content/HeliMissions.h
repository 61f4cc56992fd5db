#pragma once
// The world objects of the helicopter missions, by layout name (the catalogue record's
// "layout"): for the follow-the-copter missions, the AI copter with its controller at the
// start of its route and the route points ("ParcoursPos1"...) over the open world; every
// one carries HeliMissionVehicle, which puts the player into the helicopter for the run.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace sp {

class GameObject;

struct HeliRoute {
    std::string layout;
    Vector3 start;                // the AI copter's start, x/z (y: height above the ground)
    std::vector<Vector3> points;  // x/z and the height above the ground
    float arrive = 15;            // each point's arrival radius
};

class HeliMissions {
public:
    static const std::vector<HeliRoute>& Routes();
    // Registers every layout's prefab on the current runtime.
    static void Register();
    // The mission object of one layout (null for an unknown layout).
    static GameObject* BuildFollow(const std::string& layout);
};

}  // namespace sp
