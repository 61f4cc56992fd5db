/*
 * Flies the player's copter by working through a queue of tasks and moving the mediator's four
 * sticks. The task calls only append; Update runs the front task through step, which sets the
 * sticks mostly by way of holdHeight and steerTo, and drops it once it is done or out of time. The
 * sticks are centred at the start of each update and sent at its end, so an empty queue lets go of
 * the controls. Steering subtracts the distance the copter would still coast, which makes a stick
 * reverse before the goal is reached.
 */
#include "air/CopterBot.h"

#include <algorithm>
#include <cmath>

#include "air/CopterPhysique.h"
#include "air/HeliInput.h"
#include "air/PlayerMoveCopter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace sp {

namespace {
float clamp1(float v) { return Mathf::Clamp(v, -1.0f, 1.0f); }
// Where a speed v dies away under a decay a (m/s^2, or degrees/s^2): signed distance.
float stopping(float v, float a) { return v * std::fabs(v) / (2 * a); }
}  // namespace

void CopterBot::Awake() {
    if (!copter) copter = GetComponent<CopterPhysique>();
    if (!mediator) mediator = GetComponent<PlayerMoveCopter>();
    // The flag is saved before it is cleared, so that OnDisable can put back the earlier setting.
    if (HeliInput* in = GetComponent<HeliInput>()) {
        devicesBefore_ = in->readDevices;
        in->readDevices = false;
    }
}

void CopterBot::OnDisable() {
    if (HeliInput* in = GetComponent<HeliInput>()) in->readDevices = devicesBefore_;
}

// Heights mean different things per task: this climb counts from where the copter is when the task
// starts, FlyTo takes a world height, and Land takes the surface point itself.
void CopterBot::TakeOff(float climb) {
    Task t;
    t.kind = Kind::TakeOff;
    t.height = climb;
    tasks.push_back(t);
}
void CopterBot::FlyTo(const Vector3& p, float height) {
    Task t;
    t.kind = Kind::FlyTo;
    t.point = p;
    t.height = height;
    tasks.push_back(t);
}
void CopterBot::Hover(float seconds) {
    Task t;
    t.kind = Kind::Hover;
    t.seconds = seconds;
    tasks.push_back(t);
}
void CopterBot::Land(const Vector3& surface) {
    Task t;
    t.kind = Kind::Land;
    t.point = surface;
    tasks.push_back(t);
}
void CopterBot::Wait(float seconds) {
    Task t;
    t.kind = Kind::Wait;
    t.seconds = seconds;
    tasks.push_back(t);
}

float CopterBot::limitOf(const Task& t) const {
    if (t.kind == Kind::Hover || t.kind == Kind::Wait) return t.seconds + 60;
    if (t.kind == Kind::FlyTo || t.kind == Kind::Land) {
        // The copter is slow (under 9 m/s): the time allowed grows with the leg.
        Vector3 d = t.point - transform()->position();
        d.y = 0;
        // Allows 4 m/s plus a minute, but at least 120 s: a 400 m leg gets 160 s, and legs up to
        // 240 m get 120.
        return std::max(120.0f, d.magnitude() / 4.0f + 60.0f);
    }
    return 120;
}

void CopterBot::Update() {
    CopterPhysique* c = copter.get();
    PlayerMoveCopter* pm = mediator.get();
    if (!c || !pm) return;
    const bool flying = c->Atterissage == 0;
    // A landing counts only on the change from flying to not flying, and only with gravityOn
    // false.
    if (wasFlying_ && !flying && !c->gravityOn) ++landings;
    wasFlying_ = flying;

    altitude = forward = turn = strafe = 0;
    if (!tasks.empty()) {
        const float dt = Time::deltaTime();
        Task& t = tasks.front();
        // For tasks without a duration, seconds is filled with the time limit at the start. Hover
        // and Wait count it down in step instead, so their limit below is set out of reach.
        if (taskTime_ == 0) t.seconds = t.kind == Kind::Hover || t.kind == Kind::Wait ? t.seconds : limitOf(t);
        taskTime_ += dt;
        bool done = step(t, dt);
        const float limit = t.kind == Kind::Hover || t.kind == Kind::Wait ? 1e9f : t.seconds;
        if (!done && taskTime_ > limit) {
            // A task that runs out of time is dropped like a finished one and the queue goes on;
            // failed stays set, and failedTask holds the kind's number.
            failed = true;
            failedTask = std::to_string(int(t.kind));
            done = true;
        }
        if (done) {
            tasks.pop_front();
            taskTime_ = 0;
        }
    }
    pm->Altitude(altitude);
    pm->Forward(forward);
    pm->Turn(turn);
    pm->Strafe(strafe);
}

// The altitude stick that brings the copter to height y and holds it: nothing inside half
// a metre of where it would stop, since a small stick still gives a quarter of full lift.
float CopterBot::holdHeight(float y) const {
    const CopterPhysique* c = copter.get();
    const float err = y - transform()->position().y - stopping(c->vitesseY, CopterPhysique::ATTENUATION_ALTITUDE);
    if (std::fabs(err) < 0.5f) return 0;
    // Full stick from 4 m of predicted error; 2 m gives half.
    return clamp1(err * 0.25f);
}

void CopterBot::steerTo(const Vector3& p, bool precise) {
    const CopterPhysique* c = copter.get();
    const Transform* tr = transform();
    Vector3 d = p - tr->position();
    d.y = 0;
    const float dist = d.magnitude();
    const float yaw = tr->eulerAngles().y;
    const Vector3 fwd(std::sin(yaw * Mathf::Deg2Rad), 0, std::cos(yaw * Mathf::Deg2Rad));
    const Vector3 right(fwd.z, 0, -fwd.x);
    const float along = Vector3::Dot(d, fwd), across = Vector3::Dot(d, right);
    // Within 14 m the error is split along the nose and to the right, so the copter can slide in
    // without turning. When the predicted stop lies past the spot, the difference turns negative
    // and the stick brakes.
    if (precise && dist < 14) {
        // Close in: keep the heading and slide onto the spot, braking on the way.
        turn = 0;
        forward =
            Mathf::Clamp((along - stopping(c->vitesseZ, CopterPhysique::ATTENUATION_TRANSLATION)) * 0.15f, -0.6f, 0.6f);
        strafe = Mathf::Clamp((across - stopping(c->vitesseXZ, CopterPhysique::ATTENUATION_TRANSLATION)) * 0.15f,
                              -0.35f, 0.35f);
        return;
    }
    const float bearing = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    // The bearing uses the same zero as the yaw, +z, so the two can be subtracted. Full turn stick
    // comes from 20 degrees of predicted error, and 5 degrees gives 0.25.
    const float yawErr = Mathf::DeltaAngle(yaw, bearing) - stopping(c->vitesseX, c->ATTENUATION_ROTATION);
    turn = std::fabs(yawErr) < 1.5f ? 0 : clamp1(yawErr / 20.0f);
    if (std::fabs(yawErr) > 40) {
        forward = 0;  // turn first
        return;
    }
    const float ahead = along - stopping(c->vitesseZ, CopterPhysique::ATTENUATION_TRANSLATION);
    forward = Mathf::Clamp(ahead * 0.1f, -1.0f, 1.0f);
}

bool CopterBot::step(Task& t, float dt) {
    CopterPhysique* c = copter.get();
    const Vector3 pos = transform()->position();
    switch (t.kind) {
        case Kind::TakeOff: {
            // A y of 0 means the target is not fixed yet. Starting at 2 with a climb of 10 sets
            // 12.001 once, and the task ends in flight above 11.001; recomputing it each frame
            // would move the target up with the copter.
            if (t.point.y == 0) t.point.y = pos.y + t.height + 1e-3f;  // the height to reach, once
            altitude = c->Atterissage == 1 ? 1.0f : holdHeight(t.point.y);
            return c->Atterissage == 0 && pos.y >= t.point.y - 1;
        }
        case Kind::FlyTo: {
            altitude = holdHeight(t.height);
            steerTo(t.point, false);
            Vector3 d = t.point - pos;
            d.y = 0;
            // Arrival is judged on the ground plane alone; the height may still be off.
            return d.magnitude() < arriveRadius;
        }
        case Kind::Hover: {
            // The first frame pins the current position as the one to hold, so later drift is
            // corrected back to it.
            if (t.height == 0) {
                t.height = pos.y;
                t.point = pos;
            }
            altitude = holdHeight(t.height);
            steerTo(t.point, true);
            t.seconds -= dt;
            return t.seconds <= 0;
        }
        case Kind::Land: {
            // Touching down ends the task wherever that happens, and at once if the copter already
            // stands on the ground.
            if (c->Atterissage == 1) return true;
            Vector3 d = t.point - pos;
            d.y = 0;
            steerTo(t.point, true);
            // Sinking needs both closeness and low speed. If the copter drifts out again on the
            // way down, the other branch takes over until it is back.
            const bool over = d.magnitude() < 1.5f && std::fabs(c->vitesseZ) < 1.5f && std::fabs(c->vitesseXZ) < 1.5f;
            if (!over) {
                // Come in at a safe height over the spot, then settle over it.
                const float above = pos.y - t.point.y;
                // Heights above the surface are kept between 5 and 40 m: from 60 it comes down to
                // 40, at 20 it holds, and at 2 it climbs back to 5.
                altitude = holdHeight(t.point.y + Mathf::Clamp(above, 5.0f, 40.0f));
                if (d.magnitude() > 14) steerTo(t.point, false);
            } else {
                altitude = -0.45f;  // sink; a stick under a half still lets the strafe work
            }
            return false;
        }
        case Kind::Wait: {
            t.seconds -= dt;
            return t.seconds <= 0;
        }
    }
    return true;
}

}  // namespace sp
