#pragma once
// Rotation as a unit quaternion, in the left-handed world frame (+X right, +Y up, +Z forward).
// Positive angles turn clockwise when looking along the axis from its tip towards the origin:
//   AngleAxis(90, up) * forward == right     (yaw right)
//   AngleAxis(90, right) * forward == down   (pitch nose down)
//   AngleAxis(90, forward) * up == left      (roll left)
// Euler angles are degrees applied roll (z) first, then pitch (x), then yaw (y):
//   Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace sp {

struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    static Quaternion Euler(float ex, float ey, float ez) {
        float hx = ex * (0.5f * Mathf::Deg2Rad), hy = ey * (0.5f * Mathf::Deg2Rad), hz = ez * (0.5f * Mathf::Deg2Rad);
        float sx = std::sin(hx), cx = std::cos(hx);
        float sy = std::sin(hy), cy = std::cos(hy);
        float sz = std::sin(hz), cz = std::cos(hz);
        // Expanded product qy * qx * qz.
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // Angles (x, y, z) in [0, 360) with Euler(eulerAngles()) == *this. When pitch is +-90
    // (gimbal lock) the roll is folded into the yaw and returned as 0.
    Vector3 eulerAngles() const;

    // Rotation of angle degrees about axis (need not be unit length; zero axis -> identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis) {
        float m = axis.magnitude();
        if (m < 1e-9f) return identity();
        float h = angle * (0.5f * Mathf::Deg2Rad);
        float s = std::sin(h) / m;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    // angle in [0, 360]; axis is right() for (near) identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // Rotation whose forward is `forward` and whose up is as close to `upwards` as possible.
    // Zero forward gives identity; forward parallel to upwards gives the shortest turn from
    // world forward (never NaN).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    // Shortest rotation turning direction `from` onto `to` (180 degrees about some perpendicular when opposite).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation whose matrix has these columns (must be orthonormal).
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

    static Quaternion Inverse(const Quaternion& q) {
        float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (n < 1e-20f) return identity();
        float inv = 1.0f / n;
        return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between the two orientations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = std::fabs(Dot(a, b));
        if (d > 1.0f - 1e-6f) return 0.0f;
        return 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Takes the short way round; normalised result.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear blend (short way round), t clamped. Cheaper than Slerp, not constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        Quaternion r{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                     a.w + (s * b.w - a.w) * t};
        return r.normalized();
    }
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit length copy; identity for a (near) zero quaternion.
    Quaternion normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < 1e-9f) return identity();
        float inv = 1.0f / n;
        return {x * inv, y * inv, z * inv, w * inv};
    }
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
};

// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v by q (q assumed unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), with u = (x, y, z)
    float tx = 2.0f * (q.y * v.z - q.z * v.y);
    float ty = 2.0f * (q.z * v.x - q.x * v.z);
    float tz = 2.0f * (q.x * v.y - q.y * v.x);
    return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
            v.z + q.w * tz + (q.x * ty - q.y * tx)};
}
constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }
// Same orientation (q and -q are the same rotation, so they compare equal).
inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace sp
