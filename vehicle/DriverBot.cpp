#include "vehicle/DriverBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/InputClavier.h"

namespace sp {

namespace {

constexpr int kPlayerLayer = 8;  // the player's car
constexpr int kGroundLayer = 9;  // ground and road surfaces

float yawOf(const Vector3& d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }

Vector3 catmull(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

void DriverBot::Awake() {
    car_ = GetComponent<CarController>();
    physics_ = GetComponent<CarPhysics>();
    body_ = GetComponent<Rigidbody>();
}

void DriverBot::OnDisable() { Stop(); }

// ---------------------------------------------------------------- the line

void DriverBot::buildLine(const std::vector<Vector3>& pts, bool closed, float spacing) {
    line_.clear();
    s_.clear();
    curv_.clear();
    closed_ = closed;
    const size_t n = pts.size();
    if (n < 2) {
        line_ = pts;
        s_.assign(line_.size(), 0);
        curv_.assign(line_.size(), 0);
        length_ = 0;
        return;
    }
    auto at = [&](long i) -> const Vector3& {
        if (closed) return pts[size_t(((i % long(n)) + long(n)) % long(n))];
        return pts[size_t(std::clamp(i, 0L, long(n) - 1))];
    };
    const long segs = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segs; ++i) {
        float d = Vector3::Distance(at(i), at(i + 1));
        int k = std::max(1, int(std::ceil(d / spacing)));
        for (int j = 0; j < k; ++j)
            line_.push_back(catmull(at(i - 1), at(i), at(i + 1), at(i + 2), float(j) / float(k)));
    }
    if (!closed) line_.push_back(pts.back());
    s_.resize(line_.size());
    float acc = 0;
    for (size_t i = 0; i < line_.size(); ++i) {
        if (i > 0) acc += Vector3::Distance(line_[i - 1], line_[i]);
        s_[i] = acc;
    }
    length_ = acc + (closed ? Vector3::Distance(line_.back(), line_.front()) : 0.0f);
    // Curvature from the heading change over a few metres either side.
    curv_.assign(line_.size(), 0);
    for (size_t i = 0; i < line_.size(); ++i) {
        float s = s_[i];
        float y0 = tangentYaw(s - 4), y1 = tangentYaw(s + 4);
        curv_[i] = Mathf::DeltaAngle(y0, y1) * Mathf::Deg2Rad / 8.0f;
    }
    index_ = 0;
    laps_ = 0;
}

Vector3 DriverBot::PointAt(float s) const {
    if (line_.empty()) return Vector3::zero();
    if (line_.size() == 1 || length_ <= 0) return line_.front();
    if (closed_) s = Mathf::Repeat(s, length_);
    else s = std::clamp(s, 0.0f, s_.back());
    auto it = std::upper_bound(s_.begin(), s_.end(), s);
    size_t i = it == s_.begin() ? 0 : size_t(it - s_.begin()) - 1;
    size_t j = i + 1;
    float s0 = s_[i], s1;
    if (j >= line_.size()) {
        if (!closed_) return line_.back();
        j = 0;
        s1 = length_;
    } else {
        s1 = s_[j];
    }
    float t = s1 > s0 ? (s - s0) / (s1 - s0) : 0.0f;
    return Vector3::Lerp(line_[i], line_[j], t);
}

float DriverBot::tangentYaw(float s) const {
    Vector3 d = PointAt(s + 1.0f) - PointAt(s - 1.0f);
    return yawOf(d);
}

float DriverBot::CurvatureAt(float s) const {
    if (curv_.empty()) return 0;
    if (closed_) s = Mathf::Repeat(s, length_);
    auto it = std::upper_bound(s_.begin(), s_.end(), s);
    size_t i = it == s_.begin() ? 0 : size_t(it - s_.begin()) - 1;
    return curv_[std::min(i, curv_.size() - 1)];
}

float DriverBot::AheadTo(const Vector3& p) const {
    if (line_.empty()) return 0;
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < line_.size(); ++i) {
        Vector3 d = line_[i] - p;
        d.y = 0;
        float dd = d.sqrMagnitude();
        if (dd < bestD) {
            bestD = dd;
            best = i;
        }
    }
    float here = progress - laps_ * length_;
    float d = s_[best] - here;
    if (closed_) d = Mathf::Repeat(d, length_);
    return std::max(0.0f, d);
}

float DriverBot::maxCurvature(float s0, float s1) const {
    float best = 0;
    for (float s = s0; s <= s1; s += 2.0f) {
        float k = CurvatureAt(s);
        if (std::fabs(k) > std::fabs(best)) best = k;
    }
    return best;
}

void DriverBot::project(const Vector3& p) {
    if (line_.empty()) return;
    const int n = int(line_.size());
    // A local search around the last place, so a course that doubles back is not confused.
    int best = index_;
    float bestD = 1e30f;
    for (int k = -6; k <= 25; ++k) {
        int i = index_ + k;
        if (closed_) i = ((i % n) + n) % n;
        else if (i < 0 || i >= n) continue;
        Vector3 d = line_[size_t(i)] - p;
        d.y = 0;
        float dd = d.sqrMagnitude();
        if (dd < bestD) {
            bestD = dd;
            best = i;
        }
    }
    if (bestD > 40.0f * 40.0f) {  // lost: search everything
        for (int i = 0; i < n; ++i) {
            Vector3 d = line_[size_t(i)] - p;
            d.y = 0;
            float dd = d.sqrMagnitude();
            if (dd < bestD) {
                bestD = dd;
                best = i;
            }
        }
    }
    if (closed_ && best < n / 4 && index_ > 3 * n / 4) laps_ += 1;
    if (closed_ && best > 3 * n / 4 && index_ < n / 4 && laps_ > 0) laps_ -= 1;
    index_ = best;
    // Refine along the segment, and the side.
    Vector3 a = line_[size_t(best)];
    float s = s_[size_t(best)];
    Vector3 tdir = PointAt(s + 1.0f) - PointAt(s - 1.0f);
    tdir.y = 0;
    tdir = tdir.normalized();
    Vector3 d = p - a;
    d.y = 0;
    float along = Vector3::Dot(d, tdir);
    lateral = Vector3::Dot(d, Vector3(tdir.z, 0, -tdir.x));  // the right of +Z is +X
    progress = laps_ * length_ + s + along;
}

// ---------------------------------------------------------------- modes

void DriverBot::SetCourse(const std::vector<Vector3>& nodes, bool closed, float halfWidth) {
    buildLine(nodes, closed, 2.0f);
    halfWidth_ = halfWidth;
    mode = Mode::Course;
    kick_ = kickCooldown_ = stuck_ = reverse_ = 0;
    banking = false;
    if (Transform* t = transform()) {
        // Start from the part of the line nearest the car.
        index_ = 0;
        float bestD = 1e30f;
        for (size_t i = 0; i < line_.size(); ++i) {
            float d = (line_[i] - t->position()).sqrMagnitude();
            if (d < bestD) {
                bestD = d;
                index_ = int(i);
            }
        }
    }
}

void DriverBot::SetRoad(const std::vector<Vector3>& points, bool closed, float speed) {
    SetCourse(points, closed, 6);
    roadSpeed_ = speed;
    mode = Mode::Road;
}

void DriverBot::DriveTo(const Vector3& target) {
    target_ = target;
    mode = Mode::Point;
    stuck_ = reverse_ = 0;
}

void DriverBot::Stop() {
    mode = Mode::Idle;
    throttle = steer = 0;
    handbrake = false;
    if (sent_) {
        Input::ClearInjectedAxis(InputClavier::ThrottleAxis);
        Input::ClearInjectedAxis(InputClavier::SteerAxis);
        Input::InjectButton(InputClavier::HandbrakeButton, false);
        sent_ = false;
    }
}

void DriverBot::send() {
    Input::InjectAxis(InputClavier::ThrottleAxis, throttle);
    Input::InjectAxis(InputClavier::SteerAxis, Mathf::Clamp(steer, -1.0f, 1.0f));
    Input::InjectButton(InputClavier::HandbrakeButton, handbrake);
    sent_ = true;
}

void DriverBot::Update() {
    if (mode == Mode::Idle) return;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    switch (mode) {
        case Mode::Course: driveCourse(dt); break;
        case Mode::Road: driveRoad(dt); break;
        case Mode::Point: drivePoint(dt); break;
        case Mode::Chase: driveChase(dt); break;
        default: break;
    }
    send();
}

void DriverBot::driveCourse(float dt) {
    Transform* t = transform();
    Rigidbody* rb = body_.get();
    CarController* cc = car_.get();
    if (!t || !rb || !cc || line_.size() < 2) return;
    const Vector3 p = t->position();
    project(p);
    Vector3 v = rb->velocity();
    v.y = 0;
    const float speed = v.magnitude();
    const float noseYaw = t->eulerAngles().y;
    const float travelYaw = speed > 3 ? yawOf(v) : noseYaw;
    const float slide = cc->driftAngle();  // + when sliding into a left-hand bend
    slideNow = slide;
    speedNow = speed;
    const float s = progress - laps_ * length_;
    const Tuning& k = tuning;

    // Backing out of a wall or a spin.
    if (reverse_ > 0) {
        reverse_ -= dt;
        throttle = -1;
        handbrake = false;
        // Reverse with the wheels turned so the nose swings back towards the line.
        float want = tangentYaw(s + 6);
        steer = Mathf::DeltaAngle(noseYaw, want) > 0 ? -1.0f : 1.0f;
        return;
    }
    const float ahead = k.lookAhead + k.lookAheadPerMs * speed;
    const float noseOff = Mathf::DeltaAngle(tangentYaw(s + 3), noseYaw);
    if (speed < 1.5f && throttle > 0) stuck_ += dt;
    else stuck_ = std::max(0.0f, stuck_ - dt);
    if (stuck_ > 1.2f || (std::fabs(noseOff) > 120 && speed < 5)) {
        stuck_ = 0;
        reverse_ = 1.2f;
        ++recoveries;
        return;
    }

    // Pure pursuit on the direction of travel: the curvature that reaches the line ahead.
    Vector3 aim = PointAt(s + ahead);
    Vector3 toAim = aim - p;
    toAim.y = 0;
    const float alpha = Mathf::DeltaAngle(travelYaw, yawOf(toAim));  // + : to the right
    const float dist = std::max(2.0f, toAim.magnitude());
    const float kWant = 2.0f * std::sin(alpha * Mathf::Deg2Rad) / dist;  // + : right

    // Banking: the drift has done its work (or the finish is near). Off the throttle and
    // straight along the line until the rear grips and the drift drains, then on grip.
    const bool sliding = physics_ && physics_->isDrifting;
    float inDrift = physics_ ? physics_->driftPoint : 0.0f;
    float total = physics_ ? float(physics_->driftPointTotal) : 0.0f;
    if (!banking && sliding && (finishAhead < k.bankDistance + k.bankTime * speed || total + inDrift >= bankAtPoints))
        banking = true;
    if (banking) {
        if (sliding) {
            // Straight along the line, off the throttle, until the rear grips and the drift drains.
            Vector3 near = PointAt(s + 6 + speed * 0.6f);
            float e = Mathf::DeltaAngle(noseYaw, yawOf(near - p));
            steer = Mathf::Clamp(e / 30.0f, -1.0f, 1.0f);
            handbrake = false;
            kick_ = 0;
            throttle = cc->driftStatus() ? 0.0f : (speed < 10 ? 1.0f : 0.0f);
            slideTarget = 0;
            targetSpeed = 10;
            return;
        }
        // Banked: start a new drift only if it can be banked before the finish.
        if (finishAhead > k.bankDistance + (k.bankTime + 6.0f) * std::max(speed, 10.0f) && total < bankAtPoints)
            banking = false;
        else {
            gripDrive(p, s, speed, noseYaw, k.maxSpeed);
            return;
        }
    }

    // Slow, or not sliding yet at low speed: plain driving towards the line, full throttle.
    if (speed < k.gripSpeed && !(sliding && speed > k.gripSpeed * 0.6f)) {
        gripDrive(p, s, speed, noseYaw, k.gripSpeed + 1);
        dir_ = kWant < 0 ? 1 : -1;  // the first slide goes the way the line turns
        return;
    }

    // The slide goes the way the car must turn: + (left-hand slide) for a left turn. It
    // changes side when the car is about to run off the line on the side it is turning
    // to (the line position a moment ahead, with some play), so on a straight the car
    // weaves from one slide into the next and the drift never stops.
    const float pathHere = tangentYaw(s + 2);
    const float headingOff = Mathf::DeltaAngle(pathHere, travelYaw);  // + : heading right of the line
    const float curvHere = CurvatureAt(s + speed * k.predictTime * 0.5f);
    // Lateral place predicted ahead, against a line that bends (the line moving under the car).
    const float ahead_t = k.predictTime;
    const float predicted = lateral + speed * ahead_t * std::sin(headingOff * Mathf::Deg2Rad) -
                            0.5f * curvHere * speed * speed * ahead_t * ahead_t;
    predictedLateral = predicted;
    int want = dir_;
    const float band = std::min(careful ? k.weaveBand * 0.7f : k.weaveBand, halfWidth_ * 0.6f);
    if (dir_ > 0 && predicted < -band) want = -1;  // turning left, heading off the left side
    if (dir_ < 0 && predicted > band) want = 1;
    switchHold_ -= dt;
    bool urgent = std::fabs(predicted) > halfWidth_ * 0.9f;
    if (want != dir_ && (switchHold_ <= 0 || urgent)) {
        dir_ = want;
        switchHold_ = k.switchHold;
    }
    const float dirF = float(dir_);
    slideTarget = dirF * k.slideBase;

    // Steering: full lock into the slide; the car's assist counter-steers the slide itself,
    // which holds it near its natural angle. Past the largest angle the lock is let go.
    float into = dirF * slide > k.slideMax ? 0.0f : 1.0f;
    steer = -dirF * into;

    // Speed: the slide's grip sets the radius (v^2 / r), so the speed follows the line's
    // bends, and drops when the car runs wide of the line.
    float vWant = k.maxSpeed;
    for (float d = 0; d <= ahead + 40; d += 3) {
        float kk = std::fabs(CurvatureAt(s + d));
        if (kk < 1e-4f) continue;
        float vb = std::sqrt((careful ? 0.85f : 1.0f) * k.slideGrip / kk);
        float reach = std::sqrt(vb * vb + 2 * k.slowDown * std::max(0.0f, d - 4));
        vWant = std::min(vWant, reach);
    }
    vWant = std::max(vWant, k.minSpeed);
    targetSpeed = vWant;
    throttle = speed < vWant ? 1.0f : (speed > vWant + k.brakeMargin ? -1.0f : 0.0f);

    // Off the throttle when the slide carries the car to the inside of a bend: in a power
    // slide the throttle is what turns the car, so less of it opens the line.
    const float inward = curvHere > 0 ? predicted : -predicted;  // + : towards the inside of the bend
    const bool withBend = (curvHere < 0 && dir_ > 0) || (curvHere > 0 && dir_ < 0);
    if (withBend && std::fabs(curvHere) > 0.01f && inward > band) throttle = std::min(throttle, 0.0f);

    // The handbrake throws the slide in when the rear tyres grip for a moment.
    kickCooldown_ -= dt;
    handbrake = false;
    if (cc->driftStatus()) gripTime_ = 0;
    else gripTime_ += dt;
    if (kick_ > 0) {
        kick_ -= dt;
        handbrake = true;
    } else if (gripTime_ > k.gripBeforeKick && speed > k.kickSpeed && kickCooldown_ <= 0) {
        kick_ = k.kickTime;
        kickCooldown_ = k.kickCooldown;
        ++kicks;
    }
}

void DriverBot::gripDrive(const Vector3& p, float s, float speed, float noseYaw, float vMax) {
    const Tuning& k = tuning;
    Vector3 near = PointAt(s + 5 + speed * 0.7f);
    float e = Mathf::DeltaAngle(noseYaw, yawOf(near - p));
    steer = Mathf::Clamp(e / 22.0f, -1.0f, 1.0f);
    float vWant = vMax;
    for (float d = 0; d <= 25 + speed * 2.5f; d += 3) {
        float kk = std::fabs(CurvatureAt(s + d));
        if (kk < 1e-4f) continue;
        float vb = std::sqrt(k.gripGrip / kk);
        vWant = std::min(vWant, std::sqrt(vb * vb + 2 * k.gripBrake * std::max(0.0f, d - 3)));
    }
    targetSpeed = vWant;
    throttle = speed < vWant ? 1.0f : (speed > vWant + 1.5f ? -1.0f : 0.0f);
    handbrake = false;
    kick_ = 0;
    slideTarget = 0;
}

void DriverBot::driveRoad(float dt) {
    Transform* t = transform();
    Rigidbody* rb = body_.get();
    if (!t || !rb || line_.size() < 2) return;
    const Vector3 p = t->position();
    project(p);
    Vector3 v = rb->velocity();
    v.y = 0;
    const float speed = v.magnitude();
    const float noseYaw = t->eulerAngles().y;
    const float s = progress - laps_ * length_;
    speedNow = speed;
    if (reverse_ > 0) {
        reverse_ -= dt;
        throttle = -1;
        handbrake = false;
        steer = Mathf::DeltaAngle(noseYaw, tangentYaw(s + 6)) > 0 ? -1.0f : 1.0f;
        return;
    }
    if (speed < 1.0f && throttle > 0) stuck_ += dt;
    else stuck_ = std::max(0.0f, stuck_ - dt);
    if (stuck_ > 2.0f) {
        stuck_ = 0;
        reverse_ = 1.5f;
        ++recoveries;
        return;
    }
    // Waiting behind something for long: back off, and take the lane that is free.
    if (speed < 1.0f && targetSpeed < 1.0f) waited_ += dt;
    else waited_ = 0;
    if (waited_ > 3.0f) {
        waited_ = 0;
        reverse_ = 1.5f;
        RaycastHit h;
        const int m = ~((1 << kPlayerLayer) | (1 << kGroundLayer));
        Vector3 from = p + Vector3::up() * 0.8f + t->forward() * 2.6f;
        bool rightFree = !Physics::SphereCast(from + t->right() * 2.5f, 0.9f, t->forward(), h, 20, m,
                                              QueryTriggerInteraction::Ignore);
        passSide_ = rightFree ? 1.0f : -1.0f;
        passTime_ = 0;
        pushThrough_ = 4.0f;
        ++recoveries;
        return;
    }
    const float ahead = 6 + 0.6f * speed;
    // Keep to the right-hand lane, a few metres right of the centre line.
    Vector3 aim = PointAt(s + ahead);
    float y = tangentYaw(s + ahead);
    aim += Vector3(std::cos(y * Mathf::Deg2Rad), 0, -std::sin(y * Mathf::Deg2Rad)) * (2.5f * passSide_);
    float err = Mathf::DeltaAngle(noseYaw, yawOf(aim - p));
    steer = Mathf::Clamp(err / 25.0f, -1.0f, 1.0f);
    float radius = 1.0f / std::max(0.004f, std::fabs(maxCurvature(s, s + ahead + 25)));
    float vWant = std::min(roadSpeed_, 2.6f * std::sqrt(radius));
    // Something in the lane ahead (a car, a wreck): follow it at a distance.
    const Vector3 fwd = t->forward();
    const float probe = 8 + speed * 1.6f;
    RaycastHit hit;
    const int mask = ~((1 << kPlayerLayer) | (1 << kGroundLayer));
    auto clear = [&](float side, float length, float* at) {
        Vector3 from = p + Vector3::up() * 0.8f + fwd * 2.6f + t->right() * side;
        bool blocked = Physics::SphereCast(from, 0.9f, fwd, hit, length, mask, QueryTriggerInteraction::Ignore);
        if (at) *at = blocked ? hit.distance : length;
        return !blocked;
    };
    float free = probe;
    if (pushThrough_ > 0) {
        // Two cars waiting for each other: this one goes round, slowly, whatever is there.
        pushThrough_ -= dt;
        vWant = std::min(vWant, 7.0f);
    } else if (!clear(0, probe, &free)) {
        vWant = std::min(vWant, std::max(0.0f, (free - 5.0f) * 0.6f));
    }
    // Stuck behind slower traffic: over to the other lane when it is clear, back after.
    const float laneShift = 5.0f;
    if (passSide_ > 0) {
        followTime_ = vWant < roadSpeed_ * 0.8f && free < probe ? followTime_ + dt : 0.0f;
        if (followTime_ > 2.0f && clear(-laneShift, 45, nullptr)) {
            passSide_ = -1;
            passTime_ = 0;
            followTime_ = 0;
        }
    } else {
        passTime_ += dt;
        if (passTime_ > 5.0f && clear(laneShift, 25, nullptr)) passSide_ = 1;
    }
    targetSpeed = vWant;
    throttle = speed < vWant ? 1.0f : (speed > vWant + 3 ? -1.0f : 0.0f);
    handbrake = false;
}

void DriverBot::Chase(Transform* target, float closing, float keepBack) {
    chaseTarget_ = target;
    chaseOver_ = closing;
    keepBack_ = keepBack;
    mode = Mode::Chase;
    stuck_ = reverse_ = 0;
}

void DriverBot::driveChase(float dt) {
    Transform* t = transform();
    Rigidbody* rb = body_.get();
    Transform* target = chaseTarget_.get();
    if (!t || !rb || !target) {
        throttle = 0;
        steer = 0;
        return;
    }
    Vector3 v = rb->velocity();
    v.y = 0;
    const float speed = v.magnitude();
    speedNow = speed;
    Vector3 tv;
    if (Rigidbody* trb = target->gameObject()->GetComponent<Rigidbody>()) tv = trb->velocity();
    tv.y = 0;
    Vector3 d = target->position() - t->position();
    d.y = 0;
    const float dist = d.magnitude();
    // Aim where the target will be when the gap closes.
    const float closingSpeed = std::max(3.0f, speed - Vector3::Dot(tv, d.normalized()));
    const float lead = std::clamp(dist / closingSpeed, 0.0f, 2.5f);
    // Following (keepBack): its own track, without leading it.
    Vector3 aim = keepBack_ > 0 ? target->position() : target->position() + tv * lead;
    const Vector3 p = t->position();
    const float noseYaw = t->eulerAngles().y;
    const float err = Mathf::DeltaAngle(noseYaw, yawOf(aim - p));
    handbrake = false;
    if (reverse_ > 0) {
        reverse_ -= dt;
        throttle = -1;
        steer = err > 0 ? -1.0f : 1.0f;
        return;
    }
    steer = Mathf::Clamp(err / 25.0f, -1.0f, 1.0f);
    const float vTarget = tv.magnitude();
    float vWant = vTarget + (dist > 25 ? chaseOver_ + 10 : chaseOver_);
    if (keepBack_ > 0) {
        // Following: at its speed, closing or falling back to the gap.
        vWant = std::max(0.0f, vTarget + std::clamp((dist - keepBack_) * 0.6f, -vTarget, chaseOver_));
        // Round a bend on grip: the police car does not take one as fast as the lead car.
        if (std::fabs(err) > 10) vWant = std::min(vWant, 17.0f);
    }
    if (std::fabs(err) > 35) vWant = std::min(vWant, 14.0f);  // turn first
    targetSpeed = vWant;
    throttle = speed < vWant ? 1.0f : (speed > vWant + 3 ? -1.0f : 0.0f);
    if (speed < 1.0f && throttle > 0) stuck_ += dt;
    else stuck_ = std::max(0.0f, stuck_ - dt);
    if (stuck_ > 2.0f) {
        stuck_ = 0;
        reverse_ = 1.2f;
        ++recoveries;
    }
}

void DriverBot::drivePoint(float dt) {
    Transform* t = transform();
    Rigidbody* rb = body_.get();
    if (!t || !rb) return;
    Vector3 d = target_ - t->position();
    d.y = 0;
    const float dist = d.magnitude();
    Vector3 v = rb->velocity();
    v.y = 0;
    const float speed = v.magnitude();
    const float noseYaw = t->eulerAngles().y;
    float err = Mathf::DeltaAngle(noseYaw, yawOf(d));
    handbrake = false;
    if (reverse_ > 0) {
        reverse_ -= dt;
        throttle = -1;
        steer = err > 0 ? -1.0f : 1.0f;
        return;
    }
    if (dist < 1.5f) {
        throttle = speed > 0.5f ? -1.0f : 0.0f;
        steer = 0;
        handbrake = speed < 0.5f;
        return;
    }
    if (std::fabs(err) > 100 && dist < 12) {  // behind: back up and turn
        reverse_ = 1.0f;
        return;
    }
    steer = Mathf::Clamp(err / 30.0f, -1.0f, 1.0f);
    float vWant = std::clamp(dist * 0.35f, 2.0f, 6.0f);
    throttle = speed < vWant ? 1.0f : (speed > vWant + 2 ? -1.0f : 0.0f);
    if (speed < 0.4f && throttle > 0) stuck_ += dt;
    else stuck_ = 0;
    if (stuck_ > 2.0f) {
        stuck_ = 0;
        reverse_ = 1.0f;
        ++recoveries;
    }
}

}  // namespace sp
