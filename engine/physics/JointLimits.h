#pragma once
// Angle range of a hinge, in degrees.
namespace sp {

struct JointLimits {
    float min = 0;
    float max = 0;
};

}  // namespace sp
