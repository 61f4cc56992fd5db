#pragma once
// Tyre grip against slip: rises from 0 to the extremum, falls to the asymptote and stays
// there. Values are friction coefficients, multiplied by the wheel load and stiffness.
namespace sp {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Coefficient at |slip| (without stiffness); smooth through both knots.
    float Evaluate(float slip) const;
};

}  // namespace sp
