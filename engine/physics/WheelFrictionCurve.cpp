#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace sp {

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float ex = extremumSlip > 1e-4f ? extremumSlip : 1e-4f;
    float as = asymptoteSlip > ex + 1e-4f ? asymptoteSlip : ex + 1e-4f;
    if (s <= ex) {
        // Rises with a slope of 1.5 value/slip at the origin and flattens at the extremum.
        float t = s / ex;
        return extremumValue * (1.5f * t - 0.5f * t * t * t);
    }
    if (s < as) {
        // Smoothstep down to the asymptote: flat at both ends, so the peak stays a peak.
        float t = (s - ex) / (as - ex);
        float h = t * t * (3.0f - 2.0f * t);
        return extremumValue + (asymptoteValue - extremumValue) * h;
    }
    return asymptoteValue;
}

}  // namespace sp
