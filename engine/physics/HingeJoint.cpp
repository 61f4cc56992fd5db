/*
 * Stores a hinge's limit and motor settings, and reads its live angle and speed from the Bullet
 * constraint, giving 0 while there is none.
 */
#include "engine/physics/HingeJoint.h"

#include <utility>

#include "engine/physics/BulletWorld.h"

namespace sp {

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    changed();
}
void HingeJoint::SetLimits(const JointLimits& l) {
    limits_ = l;
    // Reversed limits are swapped, so min 30 and max -10 are stored as -10 to 30.
    if (limits_.min > limits_.max) std::swap(limits_.min, limits_.max);
    changed();
}
void HingeJoint::SetUseMotor(bool on) { useMotor_ = on; }
void HingeJoint::SetMotor(const JointMotor& m) { motor_ = m; }

float HingeJoint::angle() const {
    const JointRec* jr = world() ? world()->impl().jointOf(this) : nullptr;
    if (!jr || !jr->constraint) return 0;
    auto* hc = static_cast<btHingeConstraint*>(jr->constraint.get());
    return float(hc->getHingeAngle()) * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    const JointRec* jr = world() ? world()->impl().jointOf(this) : nullptr;
    if (!jr || !jr->constraint) return 0;
    auto* hc = static_cast<btHingeConstraint*>(jr->constraint.get());
    // Bullet hinges turn about their frame's Z axis, column 2; body A's rotation brings it into
    // world space to match the angular velocities.
    btVector3 axis =
        hc->getRigidBodyA().getCenterOfMassTransform().getBasis() * hc->getAFrame().getBasis().getColumn(2);
    btVector3 rel = hc->getRigidBodyB().getAngularVelocity() - hc->getRigidBodyA().getAngularVelocity();
    return float(rel.dot(axis)) * Mathf::Rad2Deg;
}

}  // namespace sp
