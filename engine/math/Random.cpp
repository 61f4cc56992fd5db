#include "engine/math/Random.h"

#include <cmath>

namespace sp {

namespace {

// PCG32 (XSH RR 64/32): small, fast, good statistics, trivial to save and restore.
constexpr uint64_t kMul = 6364136223846793005ULL;
constexpr uint64_t kStream = 0xda3e39cb94b95bdbULL;

constexpr RandomState Seeded(uint32_t seed) {
    RandomState s;
    s.inc = (kStream << 1u) | 1u;
    s.state = 0;
    s.state = s.state * kMul + s.inc;
    s.state += seed;
    s.state = s.state * kMul + s.inc;
    return s;
}

RandomState g_state = Seeded(0);  // the process-wide generator (see Random.h)

uint32_t Next() {
    uint64_t old = g_state.state;
    g_state.state = old * kMul + g_state.inc;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Uniform in [-1, 1].
float Signed() { return Random::value() * 2.0f - 1.0f; }

}  // namespace

void Random::InitState(uint32_t seed) { g_state = Seeded(seed); }
RandomState Random::state() { return g_state; }
void Random::setState(const RandomState& s) {
    g_state = s;
    g_state.inc |= 1u;  // the increment must be odd; a bad saved state must not break the generator
}

uint32_t Random::NextUInt() { return Next(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(min));
    // Rejection of the top partial block keeps every value equally likely.
    uint32_t threshold = (0u - span) % span;
    for (;;) {
        uint32_t r = Next();
        if (r >= threshold) return int(int64_t(min) + int64_t(r % span));
    }
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: exact in float and both 0 and 1 reachable.
    return float(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
    float v = min + (maxInclusive - min) * value();
    // Rounding in the line above must not step outside the range.
    float lo = Mathf::Min(min, maxInclusive), hi = Mathf::Max(min, maxInclusive);
    return Mathf::Clamp(v, lo, hi);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(Signed(), Signed(), Signed());
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v(Signed(), Signed(), Signed());
        float sq = v.sqrMagnitude();
        if (sq > 1e-4f && sq <= 1.0f) return v / std::sqrt(sq);
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Signed(), Signed());
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Quaternion Random::rotation() {
    // A uniform point of the 4D ball, pushed to the sphere, is a uniform rotation. Only
    // sqrt is involved, which is exactly rounded everywhere.
    for (;;) {
        float x = Signed(), y = Signed(), z = Signed(), w = Signed();
        float sq = x * x + y * y + z * z + w * w;
        if (sq > 1e-4f && sq <= 1.0f) {
            float inv = 1.0f / std::sqrt(sq);
            return {x * inv, y * inv, z * inv, w * inv};
        }
    }
}

}  // namespace sp
