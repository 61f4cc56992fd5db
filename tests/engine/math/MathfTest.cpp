/*
 * Checks the scalar helpers: rounding, wrapping, angles, interpolation, powers of two, damping and
 * noise. Most tests run a table of inputs and expected outputs, with rows chosen at ties, wrap
 * points, negative values and equal ends. The damping tests instead feed each result and its
 * velocity back into the next call, because that behaviour shows over many steps. The noise test
 * samples a grid, checking range and continuity at each point and spread over the whole.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

using sp::Mathf;

TEST(Mathf, RoundTiesToEven) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. The last two rows lie
    // outside the int range and must saturate, since casting such a float directly is undefined in
    // C++.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4},        {-2.5f, -2},      {-0.5f, 0}, {0.5f, 0},
                          {1.5f, 2}, {-1.5f, -2},      {2.4f, 2},        {2.6f, 3},  {-2.6f, -3},
                          {0.0f, 0}, {1e10f, INT_MAX}, {-1e10f, INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        // Saturated rows are skipped because Round returns a float and has no reason to stop at
        // the int limits.
        if (std::fabs(c.in) < 1e9f) {
            EXPECT_EQ(Mathf::Round(c.in), float(c.out)) << c.in;
        }
    }
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
    // Truncating towards zero would give 0 here; floor has to go down to -1.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, len, out;
    };
    // Unlike fmod, which keeps the sign of its input, a negative t wraps to the top: -10 becomes
    // 350.
    const Case repeat[] = {{0, 360, 0},    {370, 360, 10},  {-10, 360, 350}, {720, 360, 0},
                           {-360, 360, 0}, {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}};
    for (const Case& c : repeat) EXPECT_NEAR(Mathf::Repeat(c.t, c.len), c.out, 1e-4f) << c.t;
    // Tiny negatives must not come back as `length` itself.
    EXPECT_LT(Mathf::Repeat(-1e-7f, 360.0f), 360.0f);

    // The value rises to the length and falls back, with a period of twice the length. For length
    // 2, t = 3 is one past the peak and gives 1, and t = -1 is equivalent to 3.
    const Case pp[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const Case& c : pp) EXPECT_NEAR(Mathf::PingPong(c.t, c.len), c.out, 1e-5f) << c.t;
}

TEST(Mathf, DeltaAngleRangeIsMinus180Exclusive180Inclusive) {
    struct Case {
        float a, b, out;
    };
    // The result is target minus start, wrapped. From 1080 to -1070 the difference is -2150, and
    // adding six turns (2160) leaves 10. An exact half turn is reported as +180 in either
    // direction.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180},    {180, 0, 180},
                          {0, -180, 180}, {0, 540, 180}, {720, 10, 10},    {0, 181, -179},
                          {-90, 90, 180}, {45, 45, 0},   {1080, -1070, 10}};
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.out, 1e-3f) << c.a << " -> " << c.b;
}

TEST(Mathf, LerpAngleTakesTheShortWay) {
    struct Case {
        float a, b, t, out;
    };
    // The result is not wrapped back into one turn: from 350 to 10 the short way is +20, so
    // halfway is 360, not 0. The last two rows show t being clamped to 0..1.
    const Case cases[] = {{350, 10, 0.5f, 360},   {10, 350, 0.5f, 0}, {0, 90, 0.5f, 45},
                          {170, -170, 0.5f, 180}, {0, 90, 2.0f, 90},  {0, 90, -1.0f, 0}};
    for (const Case& c : cases) EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.out, 1e-3f) << c.a << " " << c.b;
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The step of 50 exceeds the remaining 20, so the target itself comes back: 10, not the
    // equivalent 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
}

TEST(Mathf, ClampLerpAndFriends) {
    EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // mixed int/float arguments compile and use float
    EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list has no first element to start from, so 0 is the defined answer.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends would mean dividing by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
    // With t = 0.25, t * t * (3 - 2 * t) is 0.0625 * 2.5 = 0.15625.
    EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative tolerance
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // A relative tolerance shrinks to nothing at zero, so a tiny absolute floor has to accept the
    // smallest denormal float while still rejecting 1e-30.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int v, next, closest;
        bool pow2;
    };
    // 5 is one away from 4 and three away from 8, so the closest is 4. 3 and 6 lie midway and go
    // up. Zero and negative numbers give 0 and do not count as powers of two.
    const Case cases[] = {{0, 0, 0, false},          {1, 1, 1, true},          {2, 2, 2, true},
                          {3, 4, 4, false},          {5, 8, 4, false},         {6, 8, 8, false},
                          {1000, 1024, 1024, false}, {1024, 1024, 1024, true}, {-4, 0, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.v), c.next) << c.v;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.v), c.closest) << c.v;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.v), c.pow2) << c.v;
    }
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    // One run climbs to the target and one descends, so overshoot is checked from both sides.
    for (float start : {0.0f, 100.0f}) {
        float target = 50.0f, v = 0.0f, x = start;
        bool above = start > target;
        // 600 frames of 1/60 s make 10 s, long enough against a smoothing time of 0.3 s to settle.
        // The velocity v is updated by each call and must be carried into the next.
        for (int i = 0; i < 600; ++i) {
            x = Mathf::SmoothDamp(x, target, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
            if (above) EXPECT_GE(x, target);
            else EXPECT_LE(x, target);
        }
        EXPECT_NEAR(x, target, 1e-3f);
        EXPECT_NEAR(v, 0.0f, 1e-2f);
    }
    // Large steps must not overshoot either.
    float v = 0.0f;
    // A single step of 50 smoothing times, where a plain spring integration could shoot far past
    // the target.
    float x = Mathf::SmoothDamp(0.0f, 1.0f, v, 0.1f, Mathf::Infinity, 5.0f);
    EXPECT_LE(x, 1.0f);
    // maxSpeed limits the move per step: at most maxSpeed * dt plus the spring's slack.
    v = 0.0f;
    x = Mathf::SmoothDamp(0.0f, 1000.0f, v, 1.0f, 10.0f, 0.1f);
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f * 0.1f * 2.0f);
    // A paused frame (dt = 0) at the target keeps the velocity finite.
    v = 3.0f;
    // A velocity worked out as distance over dt would be 0 / 0 here.
    x = Mathf::SmoothDamp(5.0f, 5.0f, v, 0.3f, Mathf::Infinity, 0.0f);
    EXPECT_EQ(x, 5.0f);
    EXPECT_TRUE(std::isfinite(v));
}

TEST(Mathf, SmoothDampAngleGoesTheShortWay) {
    float v = 0.0f, a = 350.0f;
    for (int i = 0; i < 600; ++i) a = Mathf::SmoothDampAngle(a, 10.0f, v, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    // Compared as an angle difference because the result may settle near 370, which is the same
    // heading as 10.
    EXPECT_NEAR(Mathf::DeltaAngle(a, 10.0f), 0.0f, 1e-2f);
    EXPECT_GT(a, 350.0f);  // moved up through 360, not down through 180
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndRepeatable) {
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The steps are fractional because whole-number points all give 0.5, and x runs from
            // -13 to about 14, which covers negative coordinates too.
            float x = i * 0.137f - 13.0f, y = j * 0.091f + 5.0f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);  // continuous
        }
    }
    EXPECT_LT(lo, 0.3f);  // actually varies
    EXPECT_GT(hi, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(3.3f, 7.7f), Mathf::PerlinNoise(3.3f, 7.7f));
    EXPECT_NEAR(Mathf::PerlinNoise(2.0f, 3.0f), 0.5f, 1e-6f);  // lattice points are 0.5
    // Coordinates this large do not fit in an int, so finding the lattice cell must not rely on a
    // bare cast.
    EXPECT_TRUE(std::isfinite(Mathf::PerlinNoise(1e30f, -1e30f)));
}
