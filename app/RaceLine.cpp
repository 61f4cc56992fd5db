#include "app/RaceLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "race/Car.h"
#include "race/VehicleMovement.h"

namespace sp {

namespace {

Vector3 groundOnly(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

RaceLine::RaceLine(std::vector<Vector3> centreLine) : line_(std::move(centreLine)) {
    const size_t n = line_.size();
    curvature_.assign(n, 0);
    if (n < 8) return;
    const size_t span = 5;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 a = line_[(i + n - span) % n], b = line_[i], c = line_[(i + span) % n];
        const Vector3 in = groundOnly(b - a), out = groundOnly(c - b);
        const float len = in.magnitude() + out.magnitude();
        if (len <= 0) continue;
        curvature_[i] = Vector3::SignedAngle(in, out, Vector3::up()) * Mathf::Deg2Rad / (0.5f * len);
    }
}

float RaceLine::CurvatureAt(size_t i) const { return curvature_.empty() ? 0 : curvature_[i % curvature_.size()]; }

size_t RaceLine::Nearest(const Vector3& p) {
    const size_t n = line_.size();
    if (n == 0) return 0;
    auto dist = [&](size_t i) { return groundOnly(line_[i] - p).sqrMagnitude(); };
    size_t best = last_;
    float bestD = dist(best);
    if (seeded_) {
        for (size_t k = 0; k < 40 && k < n; ++k) {
            size_t i = (last_ + n - 10 + k) % n;
            if (float d = dist(i); d < bestD) {
                bestD = d;
                best = i;
            }
        }
    }
    if (!seeded_ || bestD > 20 * 20) {  // lost (put back by the marshal): look everywhere
        for (size_t i = 0; i < n; ++i)
            if (float d = dist(i); d < bestD) {
                bestD = d;
                best = i;
            }
    }
    seeded_ = true;
    last_ = best;
    return best;
}

float RaceLine::maxCurvatureAhead(size_t i, float metres) const {
    const size_t n = line_.size();
    float worst = 0, along = 0;
    for (size_t k = 0; k < n && along < metres; ++k) {
        const size_t a = (i + k) % n, b = (a + 1) % n;
        worst = std::max(worst, std::fabs(curvature_[a]));
        along += groundOnly(line_[b] - line_[a]).magnitude();
    }
    return worst;
}

RaceControls RaceLine::Decide(const Car& car, const std::vector<Vector3>& traffic) {
    RaceControls c;
    const VehicleMovement* m = car.movement.get();
    const size_t n = line_.size();
    if (!m || n < 8) return c;
    Transform* t = car.gameObject()->transform();
    const Vector3 pos = t->position();
    const Rigidbody* rb = car.gameObject()->GetComponent<Rigidbody>();
    const float v = std::max(rb ? rb->velocity().magnitude() : m->speed, 1.0f);
    const size_t i = Nearest(pos);
    const float spacing = std::max(0.5f, groundOnly(line_[(i + 1) % n] - line_[i]).magnitude());

    // The car's turn rates (radians a second at full lock): on grip and in a slide.
    const bool slow = m->speed < m->minimumTurnSpeed;
    const float gripRate = slow ? m->driftTurnAmount : m->normalTurnAmount;
    const float slideRate = slow ? 2 * m->driftTurnAmount : m->driftTurnAmount;
    const float rate = std::max(0.1f, m->drifting ? slideRate : gripRate);

    // Steering: pure pursuit of a point ahead on the middle of the road.
    const float lookAhead = std::clamp(0.45f * v, 12.0f, 40.0f);
    Vector3 aim = line_[(i + size_t(lookAhead / spacing)) % n];
    // Slow traffic ahead near the line to the aim: aim beside it, on the far side of the
    // middle of the road from it.
    for (const Vector3& o : traffic) {
        const Vector3 rel = groundOnly(o - pos);
        const Vector3 dir = groundOnly(aim - pos).normalized();
        const float ahead = Vector3::Dot(rel, dir);
        if (ahead < 0 || ahead > 70) continue;
        const size_t k = (i + size_t(ahead / spacing)) % n;
        const Vector3 tangent = groundOnly(line_[(k + 1) % n] - line_[k]).normalized();
        const Vector3 across = Vector3::Cross(Vector3::up(), tangent);
        const float side = Vector3::Dot(groundOnly(o - line_[k]), across);  // the barge's side of the middle
        const float gap = std::fabs(Vector3::Dot(groundOnly(pos + dir * ahead - o), across));
        if (gap < 7) aim += across * (side > 0 ? -7.0f : 7.0f);
    }
    const Vector3 to = groundOnly(aim - pos), fwd = groundOnly(t->forward());
    const float dist = std::max(1.0f, to.magnitude());
    const float alpha = Vector3::SignedAngle(fwd, to, Vector3::up()) * Mathf::Deg2Rad;
    const float wanted = 2 * v * std::sin(alpha) / dist;  // yaw rate, radians a second
    c.steer = std::clamp(wanted / rate, -1.0f, 1.0f);
    c.throttle = 1;
    if (std::fabs(alpha) > 1.4f) {
        // Facing away from the road ahead (spun, or nose on a wall): turn while rolling on,
        // or, too slow to turn (the turn grows with speed), back out with the wheel the
        // other way round.
        if (m->speed > 15) {
            c.throttle = 0;
        } else {
            c.throttle = -1;
            c.steer = alpha > 0 ? -1.0f : 1.0f;
            return c;
        }
    }

    // The road ahead: slide into a bend too sharp for grip; lift, then brake, for one too
    // sharp even for a slide, in time to slow down for it.
    const float nearNeed = v * maxCurvatureAhead(i, std::max(15.0f, 0.5f * v));
    if (!m->drifting && m->isOnGround && m->speed > 30 && (huntDrifts || nearNeed > gripRate * gripTurn))
        brakeFrames_ = 1;
    float along = 0;
    for (size_t k = 0; k < n && along < 1.2f * v; ++k) {
        const size_t a = (i + k) % n;
        if (v * std::fabs(curvature_[a]) > slideTurn * slideRate) {
            c.throttle = 0;
            if (along < 0.6f * v) brakeFrames_ = std::max(brakeFrames_, 1);
            break;
        }
        along += groundOnly(line_[(a + 1) % n] - line_[a]).magnitude();
    }
    if (brakeFrames_ > 0) {
        c.brake = true;
        --brakeFrames_;
    }

    // Boost: on the ground, on grip, with a straight ahead for a while.
    if (!huntDrifts && !m->onNOS && !m->drifting && m->isOnGround && m->nosAmount > 0.3f &&
        v * maxCurvatureAhead(i, boostClear * v) < 0.5f * gripRate)
        c.boost = true;
    return c;
}

}  // namespace sp
