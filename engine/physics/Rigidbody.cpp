/*
 * Holds the settings of a physics body and bridges them to its Bullet body while it is registered
 * with a world. Most accessors ask bodyRec for the live record and fall back to the fields here
 * when there is none, so a body can be set up before it is enabled. Continuous forces and move
 * targets are gathered in fields for the coming step, whereas impulses and velocity changes act at
 * once. Vectors are in world axes unless a method takes local ones.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace sp {

namespace {
// What changed, for BulletWorld::bodyChanged.
enum : uint32_t { kMass = 1, kKinematic = 2, kFlags = 4, kCom = 8, kInertia = 16 };
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Only a body freed while still registered gets here; see ~Collider.
    if (rec_ && world_) world_->impl().removeBody(this, false);
}

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Get(runtime());
    world_->impl().addBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->impl().removeBody(this);
}

// Setters store their value before calling this, so an unregistered body simply keeps it in the
// field and sends no notice.
void Rigidbody::changed(uint32_t what) {
    if (rec_ && world_) world_->impl().bodyChanged(this, what);
}

// A null result means the body is not in a world, and callers then use the stored fields. The rec
// pointer is only tested; the record itself comes from bodyOf.
static BodyRec* bodyRec(const Rigidbody* rb, PhysicsWorld* w, void* rec) {
    if (!rec || !w) return nullptr;
    return w->impl().bodyOf(rb);
}

void Rigidbody::SetMass(float kg) {
    // NaN and infinity become 1 kg. The lower bound keeps the divisions by mass_ further down away
    // from zero.
    mass_ = std::isfinite(kg) ? std::max(1e-4f, kg) : 1.0f;
    changed(kMass);
}
// Negative or non-finite drag becomes 0, since a negative value would speed the body up instead of
// damping it.
void Rigidbody::SetDrag(float d) { drag_ = std::isfinite(d) ? std::max(0.0f, d) : 0.0f; }
void Rigidbody::SetAngularDrag(float d) { angularDrag_ = std::isfinite(d) ? std::max(0.0f, d) : 0.0f; }
void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    changed(kFlags);
}
void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    changed(kKinematic);
}
void Rigidbody::SetConstraints(int flags) {
    // Masks off bits that are not constraint flags: 3 is stored as 2, FreezePositionX.
    constraints_ = flags & FreezeAll;
    changed(kFlags);
}
void Rigidbody::SetMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(0.0f, w); }

Vector3 Rigidbody::centerOfMass() const {
    // An explicit centre wins over the one in the record; with neither, the object's origin is
    // used.
    if (comSet_) return com_;
    if (BodyRec* b = bodyRec(this, world_, rec_)) return b->com;
    return Vector3::zero();
}
void Rigidbody::SetCenterOfMass(const Vector3& local) {
    comSet_ = true;
    com_ = local;
    changed(kCom);
}
void Rigidbody::ResetCenterOfMass() {
    comSet_ = false;
    changed(kCom);
}
Vector3 Rigidbody::worldCenterOfMass() const {
    if (BodyRec* b = bodyRec(this, world_, rec_)) return toSp(b->body->getCenterOfMassPosition());
    return transform()->TransformPoint(centerOfMass());
}
Vector3 Rigidbody::inertiaTensor() const {
    if (inertiaSet_) return inertia_;
    if (BodyRec* b = bodyRec(this, world_, rec_)) {
        btVector3 inv = b->body->getInvInertiaDiagLocal();
        // Bullet keeps inverse inertia, so 0.5 reads back as 2. An inverse of 0 means the axis
        // cannot be turned, and is reported as 0 instead of dividing by it.
        auto f = [](btScalar x) { return x > 0 ? float(1.0 / x) : 0.0f; };
        // A kinematic body reports the stored inertia_ instead, which starts as one on each axis.
        if (!b->kinematic) return Vector3(f(inv.x()), f(inv.y()), f(inv.z()));
    }
    return inertia_;
}
void Rigidbody::SetInertiaTensor(const Vector3& diag) {
    inertiaSet_ = true;
    // Each axis is raised to at least 1e-6, so (1, 0, 2) becomes (1, 1e-6, 2) and AddTorque can
    // divide by it.
    inertia_ = Vector3::Max(diag, Vector3(1e-6f, 1e-6f, 1e-6f));
    changed(kInertia);
}
void Rigidbody::ResetInertiaTensor() {
    inertiaSet_ = false;
    changed(kInertia);
}

Vector3 Rigidbody::velocity() const {
    if (BodyRec* b = bodyRec(this, world_, rec_)) return toSp(b->body->getLinearVelocity());
    return velocity_;
}
void Rigidbody::SetVelocity(const Vector3& v) {
    if (BodyRec* b = bodyRec(this, world_, rec_)) {
        // The linear factor scales each axis, so an axis with factor 0 gets no velocity even when
        // the game asks for one.
        b->body->setLinearVelocity(toBt(v) * b->body->getLinearFactor());
        // Setting a zero velocity must not wake a resting body.
        if (v.sqrMagnitude() > 0) b->body->activate(true);
    } else {
        velocity_ = v;
    }
}
Vector3 Rigidbody::angularVelocity() const {
    if (BodyRec* b = bodyRec(this, world_, rec_)) return toSp(b->body->getAngularVelocity());
    return angularVelocity_;
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (BodyRec* b = bodyRec(this, world_, rec_)) {
        b->body->setAngularVelocity(toBt(w) * b->body->getAngularFactor());
        if (w.sqrMagnitude() > 0) b->body->activate(true);
    } else {
        angularVelocity_ = w;
    }
}
Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
    if (BodyRec* b = bodyRec(this, world_, rec_))
        return toSp(b->body->getVelocityInLocalPoint(toBt(p) - b->body->getCenterOfMassPosition()));
    // Velocity of a point on a turning body, v + w x r: with w = (0,2,0) and r = (1,0,0) the turn
    // adds (0,0,-2).
    return velocity_ + Vector3::Cross(angularVelocity_, p - worldCenterOfMass());
}
Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetPosition(const Vector3& p) {
    transform()->SetPosition(p);
    // The transform is set first; teleport receives only the record, not the new pose.
    if (BodyRec* b = bodyRec(this, world_, rec_)) b->world->teleport(b);
}
void Rigidbody::SetRotation(const Quaternion& q) {
    transform()->SetRotation(q);
    if (BodyRec* b = bodyRec(this, world_, rec_)) b->world->teleport(b);
}
// Only records the target. A second call before it is used replaces the first, and position and
// rotation have separate flags, so either can be moved alone.
void Rigidbody::MovePosition(const Vector3& p) {
    hasMoveTarget_ = true;
    movePosition_ = p;
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    hasMoveRotation_ = true;
    moveRotation_ = q.normalized();
}

// Takes changes with mass already divided out. It wakes the body unconditionally, so callers
// filter out zero pushes first.
void Rigidbody::addVelocityChange(const Vector3& dv, const Vector3& dw) {
    if (BodyRec* b = bodyRec(this, world_, rec_)) {
        b->body->setLinearVelocity(b->body->getLinearVelocity() + toBt(dv) * b->body->getLinearFactor());
        b->body->setAngularVelocity(b->body->getAngularVelocity() + toBt(dw) * b->body->getAngularFactor());
        b->body->activate(true);
    } else {
        velocity_ += dv;
        angularVelocity_ += dw;
    }
}

// A zero push changes nothing and must not keep a resting body awake.
static bool ignorable(const Vector3& v) {
    // Non-finite input is refused too, because a single NaN added to force_ or torque_ would spoil
    // the whole sum.
    return !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || v.sqrMagnitude() == 0;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic_ || ignorable(f)) return;
    // With mass 2 and f = (0,10,0), Force adds 10 N, Acceleration adds 20 N, Impulse changes the
    // speed by 5 m/s and VelocityChange by 10 m/s.
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: force_ += f * mass_; break;
        case ForceMode::Impulse: addVelocityChange(f / mass_, Vector3::zero()); break;
        case ForceMode::VelocityChange: addVelocityChange(f, Vector3::zero()); break;
    }
    // The immediate modes have already woken a registered body in addVelocityChange.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic_ || ignorable(t)) return;
    BodyRec* b = bodyRec(this, world_, rec_);
    // World inertia I = R diag(I) R^T turns an angular acceleration into a torque.
    auto inertiaTimes = [&](const Vector3& a) {
        Vector3 diag = inertiaTensor();
        // The diagonal inertia belongs to the axes of the centre-of-mass frame, so the live body's
        // rotation is preferred to the object's.
        Quaternion r = b ? toSp(b->body->getCenterOfMassTransform().getRotation()) : rotation();
        Vector3 local = Quaternion::Inverse(r) * a;
        // Unrotated, with inertia (1,2,3), an angular acceleration of (0,4,0) needs a torque of
        // (0,8,0).
        return r * Vector3::Scale(diag, local);
    };
    switch (mode) {
        case ForceMode::Force: torque_ += t; break;
        case ForceMode::Acceleration: torque_ += inertiaTimes(t); break;
        case ForceMode::Impulse:
            if (b) {
                b->body->applyTorqueImpulse(toBt(t));
                b->body->activate(true);
            } else {
                Vector3 d = inertiaTensor();
                Quaternion r = rotation();
                // Divides by the inertia along the body's own axes, then turns the result back to
                // world axes: an impulse of 6 about an axis with inertia 2 adds 3 rad/s.
                Vector3 l = Quaternion::Inverse(r) * t;
                angularVelocity_ += r * Vector3(l.x / d.x, l.y / d.y, l.z / d.z);
            }
            break;
        case ForceMode::VelocityChange: addVelocityChange(Vector3::zero(), t); break;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    if (isKinematic_ || ignorable(f) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    // Lever arm from the centre of mass. With r = (1,0,0), a force of (0,0,10) gives a torque of
    // (0,-10,0); a push along the line through the centre gives none.
    Vector3 r = p - worldCenterOfMass();
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            torque_ += Vector3::Cross(r, f);
            WakeUp();
            break;
        case ForceMode::Acceleration:
            force_ += f * mass_;
            torque_ += Vector3::Cross(r, f * mass_);
            WakeUp();
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // applyImpulse divides by mass, so a velocity change is multiplied by it first: 3 m/s
            // at 2 kg becomes 6 N s.
            Vector3 j = mode == ForceMode::Impulse ? f : f * mass_;
            if (BodyRec* b = bodyRec(this, world_, rec_)) {
                b->body->applyImpulse(toBt(j), toBt(r));
                b->body->activate(true);
            } else {
                velocity_ += j / mass_;
            }
            break;
        }
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 com = worldCenterOfMass();
    // Distance, direction and range are all measured from this lowered point, so a large modifier
    // can also put the body out of range.
    Vector3 origin = position - Vector3::up() * upwardsModifier;
    Vector3 d = com - origin;
    float dist = d.magnitude();
    if (radius > 0 && dist > radius) return;
    // Fades linearly: at 2.5 m with a radius of 10 the factor is 0.75. A radius of 0 or less means
    // full force at any distance.
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // At the very centre there is no direction to normalise, so the push goes straight up.
    Vector3 n = dist > 1e-5f ? d / dist : Vector3::up();
    AddForce(n * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    if (BodyRec* b = bodyRec(this, world_, rec_)) return !b->body->isActive();
    return false;
}
void Rigidbody::Sleep() {
    if (BodyRec* b = bodyRec(this, world_, rec_)) {
        if (b->kinematic) return;
        // Velocities are cleared before the state is forced, so the body does not resume its old
        // motion when it wakes.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->forceActivationState(ISLAND_SLEEPING);
    }
}
void Rigidbody::WakeUp() {
    if (BodyRec* b = bodyRec(this, world_, rec_))
        if (!b->kinematic) b->body->activate(true);
}

}  // namespace sp
