#pragma once
// A constraint between the Rigidbody on this object and `connectedBody` (or a fixed
// point in the world when it is null). Anchors are in each object's local space.
// Joints may be added, removed and re-connected while the game runs.
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace sp {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    bool wantsFrameCallbacks() const override { return false; }  // driven by the physics module
    ~Joint() override;

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* rb);
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& localPoint);
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& localAxis);  // zero is taken as X
    // When on, connectedAnchor is worked out from the anchor's position when the joint forms.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // In the connected body's local space, or in world space without a connected body.
    const Vector3& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& p);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    // A joint that has to push harder than this breaks and removes itself.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float n);
    bool broken() const { return broken_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void changed();
    PhysicsWorld* world() const { return world_; }

private:
    friend class BulletWorld;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    bool autoConfigure_ = true;
    Vector3 connectedAnchor_;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    bool broken_ = false;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace sp
