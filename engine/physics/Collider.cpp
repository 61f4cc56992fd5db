/*
 * Connects a collider component to the physics world. OnEnable looks up the world and registers
 * the collider with it; while a record is held, setters report their changes there and queries are
 * answered by it. Without a record, setters only store the value and queries use simple fallbacks.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

Collider::~Collider() {
    // Normally gone already (OnDisable); this covers a collider freed while still registered.
    // Quietly: the object is half torn down, so no Exit callbacks go out about it.
    if (rec_ && world_) world_->impl().removeCollider(this, false);
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Get(runtime());
    world_->impl().addCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->impl().removeCollider(this);
}

void Collider::SetIsTrigger(bool on) {
    // Setting the same value again must not disturb the registered collider.
    if (on == isTrigger_) return;
    isTrigger_ = on;
    if (rec_ && world_) world_->impl().colliderChanged(this);
}

void Collider::SetMaterial(const PhysicMaterial& m) {
    material_ = m;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (rec_ && world_) world_->impl().colliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (rec_ && world_) return world_->impl().attachedBody(this);
    // The search starts at the collider's own object, so the nearest Rigidbody upwards wins.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (rec_ && world_) return world_->impl().colliderBounds(this);
    // With no record there is no shape to measure, so the box has zero size.
    return Bounds(transform()->position(), Vector3::zero());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!rec_ || !world_) return false;
    return world_->impl().colliderRaycast(this, ray.origin, ray.direction, maxDistance, &hit);
}

}  // namespace sp
