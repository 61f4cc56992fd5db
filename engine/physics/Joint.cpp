/*
 * Keeps a joint's settings and registers it with the physics world of its runtime while enabled.
 * Setters store the value first and then call changed(), which passes it on once OnEnable has set
 * world_.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

Joint::~Joint() {
    if (world_) world_->impl().removeJoint(this);
}

void Joint::OnEnable() {
    world_ = &PhysicsWorld::Get(runtime());
    world_->impl().addJoint(this);
}

void Joint::OnDisable() {
    if (world_) world_->impl().removeJoint(this);
}

void Joint::changed() {
    if (world_) world_->impl().jointChanged(this);
}

Rigidbody* Joint::connectedBody() const { return connectedBody_.get(); }

void Joint::SetConnectedBody(Rigidbody* rb) {
    connectedBody_ = rb;
    changed();
}
void Joint::SetAnchor(const Vector3& p) {
    anchor_ = p;
    changed();
}
void Joint::SetAxis(const Vector3& a) {
    // A length of 1e-6 or less, or NaN, falls back to X, as it gives no usable direction.
    axis_ = a.sqrMagnitude() > 1e-12f ? a : Vector3::right();
    changed();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    changed();
}
void Joint::SetConnectedAnchor(const Vector3& p) {
    connectedAnchor_ = p;
    changed();
}
void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    changed();
}
void Joint::SetBreakForce(float n) {
    // NaN becomes infinity, a limit no force exceeds.
    breakForce_ = std::isnan(n) ? std::numeric_limits<float>::infinity() : n;
    changed();
}

}  // namespace sp
