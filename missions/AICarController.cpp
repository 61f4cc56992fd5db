/*
 * Drives a computer car that either chases a target or follows waypoints. Each frame navigation
 * turns the bearing to the aim point into wanted steer, gas and brake, the avoidance rays add
 * their correction, feedWheels passes the result to SimpleCarPhysic, and stuckCheck chooses
 * between forward and reverse. The steps talk through shared members, so their order matters: rays
 * and direction found in one frame act on the steering of the next. Crashed and finished are end
 * states in which the car brakes to a halt. Speeds are in km/h, while the rigidbody's velocity is
 * multiplied by 3.6 to match.
 */
#include "missions/AICarController.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "missions/ArrestMain.h"
#include "missions/ShakeoffMain.h"
#include "missions/SimpleCarPhysic.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

namespace {

constexpr float kRayHeight = 0.7f;  // m above the car's origin
constexpr float kRayAhead = 2.6f;   // m ahead of the origin: just past the nose
constexpr float kSteerRange = 55;   // degrees of bearing for full steer
constexpr float kFinishDrag = 0.3f;

// Distances and headings are taken on the ground plane, so a difference in height does not count.
Vector3 flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void AICarController::Awake() {
    carController_ = GetComponent<SimpleCarPhysic>();
    rigid_ = GetComponent<Rigidbody>();
    IsCrashed = IsFinnished = IsGiveUp = IsTransparent = false;
    if (GameObject* s = crashedSmokes.get()) s->SetActive(false);
    // One side is drawn per car and kept; it gives the slight turn with which the car brakes after
    // finishing, crashing or outside play.
    steerWhenFinish = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    currentMaxSpeed = originalMaxSpeed;
    maximumSpeedDiv36 = originalMaxSpeed / 3.6f;
    if (MyPlayerManager* p = Config::MyPlayer.get()) myPlayer = p->transform();
}

void AICarController::Start() {
    // Second try: the player may not have been registered yet when Awake ran.
    if (!myPlayer)
        if (MyPlayerManager* p = Config::MyPlayer.get()) myPlayer = p->transform();
    if (!targetChase) targetChase = myPlayer;
    if (const OneMission* m = Config::currentMISSION.get()) {
        if (m->Type == Config::typeShakeOff) myShakeMain = GetComponentInParent<ShakeoffMain>();
        if (m->Type == Config::typeArrest) myArrestMain = GetComponentInParent<ArrestMain>();
    }
    // A list filled beforehand is kept as it is. When gathered here, wheel colliders are left out,
    // so setGhost does not change their layer on their own account.
    if (allCollider.empty())
        for (Collider* c : GetComponentsInChildren<Collider>(true))
            if (!dynamic_cast<WheelCollider*>(c)) allCollider.push_back(c);
    ownLayers_.clear();
    // Runs parallel to allCollider; an empty entry still gets a 0 so that the indexes stay matched
    // for setGhost.
    for (const Ref<Collider>& c : allCollider) ownLayers_.push_back(c ? c->gameObject()->layer : 0);
    if (_AIType == FollowWaypoints) {
        currentWaypoint = 0;
        aimAtWaypoint();
    }
    started_ = true;
}

// ---------------------------------------------------------------- operations

void AICarController::ForceFinnish() {
    if (GameObject* g = Gyrophare.get()) g->SetActive(false);
    IsFinnished = true;
}

void AICarController::ForceFinnishCrashed() { GoingCrash(); }

void AICarController::GoingCrash() {
    // Several callers can report a crash; the first one wins, so the sound and smoke start once.
    if (IsCrashed) return;
    if (AudioSource* a = engineSound.get()) a->Stop();
    IsCrashed = true;
    if (GameObject* s = crashedSmokes.get()) s->SetActive(true);
    if (AudioSource* a = crashSound.get()) a->Play();
}

void AICarController::EnterBrakeZone(float limitKmh) {
    inBrakeZone = true;
    maximumSpeedInBrakeZone = limitKmh;
}

void AICarController::ExitBrakeZone() {
    inBrakeZone = false;
    maximumSpeedInBrakeZone = 0;
}

float AICarController::DistanceToPlayer() const {
    Transform* p = myPlayer.get();
    // With no player the distance counts as huge, so a car that waits for the player drives at
    // half speed.
    if (!p) return 1e9f;
    return flat(p->position() - transform()->position()).magnitude();
}

// Besides returning the angle, this leaves the distance to p in myParam2Point. The waypoint test
// in navigation reads that distance, so the last call before it must be for the current aim.
float AICarController::bearingTo(const Vector3& p) {
    Transform* t = transform();
    myParam2Point.calculParam(t->position(), p, t->eulerAngles().y);
    return myParam2Point.angleXZ;
}

void AICarController::aimAtWaypoint() {
    if (waypointsContainer.empty()) return;
    currentWaypoint = std::clamp(currentWaypoint, 0, int(waypointsContainer.size()) - 1);
    Transform* w = waypointsContainer[size_t(currentWaypoint)].get();
    // An empty waypoint leaves the previous aim position in force.
    if (!w) return;
    float offset = 0;
    if (OffsetCheckpointPos > 0) {
        // Spreads cars across the road in steps of 0.1. With OffsetCheckpointPos 4, n = 0 gives -2
        // and n = 30 gives +1 along the waypoint's right axis.
        int n = Random::Range(0, std::max(1, int(OffsetCheckpointPos * 10)));
        offset = float(n) / 10.0f - OffsetCheckpointPos / 2;
    }
    currentCheckpointPos = w->position() + w->right() * offset;
}

void AICarController::setGhost(bool on) {
    // Repeated calls change nothing, so callers that also need a new top speed on a car that is
    // not a ghost must set it themselves.
    if (on == IsTransparent) return;
    IsTransparent = on;
    const float share = IsGiveUp ? GiveUpSpeedShare : 1.0f;
    if (on) {
        currentMaxSpeed = originalMaxSpeed * GhostSpeedShare;
        if (SimpleCarPhysic* c = carController_.get()) c->direction = 1;
        resetTime = 0;
        rayInput = 0;
        if (Transform* t = targetChase.get()) {
            Vector3 d = flat(t->position() - transform()->position());
            // The car is turned to face its target at once; the length test avoids a direction
            // from a zero vector when both stand on the same spot.
            if (d.sqrMagnitude() > 1e-4f) transform()->SetRotation(Quaternion::LookRotation(d.normalized()));
        }
        for (const Ref<Collider>& c : allCollider)
            if (c) c->gameObject()->layer = GhostLayer;
    } else {
        currentMaxSpeed = originalMaxSpeed * share;
        // Each collider goes back to its own layer (not the player's: a player-only volume
        // would take the car for the player).
        for (size_t i = 0; i < allCollider.size(); ++i)
            if (Collider* c = allCollider[i].get()) c->gameObject()->layer = i < ownLayers_.size() ? ownLayers_[i] : 0;
    }
}

// ---------------------------------------------------------------- the frame

void AICarController::Update() {
    const float dt = Time::deltaTime();
    SimpleCarPhysic* car = carController_.get();
    Rigidbody* rb = rigid_.get();
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepWinMission) {
        steerInput = steerWhenFinish * 0.05f;
        gasInput = 0;
        brakeInput = 1;
        if (car) {
            car->steerInput = steerInput;
            car->gasInput = 0;
            car->brakeInput = 1;
        }
        return;
    }
    if (rb) {
        Vector3 v = rb->velocity();
        Speed = v.magnitude() * 3.6f;
        // The cut brings the car down to its current top speed, never up to it.
        if (Speed > currentMaxSpeed && Speed > 0) {
            // At 150 km/h with a top speed of 120, keep is 0.8 and the velocity shrinks without
            // changing direction. Speed still holds the value from before the cut for the rest of
            // this frame.
            float keep = std::max(0.0f, currentMaxSpeed) / Speed;
            rb->SetVelocity(v * keep);
        }
    }
    // Start delay: the car stands on its brakes until countBegin reaches waitBegin. A waitBegin of
    // 0 means no delay.
    if (waitBegin != 0 && countBegin < waitBegin) {
        countBegin = std::min(waitBegin, countBegin + dt);
        if (car) {
            car->gasInput = 0;
            car->brakeInput = 1;
        }
        return;
    }
    if (Speed < 1 && !IsFinnished && CrashIfStoped) {
        countArreter += dt;
        if (countArreter > StopCrashTime) GoingCrash();
    }
    navigation(dt);
    // Runs after navigation, so the rays cast here steer the car in the next frame. Ghosts pass
    // through obstacles and cast none.
    if (!IsTransparent && AvoidObject && !IsCrashed && !IsFinnished) avoidance();
    feedWheels(dt);
    stuckCheck(dt);
}

void AICarController::navigation(float dt) {
    SimpleCarPhysic* car = carController_.get();
    if (car) car->speed = Speed;
    if (IsCrashed || IsFinnished) {
        if (Rigidbody* rb = rigid_.get()) rb->SetDrag(kFinishDrag);
        steerInput = steerWhenFinish * 0.02f;
        gasInput = 0;
        brakeInput = 1;
        return;
    }
    Transform* t = transform();
    Vector3 aim;
    if (_AIType == ChasePlayer) {
        // For the first BeginForward seconds the aim lies 10 units straight ahead, so the car
        // pulls away before it turns to its target. During that time d measures this point and not
        // the target.
        if (BeginForward > 0) {
            BeginForward -= dt;
            aim = t->position() + t->forward() * 10.0f;
        } else if (Transform* target = targetChase.get()) {
            // Aims a little in front of the target, to meet it rather than trail it.
            aim = target->position() + target->forward() * 3.0f;
        } else {
            aim = t->position() + t->forward() * 10.0f;
        }
        const float d = flat(aim - t->position()).magnitude();
        if (canTroughObject) {
            if (d > GhostDistance && !IsTransparent && !IsGiveUp) setGhost(true);
            else if (IsTransparent && d <= GhostDistance) setGhost(false);
        }
        if (!IsGiveUp) {
            TimeBeforeGiveUp -= dt;
            if (TimeBeforeGiveUp <= 0) {
                // Must be set before setGhost, which reads it to choose the restored speed. The
                // speed is set again below because setGhost returns early when the car was not a
                // ghost.
                IsGiveUp = true;
                setGhost(false);
                currentMaxSpeed = originalMaxSpeed * GiveUpSpeedShare;
            }
        }
        const float bearing = bearingTo(aim);
        // A close target well off to the side cannot be reached at speed, so the car brakes for at
        // least 0.2 s. Taking the larger value keeps a longer brake already running.
        if (Speed > 20 && d < 20 && std::fabs(bearing) > 25) ForceBrake = std::max(ForceBrake, 0.2f);
        const float wanted = std::clamp(bearing / kSteerRange, -1.0f, 1.0f);
        // At high speed even a small error counts: 0.06 of full steer is 3.3 degrees of bearing.
        if (Speed > 120 && !ignoreWaypointNow && d < 30 && std::fabs(wanted) > 0.06f)
            ForceBrake = std::max(ForceBrake, 0.5f);
    } else {
        aim = currentCheckpointPos;
        if (WaitIfPlayerTooFar && !IsGiveUp) {
            const bool far = DistanceToPlayer() > PlayerFarDistance;
            currentMaxSpeed = far ? originalMaxSpeed * 0.5f : originalMaxSpeed;
        }
    }

    // A bearing of 27.5 degrees gives half steer, and 55 or more gives full steer. The call also
    // refreshes the distance used by the waypoint test below.
    const float s = std::clamp(bearingTo(aim) / kSteerRange, -1.0f, 1.0f);
    const int direction = car ? car->direction : 1;
    // Strong ray steering replaces the steering to the aim, weak ray steering is added to it. In
    // reverse the signs flip, because a car backing up swings its nose the other way.
    float steer = direction >= 0 ? (raycasting && ignoreWaypointNow ? rayInput : s + rayInput) : -s - rayInput;
    steerInput = std::clamp(steer, -1.0f, 1.0f);

    if (inBrakeZone) {
        const float m = maximumSpeedInBrakeZone;
        if (m <= 0) {  // a zone that asks for a stop: no limit to divide by
            brakeInput = 1;
            gasInput = 0;
        } else {
            // With a limit of 60, a speed of 90 gives brake 0.5 and no gas, while 45 gives no
            // brake and gas 0.25. At the limit itself both are 0 and the car rolls.
            brakeInput = Mathf::Clamp01((Speed - m) / m);
            gasInput = 1 - Mathf::Clamp01(Speed / m);
        }
    } else {
        gasInput = 1;
        // Gas stays full in a bend and the brake works against it: a steer of 0.8 at 25 km/h or
        // more gives a brake of 0.52.
        brakeInput = (Speed >= 25 && std::fabs(steerInput) > 0.3f) ? std::min(std::fabs(steerInput), 1.0f) * 0.65f : 0;
    }

    if (_AIType == FollowWaypoints && !waypointsContainer.empty() &&
        myParam2Point.distanceXZ < nextWaypointPassRadius) {
        ++currentWaypoint;
        if (currentWaypoint >= int(waypointsContainer.size())) {
            ++lap;
            if (lap >= nbLap) {
                // Stays on the last waypoint so the index remains valid; from the next frame
                // navigation brakes the car.
                currentWaypoint = int(waypointsContainer.size()) - 1;
                IsFinnished = true;
                return;
            }
            currentWaypoint = 0;
        }
        aimAtWaypoint();
    }
}

void AICarController::avoidance() {
    Transform* t = transform();
    const Vector3 origin = t->position() + t->up() * kRayHeight + t->forward() * kRayAhead;
    struct Ray {
        float yaw;
        float length;
        int kind;  // 0 wide right, 1 wide left, 2 tight right, 3 tight left, 4 side right, 5 side left
    };
    const Ray rays[6] = {{25, wideRayLength, 0},  {-25, wideRayLength, 1}, {7, tightRayLength, 2},
                         {-7, tightRayLength, 3}, {90, sideRayLength, 4},  {-90, sideRayLength, 5}};
    float sum = 0;
    bool any = false;
    for (const Ray& r : rays) {
        // A length of 0 or less switches that ray off and keeps the division below from dividing
        // by zero.
        if (r.length <= 0) continue;
        Vector3 dir = Quaternion::AngleAxis(r.yaw, t->up()) * t->forward();
        RaycastHit hit;
        if (!Physics::Raycast(origin, dir, hit, r.length, obstacleLayers, QueryTriggerInteraction::Ignore)) continue;
        if (hit.collider && hit.collider->transform()->IsChildOf(t)) continue;  // its own parts
        // 0 is touching and 1 is the end of the ray, so nearer obstacles push harder. Hits on the
        // right push left (negative) and the other way round. At half length a wide ray gives 0.25
        // and a tight or side ray 0.5.
        const float k = Mathf::Clamp01(hit.distance / r.length);
        any = true;
        switch (r.kind) {
            case 0: sum += -0.5f + 0.5f * k; break;
            case 1: sum += 0.5f - 0.5f * k; break;
            case 2: sum += k - 1; break;
            case 3: sum += 1 - k; break;
            case 4: sum += -(1 - k); break;
            default: sum += 1 - k; break;
        }
    }
    raycasting = any;
    rayInput = any ? sum : 0;
    // Equal hits on both sides cancel out, and the car then keeps steering to its aim although
    // rays are hitting.
    ignoreWaypointNow = any && std::fabs(rayInput) > 0.1f;
}

void AICarController::feedWheels(float dt) {
    SimpleCarPhysic* car = carController_.get();
    if (!car) return;
    const float top = currentMaxSpeed > 0 ? currentMaxSpeed : 1;
    // Gas fades over the last tenth below top speed: with a top of 120, it is full up to 108, half
    // at 114 and zero at 120. The direction's sign turns it into reverse gas.
    car->gasInput = float(car->direction) * gasInput * Mathf::Clamp01(10 * (1 - Speed / top));
    // The wheels follow the wanted steer: back through the middle first on a change of
    // side, then out towards the wanted angle.
    const float wanted = steerInput;
    // Zero counts as the positive side. A centred wheel asked to go left therefore passes through
    // the first block unchanged and is let into the second by its test for 0.
    const bool sameSide = (wheelSteer_ >= 0) == (wanted >= 0);
    if (!sameSide) {
        float step = SteerATT * dt;
        // Stops exactly at 0 instead of overshooting, since the next test needs a true 0 to let
        // the wheel out to the other side.
        wheelSteer_ = std::fabs(wheelSteer_) <= step ? 0 : wheelSteer_ - std::copysign(step, wheelSteer_);
    }
    if (std::fabs(wheelSteer_) < std::fabs(wanted) && (wheelSteer_ == 0 || sameSide)) {
        float step = SteerACC * dt;
        wheelSteer_ = std::fabs(wanted - wheelSteer_) <= step ? wanted : wheelSteer_ + std::copysign(step, wanted);
    } else if (sameSide && std::fabs(wheelSteer_) > std::fabs(wanted)) {
        wheelSteer_ = wanted;  // straightening up on the same side
    }
    car->steerInput = wheelSteer_;
    if (ForceBrake > 0) {
        ForceBrake -= dt;
        // The strong brake is kept for nearly straight wheels; in a turn the normal brake value
        // applies while the timer runs down.
        car->brakeInput = std::fabs(wheelSteer_) < 0.1f ? 200.0f : brakeInput;
    } else {
        car->brakeInput = brakeInput;
    }
}

void AICarController::stuckCheck(float dt) {
    SimpleCarPhysic* car = carController_.get();
    Rigidbody* rb = rigid_.get();
    if (!car || !rb || IsCrashed || IsFinnished) return;
    const float forward = Vector3::Dot(rb->velocity(), transform()->forward());
    if (Speed <= 5 && forward < 1) resetTime += dt;
    // Two seconds in all of hardly moving put the car in reverse. It goes forward again when that
    // time reaches four seconds or it has backed up to 20 km/h.
    if (resetTime >= 2 && car->direction == 1) car->direction = -1;
    if (car->direction == -1 && (resetTime >= 4 || Speed >= 20)) {
        car->direction = 1;
        ForceBrake = 0.2f;
        // Without this reset the next frame would find two seconds already passed and go straight
        // back into reverse.
        resetTime = 0;
    }
}

// ---------------------------------------------------------------- contacts

bool AICarController::isPlayer(const Collision& c) const {
    GameObject* go = c.gameObject.get();
    if (go && go->CompareTag("Player")) return true;
    // The part that was hit may be an untagged child, so the object holding the rigidbody is
    // tested too.
    if (Rigidbody* rb = c.rigidbody.get()) return rb->gameObject()->CompareTag("Player");
    return false;
}

void AICarController::OnCollisionEnter(const Collision& c) {
    if (!isPlayer(c)) return;
    // The impact is compared in the physics engine's velocity units, without the 3.6 used for
    // Speed.
    if (carCanCrash && c.relativeVelocity.magnitude() > minSpdForCrash) GoingCrash();
    // Drawn once per contact, from 0.2 s up in steps of 0.1 s, and used by OnCollisionStay.
    if (myShakeMain) ForceBrakeDelay = 0.2f + float(Random::Range(0, 8)) / 10.0f;
}

void AICarController::OnCollisionStay(const Collision& c) {
    if (!isPlayer(c)) return;
    if (ShakeoffMain* s = myShakeMain.get()) {
        // Refilled for as long as the cars touch, so the brake timer runs out only after they
        // part.
        ForceBrake = ForceBrakeDelay;
        s->GetCarDamage();
    }
    if (ArrestMain* a = myArrestMain.get()) a->SetCarDamage();
}

}  // namespace sp
