#pragma once
// A body moved by the physics world. Its colliders are the ones on its object and on
// child objects that have no rigid body of their own; together they make one body.
//
// Units are metres, kilograms and seconds. Linear and angular drag damp the velocities
// once per fixed step: v *= 1 / (1 + drag * dt).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sp {

class PhysicsWorld;

enum class ForceMode {
    Force,           // N, mass taken into account, over the next step
    Acceleration,    // m/s^2, mass ignored, over the next step
    Impulse,         // N s, mass taken into account, at once
    VelocityChange,  // m/s, mass ignored, at once
};

// Bit flags, combinable with |.
enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

class Rigidbody final : public Component {
public:
    bool wantsFrameCallbacks() const override { return false; }  // driven by the physics module
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);  // values below 1e-4 are raised to 1e-4 (a body needs some mass)
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // A kinematic body is moved by the game (MovePosition, or its transform), pushes dynamic
    // bodies and is not pushed back. Switching keeps the current pose.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radPerSec);

    // Centre of mass in the object's local space. Computed from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal inertia (kg m^2) about the centre of mass; computed from the colliders until set.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& diag);
    void ResetInertiaTensor();

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const Vector3& w);
    // World velocity of a point fixed to the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    // Pose of the body (its object's transform). Setting it teleports the body.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Moves a kinematic body there during the next step, so it sweeps and pushes what is in
    // the way; a dynamic body is placed there at the next step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localF, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& t, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localT, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    // Push away from `position`, fading to nothing at `radius`; upwardsModifier lifts the
    // apparent centre of the blast below the body (metres).
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;
    void changed(uint32_t what);
    void addVelocityChange(const Vector3& dv, const Vector3& dw);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraintsNone;
    float maxAngularVelocity_ = 50;
    bool comSet_ = false;
    Vector3 com_;
    bool inertiaSet_ = false;
    Vector3 inertia_ = Vector3::one();

    // State kept here while the body is not in a world (before OnEnable, or disabled).
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Accumulated over the coming step, world frame.
    Vector3 force_;
    Vector3 torque_;
    bool hasMoveTarget_ = false;
    Vector3 movePosition_;
    bool hasMoveRotation_ = false;
    Quaternion moveRotation_;

    PhysicsWorld* world_ = nullptr;
    void* rec_ = nullptr;
};

}  // namespace sp
