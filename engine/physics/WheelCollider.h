#pragma once
// A wheel: a ray-cast suspension with a tyre, attached to the rigid body above it. It has
// no solid shape of its own; each fixed step the world casts a ray from `center` straight
// down the body's up axis over suspensionDistance + radius, pushes the body up with the
// spring and damper, and applies the tyre's forward and sideways forces at the contact.
//
// Inputs (motorTorque, brakeTorque, steerAngle) and tuning are plain fields read at every
// step; the results are read through the methods below.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace sp {

class WheelCollider final : public Collider {
public:
    WheelCollider();
    ColliderShape shapeKind() const override { return ColliderShape::Wheel; }

    // --- tuning ---
    Vector3 center;  // top of the suspension travel, in the object's local space
    float radius = 0.35f;
    float mass = 20;                 // of the wheel, sets its spin inertia (0.5 m r^2)
    float wheelDampingRate = 0.25f;  // N m s/rad that slows a free-spinning wheel
    float suspensionDistance = 0.3f;
    // Tyre forces act this far above the contact point, along the suspension (less body roll).
    float forceAppPointDistance = 0;
    // spring N/m, damper N s/m, targetPosition: fraction of travel compressed at rest.
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;

    // --- inputs ---
    float motorTorque = 0;  // N m, positive drives forward
    float brakeTorque = 0;  // N m, >= 0
    float steerAngle = 0;   // degrees about the body's up axis, positive turns right

    // --- results ---
    bool isGrounded() const { return grounded_; }
    // False (and hit left untouched) while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    float rpm() const;
    float angularVelocity() const { return omega_; }  // rad/s, positive rolling forward
    // Compression of the spring from full extension, metres (0 in the air).
    float compression() const { return compression_; }
    // Load carried by this wheel at rest, from the body's mass and the wheels' layout.
    float sprungMass() const { return sprungMass_; }
    // Where the wheel mesh goes: centre and orientation (steer and spin included).
    void GetWorldPose(Vector3& pos, Quaternion& rot) const;
    // Stops the wheel turning (after the car is reset or teleported).
    void StopSpinning() { omega_ = 0; }

    // One step of the wheel for a given ground contact; used by the physics world, and by
    // tests of the tyre model. Velocities are of the body at the contact relative to the
    // ground; axes are world directions. Returns the forces to apply to the body.
    struct Contact {
        bool hit = false;
        float distance = 0;  // from the ray origin to the ground
        Vector3 point, normal;
        Vector3 up;             // suspension axis (body up)
        Vector3 forward;        // steered rolling direction before projection
        Vector3 pointVelocity;  // body velocity at the contact minus the ground's
        Collider* collider = nullptr;
    };
    struct Forces {
        Vector3 suspension;  // applied at the contact point
        Vector3 tyre;        // applied at the contact point + up * forceAppPointDistance
    };
    Forces Simulate(const Contact& c, float dt);

private:
    friend class BulletWorld;
    bool grounded_ = false;
    WheelHit hit_;
    float omega_ = 0;
    float spin_ = 0;  // degrees, for the mesh
    float compression_ = 0;
    float sprungMass_ = 0;
};

}  // namespace sp
