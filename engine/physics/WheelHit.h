#pragma once
// Where a wheel touches the ground and how its tyre is slipping there.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Collider;

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;   // rolling direction on the ground (steer included)
    Vector3 sidewaysDir;  // right of forwardDir on the ground
    float force = 0;      // suspension force pushing the car up (N)
    // Longitudinal slip ratio: positive while braking (the tyre turns slower than the
    // road), negative while spinning under power.
    float forwardSlip = 0;
    // Lateral slip angle in radians: positive when the contact slides to the right.
    float sidewaysSlip = 0;
    Ref<Collider> collider;
};

}  // namespace sp
