/*
 * Fills sine and cosine tables for one turn and looks angles up in them. Sine and Cose both go
 * through Index first, which rebuilds tables that do not match lookupTableSize.
 */
#include "core/CosSinFast.h"

#include <cmath>

#include "core/Config.h"

namespace sp {

void CosSinFast::InitTab() {
    if (lookupTableSize < 1) lookupTableSize = 1024;
    const float turn = 6.2831855f;
    mSin.assign(size_t(lookupTableSize), 0.0f);
    mCos.assign(size_t(lookupTableSize), 0.0f);
    mconst = float(lookupTableSize) / turn;
    const float step = turn / float(lookupTableSize);
    float a = 0;  // accumulated in single precision, like the original tables
    for (int k = 0; k < lookupTableSize; ++k) {
        mSin[size_t(k)] = std::sin(a);
        mCos[size_t(k)] = std::cos(a);
        a += step;
    }
}

int CosSinFast::Index(float radians) {
    if (mSin.size() != size_t(lookupTableSize) || mCos.size() != size_t(lookupTableSize)) InitTab();
    const float twoPi = Config::TwoPi;
    if (!std::isfinite(radians) || !(twoPi > 0)) return 0;
    // Using floor wraps negative angles as well: -1 becomes about 5.283, which falls in bucket 861
    // of 1024.
    float r = radians - twoPi * std::floor(radians / twoPi);
    if (!(r >= 0)) r = 0;
    if (r > twoPi) r = twoPi;
    float f = std::floor(r * mconst);
    int last = lookupTableSize - 1;
    if (!(f >= 0)) return 0;
    // An angle rounded up to a full turn would give index 1024, one past the end, so it uses the
    // last bucket.
    if (f > float(last)) return last;
    return int(f);
}

float CosSinFast::Sine(float radians) {
    int i = Index(radians);
    return mSin[size_t(i)];
}

float CosSinFast::Cose(float radians) {
    int i = Index(radians);
    return mCos[size_t(i)];
}

}  // namespace sp
