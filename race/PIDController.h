#pragma once
// The hover spring's controller: proportional, integral and derivative terms on the
// distance to the ground, clamped.
namespace sp {

class PIDController {
public:
    float pCoeff = 0.8f;
    float iCoeff = 0.0002f;
    float dCoeff = 0.2f;
    float minimum = -1;
    float maximum = 1;
    float integral = 0;
    float lastProportional = 0;

    // One step over the current physics step; the result lies in [minimum, maximum].
    float Seek(float seekValue, float currentValue);
};

}  // namespace sp
