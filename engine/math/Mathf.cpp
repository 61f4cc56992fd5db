#include "engine/math/Mathf.h"

#include <cstdint>

namespace sp {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Critically damped spring, integrated with the usual rational approximation of exp(-x).
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * expo;
    float output = target + (change + temp) * expo;
    // Never overshoot: if we passed the target, stop on it.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // A zero time step (paused game) must not turn the velocity into NaN.
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

namespace {

// Permutation of 0..255 built once from a fixed integer hash, so the noise field is the same
// everywhere without shipping a table.
struct PerlinTable {
    uint8_t p[512];
    PerlinTable() {
        uint8_t base[256];
        for (int i = 0; i < 256; ++i) base[i] = uint8_t(i);
        uint32_t s = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            int j = int(s % uint32_t(i + 1));
            uint8_t t = base[i];
            base[i] = base[j];
            base[j] = t;
        }
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

const PerlinTable& Table() {
    static const PerlinTable t;
    return t;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight gradient directions: the axes and diagonals, the diagonals scaled to unit length.
float Grad(uint8_t h, float x, float y) {
    constexpr float d = 0.70710678f;
    switch (h & 7) {
        case 0: return x;
        case 1: return -x;
        case 2: return y;
        case 3: return -y;
        case 4: return d * (x + y);
        case 5: return d * (x - y);
        case 6: return d * (-x + y);
        default: return d * (-x - y);
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const uint8_t* p = Table().p;
    float fx = std::floor(x), fy = std::floor(y);
    // Wrap the lattice every 256 cells (fmod of a whole number is exact, and keeps huge inputs in range).
    int xi = int(std::fmod(fx, 256.0f)), yi = int(std::fmod(fy, 256.0f));
    if (xi < 0) xi += 256;
    if (yi < 0) yi += 256;
    float xf = x - fx, yf = y - fy;
    float u = Fade(xf), v = Fade(yf);
    uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    uint8_t ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
    float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
    float n = LerpUnclamped(x1, x2, v);  // |n| <= ~0.71 with unit gradients
    return Clamp01(0.5f + n * 0.70710678f);
}

}  // namespace sp
