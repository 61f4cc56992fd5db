/*
 * Flies the helicopter by working through a queue of tasks, one at a time from the front. Each
 * Update clears the four stick values, lets step fill them for the current task, and hands them to
 * the mediator through send. The height and heading helpers are feedback loops that read the
 * body's present speed, so they correct themselves from frame to frame. Tasks also carry working
 * values that step writes back into them.
 */
#include "air/HeliBot.h"

#include <algorithm>
#include <cmath>

#include "air/HeliInput.h"
#include "air/HelicopterController.h"
#include "air/PlayerMoveCopter2.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

namespace {
float heliClamp1(float v) { return Mathf::Clamp(v, -1.0f, 1.0f); }
}  // namespace

void HeliBot::Awake() {
    if (!heli) heli = GetComponent<HelicopterController>();
    if (!mediator) mediator = GetComponent<PlayerMoveCopter2>();
    // The earlier setting is saved so that OnDisable can put it back; while the bot is active, the
    // devices must not compete with its stick values.
    if (HeliInput* in = GetComponent<HeliInput>()) {
        devicesBefore_ = in->readDevices;
        in->readDevices = false;
    }
}

void HeliBot::OnDisable() {
    if (HeliInput* in = GetComponent<HeliInput>()) in->readDevices = devicesBefore_;
}

void HeliBot::push(Task t) { tasks.push_back(t); }
void HeliBot::TakeOff(float climb) {
    Task t;
    t.kind = Kind::TakeOff;
    t.height = climb;
    push(t);
}
void HeliBot::FlyTo(const Vector3& p, float height) {
    Task t;
    t.kind = Kind::FlyTo;
    t.point = p;
    t.height = height;
    push(t);
}
void HeliBot::Hover(float seconds) {
    Task t;
    t.kind = Kind::Hover;
    t.seconds = seconds;
    push(t);
}
void HeliBot::Land(const Vector3& pad) {
    Task t;
    t.kind = Kind::Land;
    t.point = pad;
    push(t);
}
void HeliBot::Ram(const Vector3& p) {
    Task t;
    t.kind = Kind::Ram;
    t.point = p;
    push(t);
}
void HeliBot::Wait(float seconds) {
    Task t;
    t.kind = Kind::Wait;
    t.seconds = seconds;
    push(t);
}
void HeliBot::Repair() {
    Task t;
    t.kind = Kind::Repair;
    push(t);
}

void HeliBot::Follow(Transform* target, float behind) {
    Task t;
    t.kind = Kind::Follow;
    t.target = target;
    t.height = behind;
    push(t);
}

void HeliBot::Update() {
    HelicopterController* h = heli.get();
    if (!h || !mediator) return;
    // Every frame starts with the sticks released, so a task sets only what it needs. With an
    // empty queue the zeros are still sent, which lets go of the last values.
    altitude = forward = turn = strafe = 0;
    if (!tasks.empty()) {
        const float dt = Time::deltaTime();
        taskTime_ += dt;
        Task& t = tasks.front();
        // Follow ends only when its target is gone, so it gets a limit that is never reached in
        // practice.
        const float limit = t.kind == Kind::Follow                          ? 1e9f
                            : t.kind == Kind::Hover || t.kind == Kind::Wait ? t.seconds + 60
                                                                            : 120;
        bool done = step(t, dt);
        // A task that finishes on this very frame still counts as done. One that runs out of time
        // is dropped and the queue goes on, but failed stays set.
        if (!done && taskTime_ > limit) {
            failed = true;
            failedTask = std::to_string(int(t.kind));
            done = true;
        }
        if (done) {
            // The reference t dies with this call and must not be used after it. The clock
            // restarts so the next task gets its full time.
            tasks.pop_front();
            taskTime_ = 0;
        }
    }
    send();
}

void HeliBot::send() {
    PlayerMoveCopter2* pm = mediator.get();
    pm->Altitude(altitude);
    pm->Forward(forward);
    pm->Turn(turn);
    pm->Strafe(strafe);
}

// The altitude stick that brings the helicopter to `target` and holds it there.
float HeliBot::holdHeight(float target) const {
    const HelicopterController* h = heli.get();
    const float err = target - h->transform()->position().y;
    const float vy = h->body() ? h->body()->velocity().y : 0;
    // Height error becomes a wanted climb speed, and the speed error becomes stick. Two metres low
    // at rest asks for 1.2 m/s and gives 0.42; once climbing at 1.2 the stick is back at 0.
    const float wantedVy = Mathf::Clamp(err * 0.6f, -6.0f, 8.0f);
    return heliClamp1((wantedVy - vy) * 0.35f);
}

// Turn towards `p` and fly at `wantedSpeed` (slower as it nears, when precise).
void HeliBot::steerTo(const Vector3& p, float wantedSpeed, bool precise) {
    const HelicopterController* h = heli.get();
    const Transform* tr = h->transform();
    Vector3 d = p - tr->position();
    d.y = 0;
    const float dist = d.magnitude();
    const float bearing = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    // Takes the short way round: heading 350 to bearing 10 is +20, not -340.
    const float yawErr = Mathf::DeltaAngle(tr->eulerAngles().y, bearing);
    const float yawRate = h->body() ? h->body()->angularVelocity().y * Mathf::Rad2Deg : 0;
    const Vector3 v = h->body() ? h->body()->velocity() : Vector3::zero();
    // Flattened and normalised, so a pitched nose does not distort the forward and sideways
    // speeds.
    const Vector3 fwd = Vector3(tr->forward().x, 0, tr->forward().z).normalized();
    const Vector3 right = Vector3(tr->right().x, 0, tr->right().z).normalized();
    const float vf = Vector3::Dot(v, fwd);
    const float vr = Vector3::Dot(v, right);

    // Near the point a small drift swings the bearing widely, so chasing it would spin the
    // helicopter.
    if (precise && dist < 20) {
        // Close in: hold the heading and slide onto the point with forward and strafe.
        turn = heliClamp1(-yawRate / 60.0f);
        // The speed term brakes before arrival: 10 m ahead gives 0.4 at rest and nothing at about
        // 2.7 m/s.
        forward = heliClamp1(Vector3::Dot(d, fwd) * 0.04f - vf * 0.15f);
        strafe = heliClamp1(Vector3::Dot(d, right) * 0.06f - vr * 0.3f);
        return;
    }
    turn = heliClamp1(yawErr / 25.0f - yawRate / 90.0f);
    // Air drag brakes hard (1.2 to 2 per second of the speed), so the speed follows the
    // forward value closely: v = 30 x value at full stick, 50 x value below 0.4.
    float want = wantedSpeed;
    // Slows in proportion to the distance: at 30 m the cap is 16 m/s, and at 20 m, where the
    // close-in branch takes over, it is 11.
    if (precise) want = std::min(want, dist * 0.5f + 1.0f);
    // Keeps it slow until the nose points roughly at the goal, instead of flying a wide arc.
    if (std::fabs(yawErr) > 35) want = std::min(want, 4.0f);
    const float feed = want > 12 ? want / 30.0f : want / 50.0f;
    forward = heliClamp1(feed + (want - vf) * 0.12f);
    strafe = heliClamp1(-vr * 0.2f);
}

bool HeliBot::step(Task& t, float dt) {
    HelicopterController* h = heli.get();
    const Vector3 pos = h->transform()->position();
    switch (t.kind) {
        case Kind::TakeOff: {
            // Storing the goal keeps it fixed; worked out anew each frame, it would climb along
            // with the helicopter.
            if (t.seconds == 0) t.seconds = pos.y + t.height;  // the height to reach, once
            // The floor of 0.35 keeps it rising where holdHeight would ease off near the goal.
            altitude = h->IsOnGround ? 1.0f : std::max(0.35f, holdHeight(t.seconds));
            return !h->IsOnGround && pos.y >= t.seconds - 1;
        }
        case Kind::FlyTo: {
            altitude = holdHeight(t.height);
            steerTo(t.point, cruiseSpeed, true);
            Vector3 d = t.point - pos;
            d.y = 0;
            // Only ground distance counts, so the task can end before the height is reached.
            return d.magnitude() < arriveRadius;
        }
        case Kind::Hover: {
            // A height of 0 marks a hover that has not started; the present position is then
            // captured as the one to hold.
            if (t.height == 0) {
                t.height = pos.y;
                t.point = pos;
            }
            altitude = holdHeight(t.height);
            steerTo(t.point, 0, true);
            t.seconds -= dt;
            return t.seconds <= 0;
        }
        case Kind::Land: {
            if (h->IsOnGround) return true;
            Vector3 d = t.point - pos;
            d.y = 0;
            const float speed = h->body() ? h->body()->velocity().magnitude() : 0;
            steerTo(t.point, 8, true);
            const float above = pos.y - t.point.y;
            if (d.magnitude() > 2.0f || speed > 2) {
                // Until it is centred and slow it holds between 6 and 30 m over the pad: from 40 m
                // it comes down to 30, from 3 m it goes up to 6.
                altitude = holdHeight(t.point.y + std::max(6.0f, std::min(above, 30.0f)));
            } else {
                // Over the pad and slow: sink, gently at the end; the stick stays low so
                // the touch-down counts as a landing.
                const float wantedVy = above > 6 ? -3.5f : -1.5f;
                const float vy = h->body() ? h->body()->velocity().y : 0;
                altitude = std::min(0.1f, heliClamp1((wantedVy - vy) * 0.35f));
            }
            return false;
        }
        case Kind::Ram: {
            altitude = holdHeight(t.point.y);
            // Not precise, so it does not brake near the point.
            steerTo(t.point, 40, false);
            return h->IsCrashing;
        }
        case Kind::Wait: {
            t.seconds -= dt;
            return t.seconds <= 0;
        }
        case Kind::Follow: {
            Transform* tg = t.target.get();
            if (!tg) return true;
            // A point behind the target along the line from it to us, at its height.
            Vector3 back = pos - tg->position();
            back.y = 0;
            const float gap = back.magnitude();
            Vector3 aim = tg->position();
            // Puts the aim on our side of the target, whatever way that faces: 36 m away with 18
            // wanted, it lies halfway. Below 1 m the direction is unreliable and the division
            // could blow up, so the target itself is used.
            if (gap > 1) aim += back * (t.height / gap);
            altitude = holdHeight(tg->position().y);
            Vector3 d = aim - pos;
            d.y = 0;
            // Speed falls with the distance left to the aim: 20 m asks for 12 m/s, and the cap of
            // 26 holds from about 43 m.
            steerTo(aim, Mathf::Clamp(d.magnitude() * 0.6f, 0.0f, 26.0f), false);
            return false;
        }
        case Kind::Repair: {
            mediator->Repair();
            return true;
        }
    }
    return true;
}

}  // namespace sp
