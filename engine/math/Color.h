#pragma once
// Linear RGBA colour, components nominally in [0, 1] (not clamped by arithmetic).
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace sp {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // The warm yellow the interface uses (not pure 1,1,0, which reads as greenish on screen).
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Hue, saturation and value all in [0, 1].
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Upper-case hex of the clamped colour: "RRGGBB", or "RRGGBBAA" with alpha.
    std::string ToHex(bool withAlpha = false) const;
    static std::string ToHtmlStringRGB(const Color& c) { return c.ToHex(false); }
    static std::string ToHtmlStringRGBA(const Color& c) { return c.ToHex(true); }
    // Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits any case) and the colour
    // names of rich-text tags (red, cyan, blue, darkblue, lightblue, purple, yellow, lime,
    // fuchsia, white, silver, grey/gray, black, orange, brown, maroon, green, olive, navy,
    // teal, aqua, magenta; case-insensitive). On failure returns false and leaves out untouched.
    static bool TryParseHtmlString(const std::string& text, Color& out);
};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator*(float s, const Color& x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Approximate equality, like the vectors.
constexpr bool operator==(const Color& x, const Color& y) {
    return (x.ToVector4() - y.ToVector4()).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace sp
