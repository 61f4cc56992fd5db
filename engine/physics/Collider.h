#pragma once
// The base of every collider. A collider on an object with a Rigidbody (or below one, with
// no Rigidbody in between) moves with that body; any other collider is static. A trigger
// collider reports overlaps (OnTriggerEnter/Stay/Exit) instead of blocking.
//
// Events go to the collider's object and, when different, to its rigid body's object.
// A collider keeps its own object's layer and tag even inside a compound body; the layer
// is read every step, so changing GameObject::layer takes effect at the next step.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

namespace sp {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Terrain, Wheel };

class Collider : public Component {
public:
    bool wantsFrameCallbacks() const override { return false; }  // driven by the physics module
    ~Collider() override;

    virtual ColliderShape shapeKind() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& m);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as the physics world last saw it.
    Bounds bounds() const;
    // Casts against this collider only (triggers included).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when their shape parameters change.
    void shapeChanged();

private:
    friend class BulletWorld;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    PhysicsWorld* world_ = nullptr;
    void* rec_ = nullptr;
};

}  // namespace sp
