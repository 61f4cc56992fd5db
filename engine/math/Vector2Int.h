/*
 * Holds a pair of ints with component-wise arithmetic and exact comparison. It converts to Vector2
 * implicitly, while the way back goes through FloorToInt, CeilToInt or RoundToInt, so the caller
 * picks the rounding. Lengths and distances come out as float, except sqrMagnitude, which stays in
 * int. Division truncates towards zero, so (-3, 3) / 2 is (-1, 1).
 */
#pragma once
// Integer 2D vector: grid cells, screen sizes in pixels.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace sp {

struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    constexpr int operator[](int i) const { return i == 0 ? x : y; }
    constexpr int& operator[](int i) { return i == 0 ? x : y; }

    // Converts before multiplying, so large components lose precision instead of overflowing int.
    float magnitude() const { return std::sqrt(float(x) * float(x) + float(y) * float(y)); }
    // The sum must fit in int: a component of 46341 already squares to 2147488281, past the 32-bit
    // limit of 2147483647.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    // Being implicit, it lets a Vector2Int and a Vector2 be added, with a Vector2 as the result.
    // Components beyond 2^24 may be rounded.
    constexpr operator Vector2() const { return {float(x), float(y)}; }

    static float Distance(Vector2Int a, Vector2Int b) {
        // Subtracts as int first, so close points far from the origin keep their exact difference,
        // which must itself fit in int.
        float dx = float(a.x - b.x), dy = float(a.y - b.y);
        return std::sqrt(dx * dx + dy * dy);
    }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    // (-0.5, 1.5) gives (-1, 1). Flooring keeps grid cells the same size across zero, where a
    // plain cast would put -0.5 and 0.5 in the same cell.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
constexpr Vector2Int operator*(Vector2Int a, int s) { return {a.x * s, a.y * s}; }
constexpr Vector2Int operator*(int s, Vector2Int a) { return {a.x * s, a.y * s}; }
// Division by zero gives zero rather than trapping.
constexpr Vector2Int operator/(Vector2Int a, int s) { return s == 0 ? Vector2Int() : Vector2Int(a.x / s, a.y / s); }
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

}  // namespace sp
