#pragma once
// Lets the two bodies turn about one axis through the anchor, like a door hinge.
// The angle is measured from the pose the joint formed in, in degrees.
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/JointMotor.h"
#include "engine/physics/JointSpring.h"

namespace sp {

class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& l);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& m);
    // Spring towards spring.targetPosition (degrees); read every step.
    bool useSpring = false;
    JointSpring spring;

    float angle() const;     // degrees
    float velocity() const;  // degrees per second

private:
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
};

}  // namespace sp
