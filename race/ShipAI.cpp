/*
 * Steers an AI car along its waypoint group: each Tick aims near the current waypoint, moves the
 * index on when close, and leaves throttle, steering and brake in v, h and brake for the caller to
 * read.
 */
#include "race/ShipAI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "race/VehicleMovement.h"
#include "race/WaypointGroup.h"

namespace sp {

void ShipAI::Start() {
    if (!movement) movement = GetComponent<VehicleMovement>();
    if (VehicleMovement* m = movement.get(); m && !keepDriveForce) m->driveForce += float(Random::Range(-10, 10));
    currentWaypoint = 1;
}

void ShipAI::Tick(float /*delta*/) {
    WaypointGroup* g = wayPointGroup.get();
    const int n = g ? int(g->waypointList.size()) : 0;
    if (n == 0) {
        v = 0;
        h = 0;
        brake = true;
        return;
    }
    // Brings an outside index, negative ones too, into range: with n = 10, -1 becomes 9 and 12
    // becomes 2.
    if (currentWaypoint < 0 || currentWaypoint >= n) currentWaypoint = ((currentWaypoint % n) + n) % n;
    Vector3 target = g->waypointList[size_t(currentWaypoint)] + Vector3(float(Random::Range(-10, 10)), 0, 0);
    Transform* t = transform();
    if (Vector3::Distance(t->position(), target) <= 25) currentWaypoint = (currentWaypoint + 3) % n;
    Vector3 local = t->InverseTransformDirection(target - t->position());
    float len = local.magnitude();
    local = len < 0.00001f ? Vector3::zero() : local / len;
    // The direction has unit length, so v is the cosine of the angle and turns negative for a
    // target behind.
    v = local.z;
    h = std::atan2(local.x, local.z);
    brake = std::fabs(h) > 0.4f;
}

}  // namespace sp
