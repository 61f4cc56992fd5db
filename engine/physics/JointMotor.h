#pragma once
// A hinge motor: drives the hinge towards targetVelocity (degrees per second) with at most force (N m).
namespace sp {

struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
    bool freeSpin = false;  // only accelerates, never brakes
};

}  // namespace sp
