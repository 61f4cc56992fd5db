/*
 * Drives the helicopter with forces on its rigid body and turns contacts into landings, sparks or
 * crashes. FixedUpdate smooths the sticks, which may trigger lift-off, then runs either the ground
 * engine or the chain of air steps, and last the rotor, sound and ground ray. The collision
 * callbacks judge the speeds which those air steps stored, and switch IsOnGround through
 * statusGround or IsCrashing through setCrash; these two flags choose the path of the next step.
 * Awake must run before InitHeli, which puts back the drag values Awake recorded.
 * RepairRespawnHeli ends in InitHeli, so set-up and repair share one reset.
 */
#include "air/HelicopterController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "air/HeliRotorController.h"
#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "missions/Write.h"

namespace sp {

namespace {

// So small that only a zero, or a value next to the smallest a float can hold, passes as released.
// A stick resting at 0.001 still counts as held.
constexpr float kEpsilon = 1.1e-44f;  // "zero" for stick values

// Zero counts as positive, so the result is 1 or -1 and never 0.
float heliSgn(float x) { return x >= 0 ? 1.0f : -1.0f; }
bool heliIsZero(float v) { return std::fabs(v) < kEpsilon; }
float heliRandomSign() { return Random::Range(0, 2) == 0 ? -1.0f : 1.0f; }
// fmod keeps the sign and leaves less than one full turn, so a single correction is enough: 350
// becomes -10 and -350 becomes 10. statusGround needs this to read Euler angles as signed tilts.
float wrap180(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}
bool hasHeliTag(const Collider* c) {
    if (!c) return false;
    const std::string& t = c->gameObject()->tag;
    return t == "Landing" || t == "Body" || t == "Pale";
}
// A null collider reads as "Untagged". The fallback string is static because a reference to it is
// returned.
const std::string& tagOf(const Collider* c) {
    static const std::string none = "Untagged";
    return c ? c->gameObject()->tag : none;
}

// A free copy of a part's look (its meshes, materials and children) at the part's world
// pose, to fly off on its own.
GameObject* copyLook(GameObject* part) {
    Transform* src = part->transform();
    GameObject* copy = GameObject::Create(part->name + " (broken)");
    copy->layer = part->layer;
    copy->transform()->SetPositionAndRotation(src->position(), src->rotation());
    // The copy has no parent, so the part's world scale becomes its local scale. The children
    // below keep their local values, as the hierarchy is rebuilt around them.
    copy->transform()->SetLocalScale(src->lossyScale());
    struct Walk {
        static void run(Transform* from, Transform* to) {
            if (MeshFilter* mf = from->gameObject()->GetComponent<MeshFilter>()) {
                to->gameObject()->AddComponent<MeshFilter>(mf->mesh);
                if (MeshRenderer* mr = from->gameObject()->GetComponent<MeshRenderer>()) {
                    MeshRenderer* r = to->gameObject()->AddComponent<MeshRenderer>();
                    r->materials = mr->materials;
                }
            }
            for (int i = 0; i < from->childCount(); ++i) {
                Transform* c = from->GetChild(i);
                // A hidden child is left out with everything under it, so nothing invisible on the
                // helicopter appears on the debris.
                if (!c->gameObject()->activeSelf()) continue;
                GameObject* g = GameObject::Create(c->gameObject()->name, to);
                g->transform()->SetLocalPositionAndRotation(c->localPosition(), c->localRotation());
                g->transform()->SetLocalScale(c->localScale());
                run(c, g->transform());
            }
        }
    };
    Walk::run(src, copy->transform());
    return copy;
}

}  // namespace

Rigidbody* HelicopterController::body() const { return rb_.get(); }

// ---------------------------------------------------------------- set-up

void HelicopterController::Awake() {
    rb_ = GetComponent<Rigidbody>();
    if (Rigidbody* rb = rb_.get()) {
        // Recorded before any flight: moveAndTurn and statusGround overwrite both drags, and
        // InitHeli restores them from here.
        initDrag = rb->drag();
        initAngularDrag = rb->angularDrag();
        if (Transform* cm = CenterMass.get()) rb->SetCenterOfMass(cm->localPosition());
    }
    // Gravity points down, so the sign is turned: -9.81 gives 9.81. The same number is the engine
    // power that carries the helicopter's weight in a level hover.
    baseGravity = -Physics::gravity().y;
    layerMaskGun = 4624;
    missions_ = PartnerRef<IMissionFlow>::On(GameObject::Find("Missions"));
    if (GameObject* cam = GameObject::Find("Main Camera")) writer_ = cam->GetComponent<Write>();
    FORWARD_MAXSPEED_SQUARE = FORWARD_MAXSPEED * FORWARD_MAXSPEED;
    DetachDetailObjectClone.clear();
    if (AudioSource* a = SoundPale.get()) a->volume = 0.7f;
    if (AudioSource* a = SoundStartStopCrash.get()) a->volume = 0.7f;
}

// With no terrain in the scene the reference stays null and landingTest skips its height check.
void HelicopterController::Start() {
    terrain = Runtime::Current().FindObjectOfType<TerrainCollider>();
    InitHeli();
}

void HelicopterController::InitHeli() {
    DetachDetailObjectClone.clear();
    EngineStatus = Engine_OFF;
    ForceStopEngine = false;
    SpeedEngine = 0;
    goalHeight = transform()->position().y;
    IsCrashing = CrashWater = false;
    StopSounds();
    if (AudioSource* a = SoundStartStopCrash.get()) a->Stop();
    hStrafe = 0;
    hTurn = 0;
    hMove = Vector2::zero();
    hTilt = Vector2::zero();
    if (Rigidbody* rb = rb_.get()) {
        rb->SetDrag(initDrag);
        rb->SetAngularDrag(initAngularDrag);
        // Velocities are cleared only on a body the physics moves; a kinematic one is not driven
        // by them.
        if (!rb->isKinematic()) {
            rb->SetVelocity(Vector3::zero());
            rb->SetAngularVelocity(Vector3::zero());
        }
        if (Transform* cm = CenterMass.get()) rb->SetCenterOfMass(cm->localPosition());
    }
    sparks(false);
    IsPaleContact = false;
    SetProp(false);
    // Earlier contacts are forgotten. An exit that still arrives for one of them is absorbed by
    // the check for zero in OnCollisionExit.
    NbCollision = 0;
    ChangeAllMaxspeed();
}

// Derives the other limits from FORWARD_MAXSPEED, so it has to run after that value changes, and
// it overwrites whatever was set in them. At 30 it gives a forward push of 60, strafe and backward
// limits of 9, and landing and crash limits of 18. The floors keep a slow set-up flyable: below 25
// the landing and crash limits stay at 15, below 20 the strafe limit stays at 6.
void HelicopterController::ChangeAllMaxspeed() {
    const float m = FORWARD_MAXSPEED;
    ALTITUDE_ACC = m * 23.0f / 45.0f;
    FORWARD_ACC = m * 90.0f / 45.0f;
    TURN_ACC = std::max(m * 23.5f / 45.0f, 15.0f);
    STRAFE_ACC = m * 27.0f / 45.0f;
    STRAFE_MAXSPEED = std::max(m * 0.3f, 6.0f);
    BACKWARD_MAXSPEED = m * 0.3f;
    LAND_MAXSPEED = CRASH_MAXSPEED = std::max(m * 0.6f, 15.0f);
    CRASH_LAND_MAXSPEED = 17;
}

// The derived limits are not saved, because RestoreTuning works them out again from the top speed.
// A change made by ChangeBackwardMaxspeed is therefore dropped on restore.
HelicopterController::Tuning HelicopterController::SaveTuning() const {
    Tuning t;
    t.forwardMaxSpeed = FORWARD_MAXSPEED;
    t.forceDrag = ForceDrag;
    t.forceStopEngine = ForceStopEngine;
    t.canCrash = CanCrash;
    t.tempestRight = tempestRight;
    return t;
}

void HelicopterController::RestoreTuning(const Tuning& t) {
    FORWARD_MAXSPEED = t.forwardMaxSpeed;
    ForceDrag = t.forceDrag;
    ForceStopEngine = t.forceStopEngine;
    CanCrash = t.canCrash;
    tempestRight = t.tempestRight;
    ChangeAllMaxspeed();
    // A mission's top speed may have been set before it changed; the derived limits and
    // the drag follow the restored values at once.
    if (Rigidbody* rb = rb_.get(); rb && ForceDrag <= 0 && IsOnGround) rb->SetDrag(initDrag);
}

// Lasts until the next ChangeAllMaxspeed, which InitHeli and RestoreTuning also call.
void HelicopterController::ChangeBackwardMaxspeed() { BACKWARD_MAXSPEED = FORWARD_MAXSPEED; }

// Clears the raw inputs, the wind and the contact count. The smoothed values are left alone, so
// motion fades at the decay rates instead of stopping dead.
void HelicopterController::SetForceReset() {
    NbCollision = 0;
    forceAltitude = forceForward = forceStrafe = forceRight = tempestRight = 0;
}

// The slow and fast rotor models are exclusive: one set is shown while the other is hidden. The
// rotor coefficient changes with them, and any missing object is skipped.
void HelicopterController::SetProp(bool fast) {
    if (GameObject* g = PropFast.get()) g->SetActive(fast);
    if (GameObject* g = PropFast2.get()) g->SetActive(fast);
    if (GameObject* g = PropSlow.get()) g->SetActive(!fast);
    if (GameObject* g = PropSlow2.get()) g->SetActive(!fast);
    const float coef = fast ? 1.0f : CoefPaleTurnSlow;
    if (HeliRotorController* r = MainRotorController.get()) r->CoefPale4 = coef;
    if (HeliRotorController* r = MainRotorController2.get()) r->CoefPale4 = coef;
}

// Stops the rotor sound alone. SoundStartStopCrash must keep playing, since statusGround starts
// the stop sound on it just before calling this; InitHeli silences that source itself.
void HelicopterController::StopSounds() {
    if (AudioSource* a = SoundPale.get()) a->Stop();
}

void HelicopterController::StartAir() {
    // Set to true first because statusGround returns at once when the state does not change;
    // otherwise the lift-off work could be skipped.
    IsOnGround = true;
    EngineStatus = Engine_READY;
    // Full hover power skips the spin-up, so the first airborne step moves the engine from READY
    // to MAX.
    SpeedEngine = baseGravity;
    if (AudioSource* a = SoundPale.get()) a->Play();
    statusGround(false);
    goalHeight = transform()->position().y;
}

// ---------------------------------------------------------------- fixed step

void HelicopterController::FixedUpdate() {
    Rigidbody* rb = rb_.get();
    if (!rb) return;
    const float dt = Time::fixedDeltaTime();
    // A wreck is left to the physics: no inputs, engine or lift. Only the fire is moved along with
    // it.
    if (IsCrashing) {
        if (!CrashWater)
            if (GameObject* f = fireEffect.get())
                if (Transform* cm = CenterMass.get()) f->transform()->SetPosition(cm->position());
        return;
    }
    if (IsPaleContact)
        if (GameObject* s = SparksEffects.get()) s->transform()->SetPosition(paleContactPos);

    // Must come first, as it can call statusGround(false) and so decide which branch below runs in
    // this same step.
    smoothInputs(dt);

    if (IsOnGround) {
        SpeedTotal = 0;
        engineGround(dt);
        rb->AddForce(-transform()->up() * baseGravity, ForceMode::Acceleration);
    } else {
        // The order matters for values passed between steps: lift uses the SpeedForward01 that
        // moveAndTurn stored one step earlier, and tilt uses the shake offsets from the previous
        // turbulence call.
        engineAir(dt);
        lift(dt);
        moveAndTurn(dt);
        strafe();
        tilt(dt);
        SpeedTotal = rb->velocity().magnitude();
        // Shakes only at low speed. Above the limit the phases and offsets stay as they were, and
        // the shake resumes from there.
        if (SpeedTotal < LAND_MAXSPEED) turbulence(dt);
    }
    rotorAndSound();
    groundRay();

    Vector3 v = rb->velocity();
    // Caps the whole velocity, climb and fall included, and keeps its direction.
    if (v.sqrMagnitude() > FORWARD_MAXSPEED_SQUARE) rb->SetVelocity(v.normalized() * FORWARD_MAXSPEED);
}

void HelicopterController::smoothInputs(float dt) {
    // Each step advances the start sequence by one state at most. From OFF the stick starts the
    // engine, engineGround brings it to READY, and only then does a held stick leave the ground.
    // An idling engine becomes READY in one step and lifts off in the next. In STOP the stick has
    // no effect until the engine has run down to OFF.
    if (forceAltitude > 0.2f) {
        if (EngineStatus == Engine_OFF) {
            EngineStatus = Engine_START;
            if (AudioSource* a = SoundStartStopCrash.get())
                if (audioStart) a->PlayOneShot(audioStart);
        } else if (EngineStatus == Engine_IDLEGROUND) {
            EngineStatus = Engine_READY;
        } else if (EngineStatus == Engine_READY) {
            statusGround(false);
        }
    }
    // The height to hold follows the helicopter while it is climbing or falling fast or the
    // altitude stick is held. Otherwise it stays frozen, and lift pulls back towards it.
    if (!IsOnGround && (std::fabs(SpeedAltitude) > 4 || !heliIsZero(forceAltitude)))
        goalHeight = transform()->position().y + hAltitude;

    // One smoothed value: ramps towards a held input, decays without one.
    auto ramp = [dt](float value, float input, float acc, float att, bool forceDecay) {
        // The input also acts as the ceiling. With a step of 0.02 s, input 0.5, acc 1 and att 2,
        // the value gains 0.01 per step up to 0.5, then loses 0.04 and climbs again, so it hovers
        // just under the input. A value beyond the input on either side decays first. forceDecay,
        // used on the ground, ignores the stick.
        float step;
        if (heliIsZero(input) || forceDecay) step = -dt * att * heliSgn(value);
        else if (-std::fabs(input) < value && value < std::fabs(input)) step = dt * input * acc;
        else step = -dt * att * heliSgn(value);
        return Mathf::Clamp(value + step, -1.0f, 1.0f);
    };
    hMove.y = ramp(hMove.y, forceForward, FORWARD_INERTIE_ACC, FORWARD_INERTIE_ATT, IsOnGround);
    hMove.x = ramp(hMove.x, forceRight + tempestRight, TURN_INERTIE_ACC, TURN_INERTIE_ATT, IsOnGround);
    hStrafe = ramp(hStrafe, forceStrafe, STRAFE_INERTIE_ACC, STRAFE_INERTIE_ATT, IsOnGround);

    float step;
    // The same rule with two differences: it also builds up on the ground, so climb power is ready
    // at lift-off, and reversing runs at double rate. From -0.5 with full up stick, a 0.02 s step
    // adds 0.08 instead of 0.04.
    if (!heliIsZero(forceAltitude) && -std::fabs(forceAltitude) < hAltitude && hAltitude < std::fabs(forceAltitude)) {
        step = dt * forceAltitude * ALTITUDE_INERTIE_ACC;
        if (heliSgn(hAltitude) != heliSgn(forceAltitude)) step *= 2;
    } else {
        step = -dt * ALTITUDE_INERTIE_ATT * heliSgn(hAltitude);
    }
    hAltitude = Mathf::Clamp(hAltitude + step, -1.0f, 1.0f);
}

void HelicopterController::engineGround(float dt) {
    // With gravity 9.81 and the default 0.5 this is 4.905. START gains 5 per second and so takes
    // about a second to reach it; a landed engine at full power falls back to it in about half a
    // second.
    const float idle = baseGravity * StatusEngineIdlePercent;
    switch (EngineStatus) {
        case Engine_STOP:
            if (SpeedEngine > 0) {
                SpeedEngine -= 5 * dt;
                if (SpeedEngine < 0) {
                    EngineStatus = Engine_OFF;
                    SpeedEngine = 0;
                }
            }
            break;
        case Engine_IDLEGROUND:
            if (SpeedEngine > idle) SpeedEngine = std::max(idle, SpeedEngine - 10 * dt);
            break;
        case Engine_START:
            if (SpeedEngine < idle) SpeedEngine += 5 * dt;
            if (SpeedEngine >= idle) {
                SpeedEngine = idle;
                EngineStatus = Engine_READY;
                if (AudioSource* a = SoundPale.get()) a->Play();
            }
            break;
        default: break;
    }
}

// Finishes the spin-up after lift-off: from 4.905 to 9.81 at 3 per second takes about 1.6 s. Only
// READY moves on; in any other state the power stays unchanged.
void HelicopterController::engineAir(float dt) {
    if (EngineStatus != Engine_READY) return;
    if (SpeedEngine < baseGravity) SpeedEngine += 3 * dt;
    if (SpeedEngine >= baseGravity) {
        SpeedEngine = baseGravity;
        EngineStatus = Engine_MAX;
    }
}

void HelicopterController::lift(float /*dt*/) {
    Rigidbody* rb = rb_.get();
    SpeedAltitude = rb->velocity().y;
    const Vector3 up = transform()->up();
    // SpeedEngine carries the weight, hAltitude adds climb or descent, and forward speed
    // strengthens whichever of these is active by up to 13. The force follows the helicopter's own
    // up axis, so tilting turns part of it sideways.
    rb->AddForce(up * (ALTITUDE_ACC * hAltitude + SpeedEngine + heliSgn(hAltitude) * SpeedForward01 * 13),
                 ForceMode::Acceleration);
    // A spring towards goalHeight, active while the forward or turn stick is held: 2 m too low
    // adds 6 m/s² of lift.
    if (!heliIsZero(forceForward) || !heliIsZero(forceRight))
        rb->AddForce(up * ((goalHeight - transform()->position().y) * 3), ForceMode::Acceleration);
}

void HelicopterController::moveAndTurn(float dt) {
    Rigidbody* rb = rb_.get();
    Transform* t = transform();
    const Vector3 v = rb->velocity();
    SpeedForward = Vector3::Dot(v, t->forward());
    // The factor 1.1 makes this reach 1 at about 91% of top speed, 27.3 when the limit is 30.
    // FORWARD_MAXSPEED must not be zero.
    SpeedForward01 = Mathf::Clamp(std::fabs(SpeedForward / FORWARD_MAXSPEED) * 1.1f, 0.0f, 1.0f);
    SpeedTurn = rb->angularVelocity().y;

    // Rewritten on every airborne step, so a new ForceDrag takes effect at the next one. ForceDrag
    // is a lower limit: 0 leaves 1.2 or 2.0 in force, while 3 overrides both.
    rb->SetDrag(std::max(ForceDrag, std::fabs(forceForward) < 0.4f ? 1.2f : 2.0f));

    // Moderate forward input sharpens the turn. With turnTiltForcePercent 2 and full turn, the
    // factor is 1 at no forward input, 1.25 at half and 1 again at full.
    const float target =
        TURN_ACC * Mathf::Lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::fabs(hMove.y)), hMove.y);
    hTurn = Mathf::Lerp(hTurn, target, dt * TURN_ACC);
    // Torque is applied only while the yaw rate is below a limit scaled by the stick plus wind, so
    // with neither the spin is left to angular drag. Multiplying by mass makes the turn
    // independent of weight, and at full speed 45% of the torque remains.
    if (std::fabs(SpeedTurn) < TURN_MAXSPEED * std::fabs(forceRight + tempestRight))
        rb->AddTorque(t->up() * (hTurn * rb->mass() * Mathf::Clamp(1 - SpeedForward01, 0.45f, 1.0f)), ForceMode::Force);

    const float k = forceAltitude > 0 ? 5.0f : 3.0f;
    // The stick sets the speed at which pushing stops, and climbing lowers it: with a limit of 30,
    // full forward and full climb stop at 25. With the stick at zero the two conditions exclude
    // each other, so the helicopter coasts on drag.
    if (SpeedForward > -BACKWARD_MAXSPEED * std::fabs(forceForward) &&
        SpeedForward < std::fabs(forceForward) * (FORWARD_MAXSPEED - forceAltitude * k)) {
        Vector3 nose = t->forward();
        // Flattened so that a lowered nose does not push the helicopter into the ground. It is not
        // normalized again, so the push shrinks a little as the pitch grows.
        nose.y = 0;
        rb->AddForce(nose * (hMove.y * FORWARD_ACC), ForceMode::Acceleration);
    }
}

void HelicopterController::strafe() {
    Rigidbody* rb = rb_.get();
    Transform* t = transform();
    SpeedStrafe = Vector3::Dot(rb->velocity(), t->right());
    // Beyond the limit there is no sideways push in either direction, and drag brings the speed
    // down.
    if (std::fabs(SpeedStrafe) < STRAFE_MAXSPEED) {
        Vector3 side = t->right();
        side.y = 0;
        rb->AddForce(side * (hStrafe * STRAFE_ACC), ForceMode::Acceleration);
    }
}

void HelicopterController::tilt(float dt) {
    const float roll = Mathf::Clamp(hStrafe * STRAFE_TILT_ACC + hMove.x * TURN_TILT_ACC, -TURN_TILT_ACC, TURN_TILT_ACC);
    // Using dt as the blend factor closes about 2% of the gap in a 0.02 s step, so the body leans
    // over in roughly a second.
    hTilt.x = Mathf::Lerp(hTilt.x, roll, dt);
    hTilt.y = Mathf::Lerp(hTilt.y, hMove.y * FORWARD_TILT_ACC, dt);
    Transform* t = transform();
    const float yaw = t->localEulerAngles().y;
    // Pitch and roll are written directly, which works because statusGround freezes those axes in
    // the air. Yaw is read back unchanged, as the torque in moveAndTurn owns it.
    t->SetLocalEulerAngles(Vector3(hTilt.y + addTurbY, yaw, addTurbX - hTilt.x));
}

void HelicopterController::turbulence(float dt) {
    // Three unrelated rates, with periods of about 3.9, 2.3 and 2 s, keep the shake from looking
    // regular. Each phase is wrapped at a full turn so it stays small and precise.
    countTurb1 += 1.6f * dt;
    countTurb2 += 2.7f * dt;
    countTurb3 += 3.1f * dt;
    const float twoPi = Config::TwoPi;
    if (countTurb1 > twoPi) countTurb1 -= twoPi;
    if (countTurb2 > twoPi) countTurb2 -= twoPi;
    if (countTurb3 > twoPi) countTurb3 -= twoPi;
    const float s1 = std::sin(countTurb1), s2 = std::sin(countTurb2), s3 = std::sin(countTurb3);
    rb_->AddForce(Vector3::up() * ((s1 + s3) * forceUp_turbulance), ForceMode::Acceleration);
    addTurbX = (s1 + s2) * forceTurn_turbulance;
    addTurbY = (s1 + s3) * forceTurn_turbulance;
}

void HelicopterController::rotorAndSound() {
    SpeedPale = rotatePaleIdle + forceAltitude * rotatePaleForce;
    // True for every state but MAX. The cap matters early in the spin-up: at SpeedEngine 0.3 it is
    // 27 against an idle of 50, and above about 0.56 it no longer bites. At rest it holds the
    // rotor at 0.
    if (EngineStatus <= Engine_READY) {
        float limit = SpeedEngine * rotatePaleStart;
        if (forceAltitude > 0) limit += forceAltitude * rotatePaleForce;
        SpeedPale = std::min(SpeedPale, limit);
    }
    if (HeliRotorController* r = MainRotorController.get()) r->SetRotarSpeed(SpeedPale);
    if (HeliRotorController* r = MainRotorController2.get()) r->SetRotarSpeed(SpeedPale);
    if (HeliRotorController* r = SubRotorController.get()) r->SetRotarSpeed(rotatePale2Percent * SpeedPale);
    // Pitch is 1 at idle speed and reaches its 1.4 ceiling well before full climb.
    if (AudioSource* a = SoundPale.get())
        a->pitch = Mathf::Clamp(SpeedPale / rotatePaleIdle + forceAltitude * 0.2f, 0.7f, 1.4f);
}

void HelicopterController::groundRay() {
    if (IsOnGround) {
        GroundDistance = 0;
        return;
    }
    RaycastHit hit;
    // Starts 1 m above the pivot so that a pivot level with the surface still hits it; the stored
    // distance includes that metre. A miss gives 300, the length of the ray.
    if (Physics::Raycast(transform()->position() + Vector3::up(), Vector3::down(), hit, 300, layerMaskGun))
        GroundDistance = hit.distance;
    else GroundDistance = 300;
}

// ---------------------------------------------------------------- ground status

void HelicopterController::statusGround(bool onGround) {
    // Repeated calls change nothing, so contact callbacks may ask for a landing every step and it
    // is counted and heard once.
    if (onGround == IsOnGround) return;
    IsOnGround = onGround;
    SetProp(!onGround);
    Rigidbody* rb = rb_.get();
    if (!onGround) {
        if (rb) rb->SetConstraints(FreezeRotationX | FreezeRotationZ);
        countTurb1 = countTurb2 = countTurb3 = 0;
        addTurbX = addTurbY = 0;
        const Vector3 e = transform()->localEulerAngles();
        // The tilt starts from the attitude the helicopter has on the ground, so lifting off from
        // a slope does not snap it level. Roll is negated here because tilt negates it when
        // writing.
        hTilt.y = wrap180(e.x);
        hTilt.x = -wrap180(e.z);
        if (rb) rb->SetAngularDrag(initAngularDrag);
        return;
    }
    if (rb) {
        // Frees all axes so that the helicopter can settle on uneven ground, with more angular
        // drag to calm it.
        rb->SetConstraints(RigidbodyConstraintsNone);
        rb->SetAngularDrag(2);
    }
    if (EngineStatus > 0) ++landingCount;  // a powered touch-down, not a wreck settling
    // A one-time request: it is cleared here, so the next landing idles as usual.
    if (ForceStopEngine) {
        ForceStopEngine = false;
        if (AudioSource* a = SoundStartStopCrash.get())
            if (audioStop) a->PlayOneShot(audioStop);
        EngineStatus = Engine_STOP;
        StopSounds();
    } else if (EngineStatus > 0) {
        EngineStatus = Engine_IDLEGROUND;
        if (AudioSource* a = SoundGroundHit.get()) {
            // Louder for harder touch-downs, using the vertical speed of the last airborne step:
            // 13.6 against 17 gives 0.8, and anything gentler than 10.2 plays at 0.6.
            a->volume = Mathf::Clamp(std::fabs(SpeedAltitude) / CRASH_LAND_MAXSPEED, 0.6f, 1.0f);
            a->Play();
        }
    }
}

// ---------------------------------------------------------------- contacts

bool HelicopterController::pairOf(const Collision& c, const Collider*& own, const Collider*& other) const {
    // Uses the tags to put the helicopter's collider in own, as the first contact may list the
    // pair either way round. It returns false without contacts or with a null collider, and the
    // callers then ignore the collision.
    if (c.contacts.empty()) return false;
    own = c.contacts[0].thisCollider.get();
    other = c.contacts[0].otherCollider.get();
    if (!hasHeliTag(own) && tagOf(other) != "Untagged") std::swap(own, other);
    return own && other;
}

bool HelicopterController::landingTest(const Collider* other, const Vector3& contactPoint) const {
    // The stick test matches the lift-off threshold in smoothInputs; without it a landing under a
    // raised stick would take off again at once.
    if (IsOnGround || SpeedTotal >= LAND_MAXSPEED || forceAltitude >= 0.2f) return false;
    if (other && other->gameObject()->tag == "Terrain") {
        if (const TerrainCollider* tc = terrain.get()) {
            // The sampled height is relative to the terrain object, so its own height is added.
            // With a sample of 12 and a terrain at -2 the ground is at 10, and the pivot may be at
            // most at 13.
            float h = tc->SampleHeight(contactPoint) + tc->transform()->position().y;
            if (transform()->position().y > h + 3) return false;
        }
    }
    return true;
}

void HelicopterController::setPaleContactPos(const Vector3& p) {
    // Takes the height from the rotor's marker when there is one, so the sparks stay at blade
    // level, and only x and z from the contact.
    const float y = Pale1ColForSparks ? Pale1ColForSparks->position().y : p.y;
    paleContactPos = Vector3(p.x, y, p.z);
}

void HelicopterController::sparks(bool on) {
    GameObject* s = SparksEffects.get();
    if (!s) return;
    // Moved before it is switched on, so the effect does not start at its previous place.
    if (on) s->transform()->SetPosition(paleContactPos);
    s->SetActive(on);
    if (AudioSource* a = s->GetComponent<AudioSource>()) {
        if (on && !a->isPlaying()) a->Play();
        if (!on) a->Stop();
    }
}

void HelicopterController::OnCollisionEnter(const Collision& c) {
    // Counted before any filter, because OnCollisionExit counts down without one; moving this
    // below a return would unbalance the two.
    ++NbCollision;
    if (IsCrashing || c.contacts.empty()) return;
    const Collider* own = nullptr;
    const Collider* other = nullptr;
    if (!pairOf(c, own, other)) return;
    const int layer = other->gameObject()->layer;
    if (layer != LayerGround && layer != LayerObstacle) return;
    const std::string& ownTag = own->gameObject()->tag;
    // Judges the speeds stored by the last airborne step rather than the velocity left after the
    // impact.
    if ((SpeedTotal > CRASH_MAXSPEED || std::fabs(SpeedAltitude) > CRASH_LAND_MAXSPEED) && CanCrash) {
        setCrash();
    } else if (ownTag == "Landing" && layer == LayerGround) {
        if (landingTest(other, c.contacts[0].point)) statusGround(true);
    } else if ((ownTag == "Pale" || ownTag == "Body") && EngineStatus >= Engine_STOP) {
        IsPaleContact = true;
        setPaleContactPos(c.contacts[0].point);
        sparks(true);
    }
}

// Gives a refused landing another chance: skids that touched down too fast, or with the climb
// stick raised, land once landingTest passes. It also keeps the spark position on the moving
// contact.
void HelicopterController::OnCollisionStay(const Collision& c) {
    if (IsCrashing || c.contacts.empty()) return;
    const Collider* own = nullptr;
    const Collider* other = nullptr;
    if (!pairOf(c, own, other)) return;
    const int layer = other->gameObject()->layer;
    const std::string& ownTag = own->gameObject()->tag;
    if (layer == LayerGround && ownTag == "Landing") {
        if (landingTest(other, c.contacts[0].point)) statusGround(true);
    } else if (((layer == LayerGround || layer == LayerObstacle) && ownTag == "Pale") || ownTag == "Body") {
        setPaleContactPos(c.contacts[0].point);
    }
}

void HelicopterController::OnCollisionExit(const Collision&) {
    if (NbCollision > 0) --NbCollision;
    // Sparks end only when the last contact is gone, whichever part it belonged to.
    if (IsPaleContact && NbCollision == 0) {
        IsPaleContact = false;
        sparks(false);
    }
}

void HelicopterController::OnTriggerEnter(Collider* other) {
    if (IsCrashing || !other) return;
    const int layer = other->gameObject()->layer;
    if (layer == LayerWater) {
        // Must be set before setCrash, which uses it to choose between splash and fire. CanCrash
        // is not consulted here, so water and deadly volumes wreck the helicopter even when
        // impacts cannot.
        CrashWater = true;
        setCrash();
    } else if (layer == LayerDeadly) {
        setCrash();
    }
}

// ---------------------------------------------------------------- crash and repair

void HelicopterController::setCrash() {
    if (IsCrashing) return;
    IsCrashing = true;
    ++crashCount;
    SetProp(false);
    EngineStatus = Engine_OFF;
    Rigidbody* rb = rb_.get();
    if (rb) {
        // The axes frozen for flight are released, or the random tumbling impulse below could not
        // turn the wreck over.
        rb->SetConstraints(RigidbodyConstraintsNone);
        const float s1 = heliRandomSign(), s2 = heliRandomSign();
        rb->AddRelativeTorque(Vector3(rb->mass() * 300 * s1, 0, rb->mass() * 300 * s2), ForceMode::Impulse);
    }
    StopSounds();
    sparks(false);
    IsPaleContact = false;
    ExplodeMesh();
    const Vector3 at = CenterMass ? CenterMass->position() : transform()->position();
    if (CrashWater) {
        if (SplashEffect) Instantiate(SplashEffect, at, Quaternion::identity());
        if (rb) {
            rb->SetDrag(7);
            rb->SetAngularDrag(2);
        }
        if (!writer_)
            if (GameObject* cam = GameObject::Find("Main Camera")) writer_ = cam->GetComponent<Write>();
        if (Write* w = writer_.get()) {
            w->hasFailedExplication = true;
            w->failedExplication = WaterText;
        }
        // The reason is stored before reportLost runs, so it is already in place when the mission
        // is told.
        Config::failedExplication = WaterText;
    } else {
        if (rb) {
            rb->SetAngularDrag(1);
            // Scaled by mass, so the wreck hops at 5 m/s whatever it weighs.
            rb->AddForce(Vector3::up() * (5 * rb->mass()), ForceMode::Impulse);
        }
        if (FireEffect) fireEffect = Instantiate(FireEffect, at, Quaternion::identity());
        if (AudioSource* a = SoundStartStopCrash.get())
            if (audioCrash) a->PlayOneShot(audioCrash);
    }
    reportLost();
}

// A crash loses the running mission; in free flight there is no mission to lose and the
// wreck waits for a repair.
void HelicopterController::reportLost() {
    if (!Config::currentMISSION || Config::MissionStep != Config::mstepInGame) return;
    // Tried again in case the object could not be found in Awake.
    if (!missions_) missions_ = PartnerRef<IMissionFlow>::On(GameObject::Find("Missions"));
    if (IMissionFlow* m = missions_.get()) m->LostMission();
}

void HelicopterController::ExplodeMesh() {
    for (const Ref<GameObject>& r : DetachDetailObject) {
        GameObject* part = r.get();
        if (!part || !part->activeInHierarchy()) continue;
        GameObject* clone = copyLook(part);
        DetachDetailObjectClone.push_back(clone);
        // The original is hidden, not destroyed, so that RepairRespawnHeli can switch it back on.
        part->SetActive(false);
        Rigidbody* body = clone->GetComponent<Rigidbody>();
        if (!body) body = clone->AddComponent<Rigidbody>();
        if (!clone->GetComponent<BoxCollider>()) {
            BoxCollider* box = clone->AddComponent<BoxCollider>();
            box->SetSize(Vector3(0.6f, 0.4f, 1.2f));
        }
        body->SetMass(10);
        body->SetDrag(1);
        // On a mass of 10 this throws the part up at 8 m/s or slightly more. The sideways impulse
        // below favours the part's own forward direction, ranging from about -30 to 70.
        body->AddForce(Vector3::up() * (float(Random::Range(0, 10)) + 80), ForceMode::Impulse);
        body->AddRelativeForce(Vector3(float(Random::Range(0, 50)) * heliRandomSign(), 0,
                                       heliRandomSign() * float(Random::Range(0, 50)) + 20),
                               ForceMode::Impulse);
        body->AddTorque(Vector3(30 * heliRandomSign(), 30 * heliRandomSign(), 30 * heliRandomSign()),
                        ForceMode::Impulse);
    }
}

// Removes the debris and fire, shows the real parts again and resets the state last, which also
// ends IsCrashing. The helicopter is not moved, so place it before calling: InitHeli takes
// goalHeight from the current position.
void HelicopterController::RepairRespawnHeli() {
    for (const Ref<GameObject>& c : DetachDetailObjectClone)
        if (GameObject* g = c.get()) Destroy(g);
    DetachDetailObjectClone.clear();
    if (GameObject* f = fireEffect.get()) Destroy(f);
    fireEffect = nullptr;
    for (const Ref<GameObject>& r : DetachDetailObject)
        if (GameObject* p = r.get()) p->SetActive(true);
    InitHeli();
}

}  // namespace sp
