/*
 * Turns the force fields into motion in two places: the fixed step integrates the vertical,
 * forward and sideways speeds and writes them to the rigid body, while the frame update integrates
 * yaw and tilts the model. The forces and tilt goals keep their last value until they are set
 * again or reset. Atterissage and gravityOn gate the flight: the fixed step runs while the copter
 * is neither landed nor falling. Contacts with the ground end a flight through landingContact, and
 * trigger volumes end it through fall.
 */
#include "air/CopterPhysique.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

namespace {
constexpr int kLayerWater = 4;
constexpr int kLayerGround = 9;
constexpr int kLayerFall = 19;
float randomSign() { return Random::Range(0, 2) == 0 ? -1.0f : 1.0f; }
}  // namespace

float CopterPhysique::attenuation(float v, float a) {
    if (v > 0) return std::max(v - a, 0.0f);
    if (v < 0) return std::min(v + a, 0.0f);
    return 0;
}

// The y test allows about 18 degrees of tilt, the x and z tests about 3 degrees on their positive
// side: (0.3, 0.954, 0) is refused, (-0.3, 0.954, 0) passes.
bool CopterPhysique::isHorizontale(const Vector3& n) {
    // Signed comparisons: a normal leaning towards -x or -z still counts.
    return n.y > 0.95f && n.x < 0.05f && n.z < 0.05f;
}

// Any sinking speed passes, but a climb does not, so a copter that is lifting off while it still
// touches the ground is not landed again.
bool CopterPhysique::isAlmostStop() const {
    return std::fabs(vitesseZ) < 5 && std::fabs(vitesseXZ) < 5 && vitesseY <= 0;
}

void CopterPhysique::Awake() {
    rb_ = GetComponent<Rigidbody>();
    if (!model)
        if (Transform* m = transform()->Find("ApacheModele")) model = m;
    if (!emitter) emitter = GetComponent<AudioSource>();
    if (Rigidbody* rb = rb_.get()) {
        rb->SetIsKinematic(true);  // starts landed
        rb->SetUseGravity(false);
    }
}

// Axis 1 is yaw, 2 vertical, 3 forward, 4 sideways; other numbers are ignored. The results are
// accelerations: full stick on axis 2 gives 15, less the decay of 5.8, so about 0.84 s to reach
// 7.7 m/s.
void CopterPhysique::setForce(int axis, float f) {
    switch (axis) {
        case 1: forceX = ACCELERATION_ROTATION * f; break;
        case 2: forceY = ACCELERATION_ALTITUDE * f; break;
        case 3: forceZ = ACCELERATION_TRANSLATION * f; break;
        case 4: forceXZ = ACCELERATION_TRANSLATION * f; break;
        default: break;
    }
}

void CopterPhysique::setGoalRotZ(float t) {
    float g;
    // With Pad at 0 there is a dead zone: t = 0.1 gives 0 and t = 0.5 gives 7 degrees. Otherwise
    // the limit of 14 is already reached near t = 0.64.
    if (Config::Pad != 0) g = 22 * t;
    else g = std::fabs(t) < 0.2f ? 0 : 14 * t;
    goalRotHeliZ = Mathf::Clamp(g, -MAX_ROTATION_Z, MAX_ROTATION_Z);
}

void CopterPhysique::setGoalRotY(float p) { goalRotHeliY = Mathf::Clamp(22 * p, -MAX_ROTATION_Y, MAX_ROTATION_Y); }

void CopterPhysique::Reset(bool ForceRotation) {
    isStable = false;
    forceX = forceY = forceZ = forceXZ = 0;
    vitesseX = vitesseY = vitesseZ = vitesseXZ = 0;
    sensStable = 1;
    Atterissage = 1;
    goalRotHeliZ = goalRotHeliY = 0;
    // The body's velocity is cleared only while it is dynamic, so callers that also make it
    // kinematic must call Reset first.
    if (Rigidbody* rb = rb_.get(); rb && !rb->isKinematic()) rb->SetVelocity(Vector3::zero());
    if (ForceRotation) {
        rotHeliZ = rotHeliY = 0;
        if (Transform* m = model.get()) m->SetLocalEulerAngles(Vector3(0, m->localEulerAngles().y, 0));
    }
}

// Leaves the speeds and the landed state alone, so a flying copter coasts to a stop through its
// decay.
void CopterPhysique::ResetForce() {
    if (AudioSource* a = emitter.get()) a->pitch = 1;
    goalRotHeliZ = goalRotHeliY = 0;
    forceX = forceY = forceZ = forceXZ = 0;
}

void CopterPhysique::fall(float drag, float angularDrag) {
    // From here the physics engine owns the body, because FixedUpdate returns early and no longer
    // overwrites its velocity.
    gravityOn = true;
    if (Rigidbody* rb = rb_.get()) {
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
        rb->SetConstraints(RigidbodyConstraintsNone);
        rb->SetDrag(drag);
        rb->SetAngularDrag(angularDrag);
    }
}

// The order matters: fall makes the body dynamic so that it can take torque and force, Reset
// clears the linear velocity but not the spin, and the push comes last.
void CopterPhysique::HeliFailedFall() {
    fall(3, 1);
    const float s = randomSign();
    if (Rigidbody* rb = rb_.get()) rb->AddTorque(Vector3(200 * s, 0, 100 * s));
    Reset(false);
    if (Rigidbody* rb = rb_.get()) rb->AddRelativeForce(Vector3(0, 100, 1000));
}

void CopterPhysique::FixedUpdate() {
    if (Atterissage == 1 || gravityOn) return;
    moveVel = Vector3::zero();
    const float dt = Time::fixedDeltaTime();
    delatTime = dt;

    // The limit is applied before the decay, so the steady climb stays just under it: 7.7 - 5.8 *
    // 0.02 = 7.584 with a step of 0.02 s.
    vitesseY = Mathf::Clamp(vitesseY + dt * forceY, -MAXPSEED_ALTITUDE, MAXPSEED_ALTITUDE);
    // Remembers the opposite of the last vertical direction, so after sinking the bob first rises,
    // and after climbing it first dips. It is frozen while stable.
    if (!isStable) sensStable = vitesseY < 0 ? 1.0f : (vitesseY > 0 ? -1.0f : sensStable);
    vitesseY = attenuation(vitesseY, ATTENUATION_ALTITUDE * dt);
    moveVel.y = vitesseY;

    // While stable, the bob replaces vitesseY instead of adding to it. From rest at full stick
    // with 0.02 s steps, the first step gives 0.3 - 0.116 = 0.184, still a hover; the second gives
    // 0.368 and the climb shows.
    if (std::fabs(vitesseY) > 0.25f || std::fabs(vitesseZ) > 3.25f || std::fabs(vitesseX) > 2.25f) {
        isStable = false;
    } else {
        if (!isStable) countStable = 0;
        isStable = true;
        countStable += dt;
        const float a = 1.6f * countStable;
        // countStable restarts at zero on entering the hover, so the bob grows from nothing
        // without a jump and stays within 0.3 m/s.
        moveVel.y = (std::sin(a) + std::sin(1.7f * a)) * 0.15f * sensStable;
    }

    // Heading 0 is +z and 90 is +x. At 90 degrees forward speed goes to +x and sideways speed to
    // -z, which is the copter's right.
    const float h = transform()->eulerAngles().y * Mathf::Deg2Rad;
    vitesseZ = attenuation(Mathf::Clamp(vitesseZ + dt * forceZ, -MAXPSEED_TRANSLATION, MAXPSEED_TRANSLATION),
                           ATTENUATION_TRANSLATION * dt);
    moveVel.x = vitesseZ * std::sin(h);
    moveVel.z = vitesseZ * std::cos(h);
    vitesseXZ = attenuation(Mathf::Clamp(vitesseXZ + dt * forceXZ, -MAXPSEED_STRAFE, MAXPSEED_STRAFE),
                            ATTENUATION_TRANSLATION * dt);
    moveVel.x += vitesseXZ * std::cos(h);
    moveVel.z += vitesseXZ * std::sin(-h);
    if (Rigidbody* rb = rb_.get()) rb->SetVelocity(moveVel);
}

void CopterPhysique::Update() {
    const float dt = Time::deltaTime();
    if (Atterissage != 1) {
        const float F = forceX;
        float acc;
        // The stick must first beat a friction of 20, about 0.144 of full yaw. The last factor
        // shrinks to zero at 49 degrees per second, which limits the speed without a clamp, and
        // rises to 2 at full speed the other way, so reversing is quick.
        if (F > 0 && F - ATTENUATION_ROTATION0 >= 0)
            acc = (F - ATTENUATION_ROTATION0) * (1 - vitesseX / MAXPSEED_ROTATION);
        else if (F < 0 && F + ATTENUATION_ROTATION0 <= 0)
            acc = (F + ATTENUATION_ROTATION0) * (1 + vitesseX / MAXPSEED_ROTATION);
        else acc = vitesseX > 0 ? -ATTENUATION_ROTATION : (vitesseX < 0 ? ATTENUATION_ROTATION : 0);
        const float before = vitesseX;
        vitesseX += acc * dt;
        // One frame of decay can step past zero: at 60 frames per second it takes 0.58, turning
        // 0.3 into -0.28. Without this snap a released copter would keep twitching.
        if (forceX == 0 && ((before > 0 && vitesseX < 0) || (before < 0 && vitesseX > 0))) vitesseX = 0;
        Transform* t = transform();
        t->SetRotation(t->rotation() * Quaternion::AngleAxis(vitesseX * dt, Vector3::up()));
    }
    // After a fall that also called Reset, the model keeps its last tilt and tumbles with the
    // body.
    if (Transform* m = model.get(); m && !(Atterissage == 1 && gravityOn)) {
        const float pitch = rotateHeliZ(dt);
        const float roll = -rotateHeliY(dt);
        m->SetEulerAngles(Vector3(pitch, m->eulerAngles().y, roll));
    }
}

float CopterPhysique::rotateHeliZ(float dt) {
    const float diff = std::fabs(goalRotHeliZ - rotHeliZ);
    // Eases in at 1.5 times the gap per second, capped at 20 degrees per second: a gap of 10 moves
    // at 15, and the cap takes over from about 13.3. Frames shorter than 2/3 s cannot overshoot
    // the goal.
    const float step = std::min(diff * dt * 60 / 40, MAX_ACCROTATION_HELIZ * dt);
    if (Config::Pad != 0 && diff < 5 && isStable) {
        // Starting from the present tilt with the clock at zero keeps the model from jumping when
        // the wobble takes over.
        if (!onceStable) {
            onceStable = true;
            sens = randomSign();
            countStableX = 0;
            initposStableX = rotHeliZ;
        }
        // The starting tilt fades by 3 degrees per second, so 4.5 degrees is gone after 1.5 s and
        // the wobble then rests on level.
        initposStableX =
            initposStableX > 0 ? std::max(0.0f, initposStableX - 3 * dt) : std::min(0.0f, initposStableX + 3 * dt);
        countStableX += dt;
        const float t = countStableX;
        // Both terms start at zero and are never negative, so the wobble leans to the side picked
        // by sens, by at most 2.48 degrees.
        const float w = (1 - std::cos(3.3f * t) + 1 - std::cos(4.62f * t)) * 0.62f;
        rotHeliZ = initposStableX + w * sens;
        return rotHeliZ;
    }
    onceStable = false;
    if (rotHeliZ < goalRotHeliZ && rotHeliZ < MAX_ROTATION_Z) rotHeliZ += step;
    else if (rotHeliZ > goalRotHeliZ && rotHeliZ > -MAX_ROTATION_Z) rotHeliZ -= step;
    return rotHeliZ;
}

float CopterPhysique::rotateHeliY(float dt) {
    const float diff = std::fabs(goalRotHeliY - rotHeliY);
    const float step = std::min(diff * dt * 60 / 40, MAX_ACCROTATION_HELIY * dt);
    // Works as the pitch does, with one more test: isStable ignores vitesseXZ, so a sideways slide
    // must be ruled out here to keep its roll.
    if (Config::Pad != 0 && diff < 5 && isStable && std::fabs(vitesseXZ) < 2) {
        if (!onceStableZ) {
            onceStableZ = true;
            sensZ = randomSign();
            countStableZ = 0;
            initposStableZ = rotHeliY;
        }
        initposStableZ =
            initposStableZ > 0 ? std::max(0.0f, initposStableZ - 3 * dt) : std::min(0.0f, initposStableZ + 3 * dt);
        countStableZ += dt;
        const float t = countStableZ;
        const float w = (1 - std::cos(2.7f * t) + 1 - std::cos(4.59f * t)) * 0.4f;
        rotHeliY = initposStableZ + w * sensZ;
        return rotHeliY;
    }
    onceStableZ = false;
    if (rotHeliY < goalRotHeliY && rotHeliY < MAX_ROTATION_Y) rotHeliY += step;
    else if (rotHeliY > goalRotHeliY && rotHeliY > -MAX_ROTATION_Y) rotHeliY -= step;
    return rotHeliY;
}

// Runs on enter and on stay, because the copter may touch down too fast and slow below the limits
// only later. One flat enough contact point is sufficient.
void CopterPhysique::landingContact(const Collision& c) {
    GameObject* other = c.gameObject.get();
    Collider* col = c.collider.get();
    if (!other || !col || col->gameObject()->layer != kLayerGround) return;
    if (stepAtterissage && lastLanding.get() == col) return;  // still on the last landing surface
    if (Atterissage == 1 || !isAlmostStop() || gravityOn) return;
    for (const ContactPoint& p : c.contacts) {
        if (!isHorizontale(p.normal)) continue;
        Atterissage = 1;
        stepAtterissage = true;
        lastLanding = col;
        Reset(true);
        // Comes after Reset, which would skip clearing the velocity of a kinematic body.
        if (Rigidbody* rb = rb_.get()) rb->SetIsKinematic(true);
        return;
    }
}

void CopterPhysique::OnCollisionEnter(const Collision& c) { landingContact(c); }

void CopterPhysique::OnCollisionStay(const Collision& c) { landingContact(c); }

void CopterPhysique::OnCollisionExit(const Collision& c) {
    Collider* col = c.collider.get();
    if (col && col->gameObject()->layer == kLayerGround) stepAtterissage = false;
}

void CopterPhysique::OnTriggerEnter(Collider* other) {
    if (!other || Config::Step != Config::stepInGame) return;
    const int layer = other->gameObject()->layer;
    if (layer == kLayerWater) {
        // Without a Reset the speeds and the flying state stay, so yaw and model tilt go on in the
        // water; the other volume stops both.
        fall(13, 5);
    } else if (layer == kLayerFall) {
        fall(10, 5);
        Reset(false);
    }
}

}  // namespace sp
