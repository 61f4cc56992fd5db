/*
 * Holds a colour in four bytes and converts it to and from the float Color. Widening to Color is
 * implicit, while narrowing loses precision and must be requested explicitly. Blending works in
 * float and returns to bytes at the end.
 */
#pragma once
// 8-bit-per-channel colour, the layout of texture pixels.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace sp {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Clamped to [0, 1] and rounded to the nearest step.
    explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr Color ToColor() const { return Color(*this); }
    static Color32 FromColor(const Color& c) { return Color32(c); }

    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // With t outside [0, 1] a channel can leave the byte range, so it is clamped before the cast,
    // which would otherwise wrap: 200 to 250 at t = 2 gives 300, stored as 255.
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        auto ch = [t](uint8_t p, uint8_t q) {
            float v = p + (float(q) - float(p)) * t;
            return uint8_t(Mathf::Clamp(Mathf::RoundToInt(v), 0, 255));
        };
        return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
    }
    // Packed as 0xRRGGBBAA.
    constexpr uint32_t ToRGBA() const { return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a; }

private:
    static uint8_t ToByte(float f) {
        if (!(f > 0.0f)) return 0;  // also NaN
        if (f >= 1.0f) return 255;
        return uint8_t(f * 255.0f + 0.5f);
    }
};

// Exact per channel, unlike the tolerant comparison of Color.
constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

}  // namespace sp
