/*
 * Drives one car along its lane in the physics step and stops driving it once it has crashed.
 * Place sets the lane, the distance and the pose. From then on FixedUpdate picks a speed, advances
 * s, asks the traffic system for the matching lane point and moves the kinematic body there. A hit
 * by the player or a body found non-kinematic leads to crash(), and the car stays a wreck until
 * Place is called again. Update times the wreck for the traffic system, which decides when to
 * recycle it.
 */
#include "platform/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "platform/traffic/TrafficSystem.h"

namespace sp {

namespace {

constexpr float kAccel = 3.0f;       // m/s^2 gaining speed
constexpr float kBrake = 9.0f;       // m/s^2 slowing down
constexpr float kStopGap = 7.0f;     // m to what is ahead where the car stands still
constexpr float kFreeGap = 22.0f;    // m to what is ahead from which it drives freely
constexpr float kTurnRate = 240.0f;  // degrees per second the body turns towards its lane

}  // namespace

void TrafficCar::Awake() { body_ = GetComponent<Rigidbody>(); }

void TrafficCar::Place(int roadIndex, float distance, int direction) {
    road = roadIndex;
    s = distance;
    dir = direction >= 0 ? 1 : -1;
    crashed = false;
    crashedTime = 0;
    // Starts at half the cruise speed, so cruise must be set before Place is called.
    speed = cruise * 0.5f;
    TrafficSystem* sys = system.get();
    if (!sys) return;
    Vector3 tangent;
    Vector3 p = sys->LanePoint(road, s, dir, &tangent);
    Quaternion q = Quaternion::LookRotation(tangent);
    // Looked up here as well, so Place also works when Awake has not filled body_ yet.
    if (!body_) body_ = GetComponent<Rigidbody>();
    if (Rigidbody* rb = body_.get()) {
        // A recycled wreck is still loose, so it is made kinematic again and loses its leftover
        // motion before it is moved.
        rb->SetIsKinematic(true);
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        rb->SetPosition(p);
        rb->SetRotation(q);
    }
    transform()->SetPosition(p);
    transform()->SetRotation(q);
}

void TrafficCar::crash() {
    if (crashed) return;
    crashed = true;
    crashedTime = 0;
    speed = 0;
    if (TrafficSystem* sys = system.get()) sys->ReportCrash(this);
}

void TrafficCar::OnCollisionEnter(const Collision& c) {
    if (crashed) return;
    GameObject* other = c.gameObject.get();
    if (!other || !other->CompareTag("Player")) return;
    // Knocked loose: from now on the physics moves it, not the lane.
    if (Rigidbody* rb = body_.get()) rb->SetIsKinematic(false);
    crash();
}

void TrafficCar::Update() {
    if (crashed) crashedTime += Time::deltaTime();
}

void TrafficCar::FixedUpdate() {
    Rigidbody* rb = body_.get();
    TrafficSystem* sys = system.get();
    if (!rb || !sys) return;
    if (!crashed && !rb->isKinematic()) crash();  // the player's car knocked it loose
    if (crashed) return;
    if (road < 0 || road >= int(sys->roads().size())) return;

    float dt = Time::fixedDeltaTime();
    const TrafficRoad& r = sys->roads()[size_t(road)];
    float wanted = std::min(cruise, r.speedLimit);
    float gap = sys->GapAhead(this);
    // Scales the speed down linearly between the two gaps: at 14.5 m the factor is (14.5 - 7) / 15
    // = 0.5, and at 7 m or less it is 0.
    if (gap < kFreeGap) wanted *= Mathf::Clamp01((gap - kStopGap) / (kFreeGap - kStopGap));
    speed = Mathf::MoveTowards(speed, wanted, (wanted > speed ? kAccel : kBrake) * dt);

    s += float(dir) * speed * dt;
    float len = r.length();
    if (!r.closed) {
        // The distance driven past the end is carried over: with len 100 and s 100.3 the car goes
        // on 0.3 m into the next road. Continue overwrites road, s and dir, so r may no longer be
        // the car's road afterwards.
        if (s > len) sys->Continue(road, true, s - len, road, s, dir);
        else if (s < 0) sys->Continue(road, false, -s, road, s, dir);
    }

    Vector3 tangent;
    Vector3 p = sys->LanePoint(road, s, dir, &tangent);
    Quaternion goal = Quaternion::LookRotation(tangent);
    rb->MovePosition(p);
    rb->MoveRotation(Quaternion::RotateTowards(rb->rotation(), goal, kTurnRate * dt));
}

}  // namespace sp
