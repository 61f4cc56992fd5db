/*
 * Checks a colour type with float channels, its 8-bit counterpart, and their conversions to and
 * from HTML text, hex and HSV. Parsed text lands in a float colour and is then narrowed to bytes,
 * so the expected values can be compared exactly. Results that stay in floats are mostly compared
 * with a tolerance. The cases also pin down where channels are clamped, how halves round, and that
 * a failed parse leaves its output alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

using sp::Color;
using sp::Color32;

TEST(Color, ParsesHtmlStrings) {
    struct Case {
        const char* text;
        Color32 expect;
    };
    // Short forms double each digit: "#f80" becomes ff, 88, 00, which is 255, 136, 0. Alpha is 255
    // unless a fourth digit or pair supplies it, and "Red" shows that names ignore case.
    const Case cases[] = {
        {"#00ff00ff", {0, 255, 0, 255}}, {"#FF000080", {255, 0, 0, 128}}, {"#123456", {0x12, 0x34, 0x56, 255}},
        {"#f80", {255, 136, 0, 255}},    {"#f808", {255, 136, 0, 136}},   {"orange", {255, 165, 0, 255}},
        {"yellow", {255, 255, 0, 255}},  {"Red", {255, 0, 0, 255}},       {"lightblue", {173, 216, 230, 255}},
        {"darkblue", {0, 0, 160, 255}},  {"grey", {128, 128, 128, 255}},  {"silver", {192, 192, 192, 255}},
        {"maroon", {128, 0, 0, 255}},    {"aqua", {0, 255, 255, 255}},    {"fuchsia", {255, 0, 255, 255}},
        {"green", {0, 128, 0, 255}},     {"lime", {0, 255, 0, 255}},      {"navy", {0, 0, 128, 255}},
        {"teal", {0, 128, 128, 255}},    {"olive", {128, 128, 0, 255}},   {"purple", {128, 0, 128, 255}},
        {"brown", {165, 42, 42, 255}},   {"magenta", {255, 0, 255, 255}}, {"cyan", {0, 255, 255, 255}},
        {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}}, {"blue", {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Color out;
        ASSERT_TRUE(Color::TryParseHtmlString(c.text, out)) << c.text;
        EXPECT_EQ(Color32(out), c.expect) << c.text;
    }
    // Digit counts other than 3, 4, 6 and 8 fail, as do a missing hash and a trailing space.
    // "#-12345" has six characters after the hash, so a length check alone would let the sign
    // through.
    const char* bad[] = {"",       "#",         "#12",         "#12345", "#1234567", "#GG0000",
                         "00ff00", "notacolor", "#00ff00ff00", "red ",   "#-12345"};
    for (const char* b : bad) {
        // Four distinct, unusual channel values, so that even resetting the output to black or
        // white on failure would show.
        Color out(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(Color::TryParseHtmlString(b, out)) << b;
        EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f)) << "output touched on failure: " << b;
    }
}

TEST(Color, HexRoundTripAndClamping) {
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "FF8000");
    // Alpha appears only on request: 0.25 * 255 is 63.75, which rounds to 64, or 40 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHex(true), "FF800040");
    // Out-of-range channels are clamped before conversion, 2 to FF and -1 to 00, and NaN also
    // becomes 00.
    EXPECT_EQ(Color(2, -1, NAN, 1).ToHex(), "FF0000");
    Color back;
    std::string html = "#";
    html += Color(0.2f, 0.4f, 0.6f, 0.8f).ToHex(true);
    ASSERT_TRUE(Color::TryParseHtmlString(html, back));
    EXPECT_NEAR(back.r, 0.2f, 1.0f / 255);
    EXPECT_NEAR(back.a, 0.8f, 1.0f / 255);
}

TEST(Color, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, and a grey, which has none, reports 0. In the last row the
    // maximum is 0.4 and the minimum 0.1, so s = 0.3 / 0.4 = 0.75 and h = (2 + (0.1 - 0.2) / 0.3)
    // / 6 = 0.27778.
    const Case cases[] = {{{1, 0, 0}, 0, 1, 1},        {{0, 1, 0}, 1.0f / 3, 1, 1},
                          {{0, 0, 1}, 2.0f / 3, 1, 1}, {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
                          {{1, 0, 1}, 5.0f / 6, 1, 1}, {{0.2f, 0.4f, 0.1f}, 0.2777778f, 0.75f, 0.4f}};
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    }
}

TEST(Color, ArithmeticAndColor32) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    // Scaling applies to alpha as well, so opaque red becomes half transparent.
    EXPECT_EQ(Color::red() * 0.5f, Color(0.5f, 0, 0, 0.5f));
    // Addition does not clamp: the two opaque alphas add up to 2.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 1)), Color32(255, 128, 0, 255));
    Color c = Color32(51, 102, 153, 204);
    EXPECT_NEAR(c.g, 0.4f, 1e-6f);
    // The midpoint 127.5 rounds up to 128 in each channel.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(128, 128, 128, 128));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
}
