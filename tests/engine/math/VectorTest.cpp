#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using sp::Vector2;
using sp::Vector2Int;
using sp::Vector3;
using sp::Vector4;

TEST(Vector3, CrossIsLeftHandedFrame) {
    EXPECT_TRUE(VecNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward(), 0));
    EXPECT_TRUE(VecNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right(), 0));
    EXPECT_TRUE(VecNear(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up(), 0));
}

TEST(Vector3, AngleAndSignedAngle) {
    struct Case {
        Vector3 from, to, axis;
        float angle;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90},  // turning right is positive yaw
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90},
        {Vector3::forward(), Vector3::down(), Vector3::right(), 90},  // nose down is positive pitch
        {Vector3::forward(), {1, 0, 1}, Vector3::up(), 45},
        {Vector3::forward(), {1, 0, 1}, Vector3::down(), -45},
        {Vector3::forward(), Vector3::forward() * 3.0f, Vector3::up(), 0},
        {Vector3::forward(), Vector3::back(), Vector3::up(), 180},
        {Vector3::zero(), Vector3::back(), Vector3::up(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-3f) << c.from << c.to;
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), std::fabs(c.angle), 1e-3f);
    }
    // Precise for tiny angles (acos alone is not).
    EXPECT_NEAR(Vector3::Angle({0, 0, 1}, {0.001f, 0, 1}), 0.0572958f, 1e-4f);
}

TEST(Vector3, BasicsAndEquality) {
    Vector3 v(3, 4, 0);
    EXPECT_FLOAT_EQ(v.magnitude(), 5);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25);
    EXPECT_TRUE(VecNear(v.normalized(), {0.6f, 0.8f, 0}, 1e-6f));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], 4);
    EXPECT_EQ(v[2], 0);
    EXPECT_TRUE(VecNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0}, 0));
    EXPECT_TRUE(VecNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.0f), {20, 0, 0}, 0));
    EXPECT_TRUE(VecNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}, 1e-6f));
    EXPECT_TRUE(VecNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0}, 0));
    EXPECT_TRUE(VecNear(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}, 1e-6f));
    EXPECT_TRUE(VecNear(Vector3::Project({1, 1, 0}, {2, 0, 0}), {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(VecNear(Vector3::ProjectOnPlane({1, 1, 0}, {0, 3, 0}), {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(VecNear(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0}, 1e-6f));
    EXPECT_TRUE(VecNear(Vector3::Scale({1, 2, 3}, {2, 2, 2}), {2, 4, 6}, 0));
}

TEST(Vector3, SlerpAndRotateTowards) {
    // Halfway between forward and right (lengths 1 and 3) is the diagonal with length 2.
    Vector3 h = Vector3::Slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f);
    EXPECT_TRUE(VecNear(h, Vector3(1, 0, 1).normalized() * 2.0f, 1e-5f));
    // Opposite vectors still give a unit-length midpoint perpendicular to both.
    Vector3 o = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(o.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(o, Vector3::forward()), 0.0f, 1e-5f);

    Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2.0f, 30.0f, 0.5f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), r, Vector3::up()), 30.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
    Vector3 done = Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 200.0f, 1.0f);
    EXPECT_TRUE(VecNear(done, Vector3::right(), 1e-6f));
}

TEST(Vector3, SmoothDampReachesTargetWithoutOvershoot) {
    Vector3 target(10, -5, 3), pos, vel;
    float lastDist = Vector3::Distance(pos, target);
    for (int i = 0; i < 300; ++i) {
        pos = Vector3::SmoothDamp(pos, target, vel, 0.25f, sp::Mathf::Infinity, 1.0f / 60.0f);
        float d = Vector3::Distance(pos, target);
        ASSERT_LE(d, lastDist + 1e-5f) << "moved away at step " << i;
        // Never past the target along the approach direction.
        ASSERT_LE(Vector3::Dot(pos - target, target), 1e-4f);
        lastDist = d;
    }
    EXPECT_TRUE(VecNear(pos, target, 1e-3f));
    // maxSpeed caps the speed.
    Vector3 p2, v2;
    p2 = Vector3::SmoothDamp(p2, {1000, 0, 0}, v2, 0.5f, 4.0f, 0.1f);
    EXPECT_LT(v2.magnitude(), 4.0f * 1.5f);
}

TEST(Vector3, OrthoNormalize) {
    Vector3 n(0, 2, 0), t(1, 1, 0);
    Vector3::OrthoNormalize(n, t);
    EXPECT_TRUE(VecNear(n, Vector3::up(), 1e-6f));
    EXPECT_TRUE(VecNear(t, Vector3::right(), 1e-6f));
}

TEST(Vector2, AnglesAndHelpers) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);  // counter-clockwise
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), Vector2(3, 4));
    EXPECT_EQ(Vector2::Min({1, 5}, {3, 2}), Vector2(1, 2));
    EXPECT_EQ(Vector2::Max({1, 5}, {3, 2}), Vector2(3, 5));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 0.5f), Vector2(1, 2));
}

TEST(Vector2Int, Basics) {
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, 3.5f}), Vector2Int(2, 4));
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.9f}), Vector2Int(-1, 1));
    EXPECT_EQ(Vector2Int(7, 7) / 0, Vector2Int(0, 0));
    Vector2 f = Vector2Int(3, 4);
    EXPECT_FLOAT_EQ(f.magnitude(), 5);
}

TEST(Vector4, Basics) {
    Vector4 a(1, 2, 3, 4);
    EXPECT_EQ(Vector4::Dot(a, a), 30.0f);
    EXPECT_EQ(a * 2.0f, Vector4(2, 4, 6, 8));
    EXPECT_EQ(a[3], 4.0f);
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).w, 1.0f);
}
