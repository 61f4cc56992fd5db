// Number formats, follow step, angle wrapping, ground distance, random signs, table sine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "core/Config.h"
#include "core/CosSinFast.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

// Each row gives seconds and the expected "minutes:seconds" text. Minutes keep counting past an
// hour, so 6000 s is "100:00", and the part below a second is dropped, not rounded: 125.7 s is 2
// minutes and 5.7 seconds, so "02:05".
TEST(Utils, FormatSeconds) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"},      {65, "01:05"},      {600, "10:00"},
        {6000, "100:00"},  {59.999f, "00:59"},  // hundredths truncated
        {59.99f, "00:59"}, {60, "01:00"},      {3599.99f, "59:59"},
        {0.5f, "00:00"},   {125.7f, "02:05"},
    };
    for (auto [s, want] : cases) EXPECT_EQ(Utils::FormatSeconds(s), want) << s;
}

TEST(Utils, FormatSecondsNeverOverflows) {
    // Not-a-number has no order and no integer value, so it must be caught before any conversion;
    // the text falls back to zero time.
    EXPECT_EQ(Utils::FormatSeconds(std::numeric_limits<float>::quiet_NaN()), "00:00");
    // Clamped to the largest count of hundredths instead of undefined conversion.
    EXPECT_EQ(Utils::FormatSeconds(1e30f), Utils::FormatSeconds(std::numeric_limits<float>::infinity()));
    // For a huge negative time the exact text is left open; the call just has to return something.
    EXPECT_FALSE(Utils::FormatSeconds(-1e30f).empty());
}

TEST(Utils, FormatSpaceNumber) {
    EXPECT_EQ(Utils::FormatSpaceNumber(12345), "12 345");
    EXPECT_EQ(Utils::FormatSpaceNumber(500), "500");
    EXPECT_EQ(Utils::FormatSpaceNumber(-1234), "-1 234");
    EXPECT_EQ(Utils::FormatSpaceNumber(0), "0");
    EXPECT_EQ(Utils::FormatSpaceNumber(1000), "1 000");
    EXPECT_EQ(Utils::FormatSpaceNumber(999), "999");
    EXPECT_EQ(Utils::FormatSpaceNumber(100000), "100 000");
    EXPECT_EQ(Utils::FormatSpaceNumber(9999999), "9 999 999");
    // The smallest int has no positive counterpart in its own type, so negating it to get the
    // digits would overflow. The expected text holds the full magnitude, one more than the largest
    // int.
    EXPECT_EQ(Utils::FormatSpaceNumber(std::numeric_limits<int>::min()), "-2 147 483 648");
    EXPECT_EQ(Utils::FormatSpaceNumber(std::numeric_limits<long long>::min()), "-9 223 372 036 854 775 808");
    // Fractions are rounded to a whole number, halves to even.
    EXPECT_EQ(Utils::FormatSpaceNumber(1234.5f), "1 234");
    EXPECT_EQ(Utils::FormatSpaceNumber(1235.5f), "1 236");
    EXPECT_EQ(Utils::FormatSpaceNumber(1234.6f), "1 235");
    EXPECT_EQ(Utils::FormatSpaceNumber(-2.5), "-2");
    EXPECT_EQ(Utils::FormatSpaceNumber(std::nan("")), "0");
}

// The one rule of every number text: halves to the even neighbour, never "-0".
TEST(Utils, FixedTextRoundsHalvesToEven) {
    // Rows worth knowing: 0.25f and 0.75f are exact halves and go to the even digit, while 0.35f
    // is stored slightly below 0.35 and 12.345f slightly above 12.345, so they round down and up
    // as ordinary values. Nine decimals are cut to six, infinity prints as zero, and 1e30f is held
    // at 1e15.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float v;
        int decimals;
        const char* want;
    } cases[] = {
        {100.5f, 0, "100"},    {101.5f, 0, "102"},
        {-2.5f, 0, "-2"},      {2.4999f, 0, "2"},
        {-0.4f, 0, "0"},       {0.25f, 1, "0.2"},
        {0.75f, 1, "0.8"},     {0.35f, 1, "0.3"},
        {30.04f, 1, "30.0"},   {-0.04f, 1, "0.0"},
        {12.345f, 2, "12.35"}, {7, 9, "7.000000"},
        {inf, 1, "0.0"},       {1e30f, 0, "1000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::FixedText(c.v, c.decimals), c.want) << c.v << " F" << c.decimals;
}

TEST(Utils, NbToPos) {
    const std::pair<int, const char*> cases[] = {{0, "0"},     {1, "1st"},    {2, "2nd"},   {3, "3rd"},
                                                 {4, "4th"},   {11, "11th"},  {12, "12th"}, {21, "21th"},
                                                 {22, "22th"}, {103, "103th"}};
    for (auto [n, want] : cases) EXPECT_EQ(Utils::NbToPos(n), want) << n;
}

TEST(Utils, SmoothFollow) {
    // One call moves cur towards target by at most inc, and want is the value after that single
    // call.
    struct C {
        float cur, target, inc, want;
    };
    // A step that would change sign stops at zero first. From 0.5 towards -2 the first call gives
    // -0.0001, and the second row goes on from there to -0.3001. Upwards, -1 lands on exactly 0
    // and the next call gives 0.3.
    const C cases[] = {
        {0.5f, -2, 0.3f, -0.0001f},  // crossing zero: first just below it
        {-0.0001f, -2, 0.3f, -0.3001f},
        {-1, 2, 0.3f, 0},  // crossing upwards: first to zero
        {0, 2, 0.3f, 0.3f},
        {1.9f, 2, 0.3f, 2},  // never past the target
        {2, 1, 0.3f, 1.7f},
        {1.1f, 1, 0.3f, 1},
        {-2, -1, 0.3f, -1.7f},
        {-1.1f, -1, 0.3f, -1},
        {1, 1, 0.3f, 1},
    };
    // The tolerance must stay well under 0.0001, or the stop just below zero could not be told
    // from zero itself.
    for (const C& c : cases)
        EXPECT_NEAR(Utils::SmoothFollow(c.cur, c.target, c.inc), c.want, 1e-6f) << c.cur << " -> " << c.target;
}

// Both ends, 180 and -180, come back unchanged, so a caller can meet either form of the same
// direction.
TEST(Utils, Angle180AndDistanceFast) {
    EXPECT_FLOAT_EQ(Utils::Angle180(190), -170);
    EXPECT_FLOAT_EQ(Utils::Angle180(-190), 170);
    EXPECT_FLOAT_EQ(Utils::Angle180(180), 180);
    EXPECT_FLOAT_EQ(Utils::Angle180(-180), -180);
    EXPECT_FLOAT_EQ(Utils::Angle180(600), 240);  // wrapped once only
    // Height is ignored and the two ground offsets are added instead of taking a root: |1 - (-2)|
    // + |2 - 6| = 3 + 4 = 7, where the straight line would be 5.
    EXPECT_FLOAT_EQ(Utils::DistanceFast(Vector3(1, 50, 2), Vector3(-2, -7, 6)), 7);
}

// The helpers that read the game's settings or need a runtime, on the game's fixture.
struct UtilsInGame : test::GameTest {
    // Keeps the fixture's own options and fixes just the seed, so the random counts below come out
    // the same on each run.
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 3;
        return o;
    }
};

TEST_F(UtilsInGame, QualityToV3ReadsTheQualitySetting) {
    Vector3 v(1, 2, 3);
    // The setting picks a component: -1 reads x, 0 reads y and 1 reads z. Values outside that
    // range, here 5 and -4, read z as well.
    const std::pair<int, float> cases[] = {{-1, 1}, {0, 2}, {1, 3}, {5, 3}, {-4, 3}};
    for (auto [q, want] : cases) {
        Config::Quality = q;
        EXPECT_FLOAT_EQ(Utils::QualityToV3(v), want) << q;
    }
}

TEST_F(UtilsInGame, RandomSignsCoverTheirValuesEvenly) {
    start();
    std::map<int, int> two, three;
    for (int i = 0; i < 6000; ++i) {
        ++two[Utils::nbRandomSens()];
        ++three[Utils::nbRandomSens3()];
        int r = Utils::nbRandom(4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
    }
    // The sizes are asserted before the counts are read, because operator[] on a map inserts a
    // missing key. Size 2 together with non-zero counts for -1 and 1 proves that no other value
    // was drawn.
    ASSERT_EQ(two.size(), 2u);
    // For 6000 fair draws the standard deviation is about 39 here and about 37 for the three-way
    // count, so the margins are more than five deviations wide.
    EXPECT_NEAR(two[-1], 3000, 250);
    EXPECT_NEAR(two[1], 3000, 250);
    ASSERT_EQ(three.size(), 3u);
    for (int k : {-1, 0, 1}) EXPECT_NEAR(three[k], 2000, 200) << k;
    // A bound of zero or below leaves no valid range, and the answer is 0.
    EXPECT_EQ(Utils::nbRandom(0), 0);
    EXPECT_EQ(Utils::nbRandom(-3), 0);
}

TEST_F(UtilsInGame, LogPrefixesTheTime) {
    start();
    LogCapture cap;
    Utils::Log("hello");
    EXPECT_TRUE(cap.contains("0 : hello")) << cap.all();
}

TEST(CosSinFast, BucketsWithoutInterpolation) {
    // The full turn is set before the tables are built, since the scale checked below is 1024
    // divided by it, about 163 buckets per radian.
    Config::TwoPi = 6.2831855f;
    CosSinFast::InitTab();
    ASSERT_EQ(CosSinFast::mSin.size(), 1024u);
    EXPECT_NEAR(CosSinFast::mconst, 1024 / 6.2831855f, 1e-4f);
    EXPECT_FLOAT_EQ(CosSinFast::Sine(0), 0);
    EXPECT_FLOAT_EQ(CosSinFast::Cose(0), 1);
    EXPECT_EQ(CosSinFast::Index(6.2831855f), 0);  // a full turn wraps to bucket 0
    EXPECT_FLOAT_EQ(CosSinFast::Sine(6.2831855f), 0);
    EXPECT_EQ(CosSinFast::Index(-0.001f), 1023);  // just below zero is the last bucket
    EXPECT_FLOAT_EQ(CosSinFast::Cose(-0.001f), CosSinFast::mCos[1023]);

    // Anywhere inside a bucket gives the value at its start.
    const float step = 6.2831855f / 1024;
    EXPECT_EQ(CosSinFast::Index(step * 256.5f), 256);
    EXPECT_FLOAT_EQ(CosSinFast::Sine(step * 256.5f), CosSinFast::mSin[256]);
    // Bucket 256 of 1024 is a quarter turn, where the sine is 1.
    EXPECT_NEAR(CosSinFast::Sine(step * 256.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(CosSinFast::Cose(3.14159265f), -1.0f, 1e-4f);
    // Both angles must land in bucket 937. 100 rad scales to about 16297.5, which is 937.5 past 15
    // turns; the other angle is about -0.531 rad, scales to -86.5, and has to be rounded down to
    // -87 before wrapping, as 1024 - 87 = 937.
    EXPECT_EQ(CosSinFast::Index(100.0f), CosSinFast::Index(100.0f - 16 * 6.2831855f));

    // The error stays within one bucket's slope over a sweep of angles.
    for (float a = -20; a < 20; a += 0.0137f) {
        EXPECT_NEAR(CosSinFast::Sine(a), std::sin(a), step * 1.01f) << a;
        EXPECT_NEAR(CosSinFast::Cose(a), std::cos(a), step * 1.01f) << a;
    }
}

TEST(CosSinFast, OddInputsStayInTheTable) {
    CosSinFast::InitTab();
    EXPECT_EQ(CosSinFast::Index(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(CosSinFast::Index(std::numeric_limits<float>::infinity()), 0);
    // Scaled to buckets this angle is far beyond the 32-bit range, so no exact bucket is expected,
    // just one inside the table.
    int i = CosSinFast::Index(3.0e9f);
    EXPECT_GE(i, 0);
    EXPECT_LE(i, 1023);
}

TEST(CosSinFast, LookupBeforeInitBuildsTheTables) {
    // The tables are static and may already be filled by an earlier test, so both are emptied
    // here. One cosine lookup then has to refill the sine table too.
    CosSinFast::mSin.clear();
    CosSinFast::mCos.clear();
    EXPECT_FLOAT_EQ(CosSinFast::Cose(0), 1);
    EXPECT_EQ(CosSinFast::mSin.size(), 1024u);
}

}  // namespace
