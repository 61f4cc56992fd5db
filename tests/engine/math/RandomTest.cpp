#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MathTestUtil.h"
#include "engine/math/Random.h"

using sp::Random;
using sp::Vector3;

TEST(Random, SameSeedSameSequenceAndPinnedValues) {
    auto draw = [] {
        std::vector<uint32_t> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::NextUInt());
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    auto b = draw();
    Random::InitState(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Pinned against an independent PCG32 (XSH RR) implementation: these must never change,
    // or runs recorded with --seed stop replaying.
    EXPECT_EQ(a[0], 0x713066eau);
    EXPECT_EQ(a[1], 0x3c7a0d56u);
    Random::InitState(1);
    EXPECT_EQ(Random::Range(0, 1000), 299);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.69195747f);
}

TEST(Random, SaveAndRestoreState) {
    Random::InitState(5);
    Random::NextUInt();
    sp::RandomState s = Random::state();
    float x = Random::value();
    int y = Random::Range(0, 100);
    Random::setState(s);
    EXPECT_EQ(Random::value(), x);
    EXPECT_EQ(Random::Range(0, 100), y);
}

TEST(Random, IntRangeExcludesMaxAndHitsEveryValue) {
    Random::InitState(123);
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{0, 2}, {0, 3}, {-5, 5}, {10, 11}, {0, 10}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int r = Random::Range(c.lo, c.hi);
            ASSERT_GE(r, c.lo);
            ASSERT_LT(r, c.hi);
            seen.insert(r);
        }
        EXPECT_EQ(int(seen.size()), c.hi - c.lo) << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    int big = Random::Range(INT_MIN, INT_MAX);  // full span must not overflow
    EXPECT_LT(big, INT_MAX);
}

TEST(Random, FloatRangeIsInclusive) {
    Random::InitState(9);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.0f - 1e-3f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    // Mean is close to the middle (catches a skewed mapping).
    double sum = 0;
    for (int i = 0; i < 100000; ++i) sum += Random::Range(-1.0f, 3.0f);
    EXPECT_NEAR(sum / 100000.0, 1.0, 0.02);
}

TEST(Random, GeometricSamples) {
    Random::InitState(77);
    Vector3 mean;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
        mean += s;
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        sp::Quaternion q = Random::rotation();
        ASSERT_NEAR(sp::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_LT((mean / 5000.0f).magnitude(), 0.05f);  // no preferred direction
}
