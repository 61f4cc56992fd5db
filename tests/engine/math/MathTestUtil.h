/*
 * Supplies stream output for the vector and quaternion types and comparison helpers that return an
 * AssertionResult, so a failed EXPECT_TRUE shows the values involved.
 */
#pragma once
// Shared assertions for the math tests: component-wise closeness with a readable failure.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {
// The operators sit in namespace sp so that argument-dependent lookup finds them from the global
// helpers and from messages inside gtest.
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
}  // namespace sp

inline ::testing::AssertionResult VecNear(const sp::Vector3& a, const sp::Vector3& b, float tol) {
    // The comparison is inclusive, so a tolerance of 0 demands equal components. A NaN makes it
    // false and therefore fails.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (tol " << tol << ")";
}
inline ::testing::AssertionResult SameRotation(const sp::Quaternion& a, const sp::Quaternion& b, float tolDeg = 0.01f) {
    float ang = sp::Quaternion::Angle(a, b);
    if (ang <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " differ by " << ang << " deg";
}
// Angles compared modulo 360.
inline ::testing::AssertionResult AngleNear(float a, float b, float tol) {
    // Whole turns are removed first, then the shorter way round is taken: 359 against 1 gives 358,
    // which becomes 2.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    if (d > 180.0f) d = 360.0f - d;
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}
