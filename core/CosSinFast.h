#pragma once
// Table sine and cosine: 1024 buckets per turn, no interpolation. The value returned is
// the one at the start of the bucket the angle falls in.
#include <vector>

namespace sp {

class CosSinFast {
public:
    CosSinFast() = delete;

    inline static int lookupTableSize = 1024;
    inline static std::vector<float> mSin;
    inline static std::vector<float> mCos;
    inline static float mconst = 0;  // lookupTableSize / 2 pi

    // Builds both tables (start-up does this once; a lookup before it builds them too).
    static void InitTab();
    static float Sine(float radians);
    static float Cose(float radians);
    // Bucket an angle falls in, 0..lookupTableSize-1 (non-finite angles use bucket 0).
    static int Index(float radians);
};

}  // namespace sp
