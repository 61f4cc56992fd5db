#pragma once
// The game's random numbers. This is the ONE deliberate global of the engine: a single
// process-wide PCG32 generator, seeded by the runtime from --seed, so a headless run with
// the same seed replays identically. Our own generator and mappings (no std distributions)
// give the same sequence with every compiler and platform. Not thread-safe: main thread only.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

// Complete generator state, for save/restore around code that must not disturb the sequence.
struct RandomState {
    uint64_t state = 0;
    uint64_t inc = 0;
};
constexpr bool operator==(const RandomState& a, const RandomState& b) { return a.state == b.state && a.inc == b.inc; }

class Random {
public:
    static void InitState(uint32_t seed);
    static RandomState state();
    static void setState(const RandomState& s);

    // Integer in [min, maxExclusive); min when maxExclusive <= min. Unbiased.
    static int Range(int min, int maxExclusive);
    // Float in [min, maxInclusive] (both ends reachable).
    static float Range(float min, float maxInclusive);
    // Float in [0, 1], both ends inclusive (24-bit resolution).
    static float value();
    // Raw 32 bits, for hashing and shuffles.
    static uint32_t NextUInt();

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    // Uniformly distributed orientation.
    static Quaternion rotation();
};

}  // namespace sp
