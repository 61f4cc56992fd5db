#pragma once
// A spring with damping, used by wheel suspension and hinge springs.
namespace sp {

struct JointSpring {
    float spring = 0;  // N/m (or N m/rad for hinges)
    float damper = 0;  // N s/m (or N m s/rad)
    // Rest point: for a wheel the fraction of travel compressed at rest (0 fully extended,
    // 1 fully compressed); for a hinge the target angle in degrees.
    float targetPosition = 0;
};

}  // namespace sp
