/*
 * Turns the car's input into forces on its rigid body. FixedTick measures forward speed and the
 * ground below, then applies hover, grip and drive. Tick reads those results to handle gears,
 * drift, boost and turning, and leaves drag, driftMultiplier and onNOS for the next FixedTick.
 * Start has to come first, since it fetches the parts and derives the resting drag; both steps do
 * nothing without a rigid body or an input.
 */
#include "race/VehicleMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "race/Car.h"
#include "race/PlayerInput.h"
#include "race/VehicleAVFX.h"

namespace sp {

void VehicleMovement::takeParts() {
    if (!rigidBody) rigidBody = GetComponent<Rigidbody>();
    if (!playerInput) playerInput = GetComponent<PlayerInput>();
    if (!thisCar) thisCar = GetComponent<Car>();
    if (!vfx) vfx = GetComponent<VehicleAVFX>();
}

void VehicleMovement::Start() {
    takeParts();
    // Replaces the header's drift defaults: 35 becomes angleOfRoll (30) and 1 becomes turnAmount
    // (2).
    driftRollAngle = angleOfRoll;
    driftTurnAmount = turnAmount;
    // Full thrust balances at top speed: 17 / 100 gives 0.17, and 0.17 * 100 is 17 again.
    drag = terminalVelocity > 0 ? driveForce / terminalVelocity : 0;
    if (Transform* b = shipBody.get()) origionalShipBodyPos = b->localPosition();
    started_ = true;
}

// A fraction, not a percentage. It uses the whole velocity, so sliding and falling count and the
// result can pass 1.
float VehicleMovement::GetSpeedPercentage() const {
    Rigidbody* rb = rigidBody.get();
    if (!rb || !(terminalVelocity > 0)) return 0;
    return rb->velocity().magnitude() / terminalVelocity;
}

// Sets the reserve instead of adding, so 1.5 gathered by drifting becomes 1.
void VehicleMovement::IncreamentNos() {
    nosAmount = 1;
    if (VehicleAVFX* v = vfx.get()) v->PlayNosPick();
}

void VehicleMovement::Tick() {
    Rigidbody* rb = rigidBody.get();
    PlayerInput* in = playerInput.get();
    if (!rb || !in) return;
    const float dt = Time::deltaTime();
    Transform* t = transform();
    const Vector3 velocity = rb->velocity();

    // 1. Gears: the drag rests at the drive force over the top speed; every shift up
    // surges it to 1 for a moment.
    const float restDrag = terminalVelocity > 0 ? driveForce / terminalVelocity : 0;
    // A surge from 1 back to 0.17 lasts about 0.17 s at 5 per second.
    drag = Mathf::MoveTowards(drag, restDrag, 5 * dt);
    // Shifts up by at most one gear per Tick and stops at the last entry. The int cast keeps an
    // empty list at -1 instead of wrapping.
    if (gear < int(maxSpeedsPerGear.size()) - 1 && gear >= 0 && speed >= maxSpeedsPerGear[size_t(gear)]) {
        gear += 1;
        drag = 1;
    }

    // 2. Drift.
    const float side = std::fabs(Vector3::Dot(velocity, t->right()));
    if (!drifting) {
        shakeAmount = 0.7f;
        driftEndTimer = 0;
        driftMultiplier = 5;
        driftAmount = 0;
        if (side > 10 || in->braking) drifting = true;
    } else {
        driftAmount += 20 * dt;
        onNOS = false;
        driftMultiplier = 20;
        shakeAmount = 1.5f;
        if (nosAmount < 2) nosAmount += 0.1f * dt;
        // Sideslip must stay under 10 for more than 0.3 s to end the drift; one Tick at 10 or
        // above restarts the count.
        if (side < 10) {
            driftEndTimer += dt;
            if (driftEndTimer > 0.3f) drifting = false;
        } else {
            driftEndTimer = 0;
        }
    }

    // 3. Boost.
    if (in->nosInput && isOnGround && !drifting) {
        onNOS = !onNOS;
        if (onNOS)
            if (VehicleAVFX* v = vfx.get()) v->PlayNosSounds(true);
    }
    // Also silences a boost ended by drifting or by FixedTick on a low reserve.
    if (!onNOS)
        if (VehicleAVFX* v = vfx.get()) v->PlayNosSounds(false);

    // 4. Rotation: lie along the ground, then turn by torque.
    Vector3 fwd = t->forward();
    Vector3 projected = Vector3::ProjectOnPlane(fwd, groundNormal);
    // A nose pointing along the normal projects to almost nothing, which gives LookRotation no
    // direction.
    if (projected.sqrMagnitude() < 1e-8f) projected = fwd;
    Quaternion target = Quaternion::LookRotation(projected.normalized(), groundNormal);
    Quaternion now = Quaternion::Slerp(rb->rotation(), target, dt * (isOnGround ? 10.0f : 1.0f));
    rb->SetRotation(now);
    float turn;
    if (speed < minimumTurnSpeed) turn = drifting ? driftTurnAmount * 2 : driftTurnAmount;
    else turn = drifting ? driftTurnAmount : normalTurnAmount;
    // Zero at standstill, so a parked car cannot turn; 0.5 at top speed.
    const float k = terminalVelocity > 0 ? 0.5f * speed / terminalVelocity : 0;
    const float spinY = t->InverseTransformDirection(rb->angularVelocity()).y;
    // Closes the share k of the gap between wanted and present spin: at top speed, 0.5 * (1 - 0)
    // adds 0.5.
    rb->AddRelativeTorque(Vector3::up() * (k * (turn * in->rudder - spinY)), ForceMode::VelocityChange);
    if (Transform* body = shipBody.get()) {
        const float roll = drifting ? driftRollAngle : normalRollAngle;
        Quaternion look = now * Quaternion::Euler(0, k * roll * in->rudder, 0);
        body->SetRotation(Quaternion::Slerp(body->rotation(), look, 10 * dt));
        // 5. Shake.
        Vector3 aim = Random::insideUnitSphere() * (terminalVelocity > 0 ? speed / terminalVelocity * shakeAmount : 0);
        aim.z = 0;
        // Eases the offset from the rest position captured in Start, so the shake stays centred
        // there.
        Vector3 local =
            Vector3::Lerp(body->localPosition() - origionalShipBodyPos, aim, Mathf::Clamp01(Time::fixedDeltaTime()));
        body->SetLocalPosition(local + origionalShipBodyPos);
    }
}

void VehicleMovement::FixedTick() {
    Rigidbody* rb = rigidBody.get();
    PlayerInput* in = playerInput.get();
    if (!rb || !in) return;
    const float step = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
    Transform* t = transform();
    const Vector3 up = t->up(), fwd = t->forward(), right = t->right();
    Vector3 velocity = rb->velocity();

    // 1. Speed; a held car brakes and takes no steering.
    speed = Vector3::Dot(velocity, fwd);
    // Must precede the drive step, which reads these inputs.
    if (Car* c = thisCar.get(); c && !c->isActive) {
        in->thruster = 0;
        in->rudder = 0;
        in->braking = true;
    }

    // 2. Hover.
    RaycastHit hit;
    // The ray starts one unit higher, so a level car at hit distance 1.5 has its origin 0.5 above
    // the ground.
    const Vector3 origin = t->position() + Vector3::up();
    if (Physics::Raycast(origin, -up, hit, maxGroundDis, groundLayer, QueryTriggerInteraction::Ignore)) {
        isOnGround = true;
        Vector3 n = hit.normal.normalized();
        groundNormal = n;
        float f = hoverPID.Seek(hoverHeight, hit.distance);
        rb->AddForce(n * (hoverForce * f), ForceMode::Acceleration);
        rb->AddForce(-n * (hoverGravity * hit.distance), ForceMode::Acceleration);
    } else {
        isOnGround = false;
        groundNormal = Vector3::up();
        rb->AddForce(-Vector3::up() * fallGravity, ForceMode::Acceleration);
    }

    // 3. Lateral grip.
    const float s = Vector3::Dot(velocity, right);
    // One step removes s / driftMultiplier of the sideways speed: from 10, it takes 2 at
    // multiplier 5 but 0.5 at 20.
    if (s != 0 && driftMultiplier != 0) rb->AddForce(-right * (s / step / driftMultiplier), ForceMode::Acceleration);

    // 4. Drive.
    float F = driveForce;
    if (onNOS) {
        // A reserve of 1 lasts about 1.6 s, falling 0.5 per second to 0.2.
        if (nosAmount < 0.2f) onNOS = false;
        F += 3;
        if (nosAmount > 0.01f) nosAmount -= 0.5f * step;
    }
    if (in->thruster <= 0) {
        velocity = rb->velocity() * slowVelFactor;
        rb->SetVelocity(velocity);
    }
    if (isOnGround) {
        if (in->braking) rb->SetVelocity(rb->velocity() * brakeVelFactor);
        // Drag stops growing at terminalVelocity, so a boost still gains 20 - 17 = 3 there.
        float a = F * in->thruster - drag * Mathf::Clamp(speed, 0.0f, terminalVelocity);
        rb->AddForce(fwd * a, ForceMode::Acceleration);
    }
}

void VehicleMovement::OnCollisionStay(const Collision& c) {
    GameObject* other = c.gameObject.get();
    if (!other || other->layer != race::kLayerWall) return;
    Rigidbody* rb = rigidBody.get();
    if (!rb) return;
    // A wall only pushes sideways: its upward or downward push is taken back.
    const Vector3 up = transform()->up();
    // Measured along the car's own up axis, so it also holds on banked track.
    rb->AddForce(-up * Vector3::Dot(c.impulse, up), ForceMode::Impulse);
}

}  // namespace sp
