/*
 * Integrates four speeds from the stored forces, each clamped to its limit and then worn down by
 * drag. FixedUpdateMe handles the three linear speeds and writes the body's velocity, while
 * UpdateMe turns the transform each frame, either from the yaw speed or along the scripted U-turn.
 * The visible tilt is separate: the goals steer rotHeliZ and rotHeliY, which only rotate the model
 * and never affect the flight path.
 */
#include "air/AiPhysique.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

float AiPhysique::attenuation(float v, float a) {
    if (v > 0) return std::max(v - a, 0.0f);
    if (v < 0) return std::min(v + a, 0.0f);
    return 0;
}

void AiPhysique::Awake() {
    rb_ = GetComponent<Rigidbody>();
    if (!model)
        if (Transform* m = transform()->Find("AIModele")) model = m;
}

// The values are scaled in place, so this must run only once per object. setForce multiplies by
// the accelerations when called, so a force set earlier keeps the unscaled value.
void AiPhysique::Start() {
    MAXPSEED_ALTITUDE *= ratioSpeed;
    MAXPSEED_ROTATION *= ratioSpeed;
    MAXPSEED_TRANSLATION *= 1.02f * ratioSpeed;
    MAXPSEED_STRAFE *= ratioSpeed;
    ACCELERATION_TRANSLATION *= 0.9f;
    ACCELERATION_ALTITUDE *= 0.7f;
    ACCELERATION_ROTATION *= 0.9f;
}

void AiPhysique::setForce(int axis, float f) {
    switch (axis) {
        case 1: forceX = ACCELERATION_ROTATION * f; break;
        case 2: forceY = ACCELERATION_ALTITUDE * f; break;
        case 3: forceZ = ACCELERATION_TRANSLATION * f; break;
        case 4: forceXZ = ACCELERATION_TRANSLATION * f; break;
        default: break;
    }
}

void AiPhysique::setGoalRotZ(float t) { goalRotHeliZ = Mathf::Clamp(25 * t, -MAX_ROTATION_Z, MAX_ROTATION_Z); }

void AiPhysique::setGoalRotY(float p) {
    // During a U-turn the request is ignored and the current goal is merely pulled into range, so
    // 30 becomes 13.
    if (makeDemiTour != 0) goalRotHeliY = Mathf::Clamp(goalRotHeliY, -MAX_ROTATION_Y, MAX_ROTATION_Y);
    else goalRotHeliY = Mathf::Clamp(19 * p, -MAX_ROTATION_Y, MAX_ROTATION_Y);
}

void AiPhysique::fctMakeDemiTour(int dir) {
    if (makeDemiTour != 0) return;
    makeDemiTour = dir;
    goalRotHeliY = 30.0f * float(dir);
    demiTourCount = 0;
    demiTourOnce = false;
}

void AiPhysique::FixedUpdateMe() {
    moveVel = Vector3::zero();
    const float dt = Time::fixedDeltaTime();
    delatTime = dt;
    // The clamp comes before the drag, so the speed held under full lift sits one drag step below
    // the limit: with a 0.02 s step, 7.7 - 5.8 * 0.02 = 7.584.
    vitesseY = Mathf::Clamp(vitesseY + dt * forceY, -MAXPSEED_ALTITUDE, MAXPSEED_ALTITUDE);
    vitesseY = attenuation(vitesseY, ATTENUATION_ALTITUDE * dt);
    moveVel.y = vitesseY;
    // Heading 0 points along +z. At 90 degrees the forward speed goes into +x and the sideways
    // speed into -z.
    const float h = transform()->eulerAngles().y * Mathf::Deg2Rad;
    vitesseZ = attenuation(Mathf::Clamp(vitesseZ + dt * forceZ, -MAXPSEED_TRANSLATION, MAXPSEED_TRANSLATION),
                           ATTENUATION_TRANSLATION * dt);
    moveVel.x = vitesseZ * std::sin(h);
    moveVel.z = vitesseZ * std::cos(h);
    vitesseXZ = attenuation(Mathf::Clamp(vitesseXZ + dt * forceXZ, -MAXPSEED_STRAFE, MAXPSEED_STRAFE),
                            ATTENUATION_TRANSLATION * dt);
    moveVel.x += vitesseXZ * std::cos(h);
    moveVel.z += vitesseXZ * std::sin(-h);
    if (Rigidbody* rb = rb_.get())
        if (!rb->isKinematic()) rb->SetVelocity(moveVel);
}

void AiPhysique::turnBy(float degrees) {
    Transform* t = transform();
    t->SetRotation(t->rotation() * Quaternion::AngleAxis(degrees, Vector3::up()));
}

void AiPhysique::UpdateMe() {
    const float dt = Time::deltaTime();
    if (makeDemiTour == 0) {
        vitesseX = attenuation(Mathf::Clamp(vitesseX + forceX * dt, -MAXPSEED_ROTATION, MAXPSEED_ROTATION),
                               ATTENUATION_ROTATION * dt);
        turnBy(vitesseX * dt);
    } else {
        const float d = float(makeDemiTour);
        if (!demiTourOnce) {
            demiTourOnce = true;
            lastposition = 0;
        }
        demiTourCount += 114 * dt;
        if (demiTourCount >= 165) {
            // Clearing the force keeps a turn command from before the U-turn from resuming. The 30
            // degrees per second left over then fade through the normal yaw branch.
            forceX = 0;
            vitesseX = 30 * d;
            makeDemiTour = 0;
        } else if (demiTourCount > 100) {
            goalRotHeliY = 0;
        }
        // The cosine eases the turn in and out: a count of 0 gives 0 degrees, 90 gives 90 and 165
        // about 177. Only the change since the last frame is applied, so the total does not depend
        // on the frame rate.
        const float offset = (std::cos((demiTourCount - 180) * Mathf::Deg2Rad) + 1) * 90 * d;
        turnBy(offset - lastposition);
        lastposition = offset;
    }
    if (Transform* m = model.get()) {
        const float pitch = rotateHeliZ(dt);
        const float roll = -rotateHeliY(dt);
        m->SetEulerAngles(Vector3(pitch, m->eulerAngles().y, roll));
    }
}

float AiPhysique::rotateHeliZ(float dt) {
    const float diff = std::fabs(goalRotHeliZ - rotHeliZ);
    // The tilt closes 1.5 times the gap per second, capped at 20 degrees per second: a gap of 4
    // moves at 6, and gaps above about 13.3 move at the cap.
    const float step = std::min(diff * dt * 1.5f, MAX_ACCROTATION_HELIZ * dt);
    if (rotHeliZ < goalRotHeliZ && rotHeliZ < MAX_ROTATION_Z) rotHeliZ += step;
    else if (rotHeliZ > goalRotHeliZ && rotHeliZ > -MAX_ROTATION_Z) rotHeliZ -= step;
    return rotHeliZ;
}

float AiPhysique::rotateHeliY(float dt) {
    const float diff = std::fabs(goalRotHeliY - rotHeliY);
    const float step = std::min(diff * dt * 1.5f, MAX_ACCROTATION_HELIY * dt);
    // The U-turn goal of 30 lies beyond the limit, so this check is what stops the roll near 13
    // degrees.
    if (rotHeliY < goalRotHeliY && rotHeliY < MAX_ROTATION_Y) rotHeliY += step;
    else if (rotHeliY > goalRotHeliY && rotHeliY > -MAX_ROTATION_Y) rotHeliY -= step;
    return rotHeliY;
}

}  // namespace sp
