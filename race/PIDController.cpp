/*
 * Carries the error sum and the last error from step to step, so each controlled distance needs
 * its own instance.
 */
#include "race/PIDController.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace sp {

float PIDController::Seek(float seekValue, float currentValue) {
    float dt = Time::fixedDeltaTime();
    if (!(dt > 0)) dt = 0.02f;  // a zero step would make the derivative infinite
    float proportional = seekValue - currentValue;
    integral += proportional * dt;
    // With the default gains a first error of 1 over 0.02 s gives a derivative of 50, about 10.8
    // in all, clamped to 1.
    float derivative = (proportional - lastProportional) / dt;
    lastProportional = proportional;
    float value = proportional * pCoeff + integral * iCoeff + derivative * dCoeff;
    return Mathf::Clamp(value, minimum, maximum);
}

}  // namespace sp
