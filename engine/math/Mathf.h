#pragma once
// Scalar helpers used all over the game: clamping, interpolation, angle wrapping,
// damping and rounding. Angles are in degrees unless a name says otherwise.
#include <algorithm>
#include <climits>
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace sp {

namespace mathf_detail {
// Mixed int/float arguments (Max(0, speed), Clamp(x, 0, 1)) would be ambiguous
// between the int and float overloads; these pick the common type instead.
template <class A, class B>
concept Mixed = std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
    !((std::is_same_v<A, float> && std::is_same_v<B, float>) || (std::is_same_v<A, int> && std::is_same_v<B, int>));
}  // namespace mathf_detail

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float (denormal), as used by the "is it zero" checks.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v == INT_MIN ? INT_MAX : (v < 0 ? -v : v); }
    static double Abs(double d) { return std::fabs(d); }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    template <class A, class B>
    requires mathf_detail::Mixed<A, B>
    static constexpr auto Min(A a, B b) {
        using T = std::common_type_t<A, B>;
        return T(a) < T(b) ? T(a) : T(b);
    }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    template <class A, class B>
    requires mathf_detail::Mixed<A, B>
    static constexpr auto Max(A a, B b) {
        using T = std::common_type_t<A, B>;
        return T(a) > T(b) ? T(a) : T(b);
    }
    // Empty lists give 0.
    static constexpr float Min(std::initializer_list<float> v) {
        if (v.size() == 0) return 0.0f;
        float r = *v.begin();
        for (float f : v) r = f < r ? f : r;
        return r;
    }
    static constexpr float Max(std::initializer_list<float> v) {
        if (v.size() == 0) return 0.0f;
        float r = *v.begin();
        for (float f : v) r = f > r ? f : r;
        return r;
    }
    static constexpr int Min(std::initializer_list<int> v) {
        if (v.size() == 0) return 0;
        int r = *v.begin();
        for (int f : v) r = f < r ? f : r;
        return r;
    }
    static constexpr int Max(std::initializer_list<int> v) {
        if (v.size() == 0) return 0;
        int r = *v.begin();
        for (int f : v) r = f > r ? f : r;
        return r;
    }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    template <class V, class L, class H>
    requires(std::is_arithmetic_v<V>&& std::is_arithmetic_v<L>&& std::is_arithmetic_v<H> &&
             !(std::is_same_v<V, float> && std::is_same_v<L, float> &&
               std::is_same_v<H, float>)&&!(std::is_same_v<V, int> && std::is_same_v<L, int> &&
                                            std::is_same_v<H, int>)) static constexpr auto Clamp(V value, L min,
                                                                                                 H max) {
        using T = std::common_type_t<V, L, H>;
        return T(value) < T(min) ? T(min) : (T(value) > T(max) ? T(max) : T(value));
    }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Like Lerp, but wraps around 360 degrees the short way.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // t wrapped into [0, length). A result that rounds onto either end (t just below a
    // multiple of length) is that multiple, i.e. 0.
    static float Repeat(float t, float length) {
        float r = t - std::floor(t / length) * length;
        if (length > 0.0f && (r < 0.0f || r >= length)) r = 0.0f;
        return r;
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; velocity is kept by the caller between frames.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    // Equality with a tolerance relative to the magnitudes, for values that went through arithmetic.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), independent of the FPU mode.
    static float Round(float f) {
        float r = std::round(f);
        if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);
        return r;
    }
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Tan(float rad) { return std::tan(rad); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // Smallest power of two >= v; 0 for v <= 0; capped at 2^30 (largest int power of two).
    static constexpr int NextPowerOfTwo(int v) {
        if (v <= 0) return 0;
        if (v > (1 << 30)) return 1 << 30;
        unsigned u = unsigned(v) - 1u;
        u |= u >> 1;
        u |= u >> 2;
        u |= u >> 4;
        u |= u >> 8;
        u |= u >> 16;
        return int(u + 1u);
    }
    // Nearest power of two; ties go up (3 -> 4).
    static constexpr int ClosestPowerOfTwo(int v) {
        int next = NextPowerOfTwo(v);
        if (next == 0) return 0;
        int prev = next >> 1;
        if (v > next) return next;  // beyond the cap
        return (v - prev < next - v) ? prev : next;
    }

    // 2D gradient noise in [0, 1], smooth, repeatable for the same input on every machine.
    static float PerlinNoise(float x, float y);

private:
    // Float to int without undefined behaviour: NaN -> 0, out of range saturates.
    static int ToInt(float f) {
        if (!(f == f)) return 0;
        if (f >= 2147483648.0f) return INT_MAX;
        if (f <= -2147483648.0f) return INT_MIN;
        return int(f);
    }
};

}  // namespace sp
