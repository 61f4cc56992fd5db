#include "engine/math/Vector3.h"

namespace sp {

namespace {

// Some unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
    Vector3 c = Vector3::Cross(n, std::fabs(n.x) < 0.9f ? Vector3::right() : Vector3::up());
    return c.normalized();
}

// Rotates unit vector v by angle (radians) about unit axis k, which is perpendicular to v
// (Rodrigues with the k.v term dropped). Positive turns v towards Cross(k, v).
Vector3 RotatePerp(const Vector3& v, const Vector3& k, float angle) {
    return v * std::cos(angle) + Vector3::Cross(k, v) * std::sin(angle);
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float ma = a.magnitude(), mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 da = a / ma, db = b / mb;
    float len = ma + (mb - ma) * t;
    float dot = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    if (dot > 1.0f - 1e-6f) return LerpUnclamped(da, db, t).normalized() * len;
    Vector3 axis;
    if (dot < -1.0f + 1e-6f) {
        axis = AnyPerpendicular(da);
    } else {
        axis = Cross(da, db).normalized();
    }
    float angle = std::acos(dot);
    // Rotating da about `axis` moves it towards db (Cross(axis, da) points at db).
    return RotatePerp(da, axis, angle * t) * len;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
    float mc = current.magnitude(), mt = target.magnitude();
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dc = current / mc, dt = target / mt;
    float dot = Mathf::Clamp(Dot(dc, dt), -1.0f, 1.0f);
    float angle = std::acos(dot);
    float step = maxDegreesDelta * Mathf::Deg2Rad;
    // Positive steps stop at the target direction; negative ones turn away, at most to the opposite.
    float turn = step >= 0.0f ? Mathf::Min(step, angle) : Mathf::Max(step, angle - Mathf::PI);
    Vector3 axis = dot < -1.0f + 1e-6f || dot > 1.0f - 1e-6f ? AnyPerpendicular(dc) : Cross(dc, dt).normalized();
    Vector3 dir = turn >= angle ? dt : RotatePerp(dc, axis, turn);
    float len = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    return dir * len;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Same spring as Mathf::SmoothDamp, with the speed clamp applied to the vector length.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - targetIn;
    Vector3 originalTo = targetIn;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrMagnitude();
    if (sq > maxChange * maxChange) change = change * (maxChange / std::sqrt(sq));
    Vector3 target = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * expo;
    Vector3 output = target + (change + temp) * expo;
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : zero();
    }
    return output;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = normal.normalized();
    if (normal == zero()) normal = up();
    tangent = ProjectOnPlane(tangent, normal).normalized();
    if (tangent == zero()) tangent = AnyPerpendicular(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    binormal = ProjectOnPlane(ProjectOnPlane(binormal, normal), tangent).normalized();
    if (binormal == zero()) binormal = Cross(normal, tangent).normalized();
}

}  // namespace sp
