/*
 * Provides a small two-float value type with its arithmetic and geometry helpers. Set, Normalize,
 * the compound operators and the writable index change the object in place, while the other
 * operations return a new value. MoveTowards and ClampMagnitude compare squared lengths first and
 * take the square root only when they have to scale.
 */
#pragma once
// 2D vector: screen positions, stick input, UV. Angles in degrees; SignedAngle is
// counter-clockwise positive in a y-up frame (from right towards up is +90).
#include <cmath>

#include "engine/math/Mathf.h"

namespace sp {

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 -> x, anything else -> y (never reads outside the object).
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Lengths of 1e-5 or less give zero instead of a division by a tiny number, so callers must
    // allow for a result that is not unit length. (3, 4) has length 5 and gives (0.6, 0.8).
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) {
        x = nx;
        y = ny;
    }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates along the same line: from (0, 0) to (2, 4), t = 1.5 gives
    // (3, 6). At t = 1 rounding can leave the result slightly off b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y;
        float sq = dx * dx + dy * dy;
        // The zero test keeps the division by d below from seeing 0, even with a negative step. A
        // negative step skips the arrival test and moves away: from (0, 0) towards (3, 4), a step
        // of 2 gives (1.2, 1.6) and -2 gives (-1.2, -1.6).
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float d = std::sqrt(sq);
        return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta};
    }
    // Unsigned angle in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float den = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (den < 1e-15f) return 0.0f;
        // Cross and dot product both scale with the two lengths, so atan2 needs no normalized
        // input; den serves only the zero test.
        return std::atan2(std::fabs(from.x * to.y - from.y * to.x), Dot(from, to)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign of the cross product tells the side: from (0, 1) to (1, 0) it is 0 * 0 - 1 * 1
        // = -1, so the angle is -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // With (6, 8) and a limit of 5, 100 > 25 holds, m is 10 and the result is (3, 4).
        if (sq > maxLength * maxLength) {
            float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Needs a unit-length normal to preserve the length of dir. For (1, -1) and normal (0, 1) the
    // dot product is -1, f is 2 and the result is (1, 1).
    static constexpr Vector2 Reflect(Vector2 dir, Vector2 normal) {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y};
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
// Approximate equality: distance below 1e-5.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace sp
