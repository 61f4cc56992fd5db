/*
 * Merges held buttons, the on-screen wheel, tilt and analogue axes into one set of clamped driving
 * values. The setters only store state; Update combines it and copies the result into willing
 * cars, so a press reaches a car at the next Update. ReleaseAll clears the stored state but leaves
 * the published values, which OnDisable zeroes as well.
 */
#include "platform/vehicle/DrivingButtons.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "platform/vehicle/CarController.h"

namespace sp {

namespace {
// NaN and infinity become 0 rather than full lock, so one bad reading cannot spread through the
// sums in Update.
float clean(float v) { return std::isfinite(v) ? Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f; }
}  // namespace

void DrivingButtons::SetPressed(DrivingButton b, bool down) {
    size_t i = size_t(b);
    if (i < down_.size()) down_[i] = down;
}
void DrivingButtons::SetSteeringWheel(float value) { wheel_ = clean(value); }
void DrivingButtons::SetTilt(float value) { tilt_ = clean(value); }
void DrivingButtons::SetAxes(float throttle, float steer) {
    axisThrottle_ = clean(throttle);
    axisSteer_ = clean(steer);
}
void DrivingButtons::ReleaseAll() {
    down_.fill(false);
    wheel_ = tilt_ = axisThrottle_ = axisSteer_ = steerButtons_ = 0;
}

DrivingButtons* DrivingButtons::Instance() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->FindObjectOfType<DrivingButtons>() : nullptr;
}

void DrivingButtons::OnDisable() {
    // Nothing stays pressed behind a hidden control panel.
    ReleaseAll();
    gasInput = brakeInput = leftInput = rightInput = steeringWheelInput = handbrakeInput = boostInput = gyroInput = 0;
}

void DrivingButtons::Update() {
    float dt = runtime().time().deltaTime;
    auto on = [&](DrivingButton b) { return down_[size_t(b)] ? 1.0f : 0.0f; };
    float buttonsThrottle = on(DrivingButton::Gas) - on(DrivingButton::Brake);
    float wantSteer = on(DrivingButton::Right) - on(DrivingButton::Left);
    // At the default ramp of 6, centre to full lock takes 1/6 s and left to right 1/3 s.
    steerButtons_ = Mathf::MoveTowards(steerButtons_, wantSteer, steerRamp * dt);

    brakeInput = on(DrivingButton::Brake);
    leftInput = clean(buttonsThrottle);
    gasInput = clean(buttonsThrottle + axisThrottle_);
    steeringWheelInput = useSteeringWheel ? wheel_ : 0.0f;
    gyroInput = useGyro ? tilt_ : 0.0f;
    rightInput = clean(steerButtons_ + steeringWheelInput + gyroInput + axisSteer_);
    handbrakeInput = on(DrivingButton::Handbrake);
    boostInput = on(DrivingButton::Boost);

    if (!feedVehicles) return;
    for (CarController* car : runtime().FindObjectsOfType<CarController>()) {
        if (!car->acceptButtonInput || !car->canControl || !car->isActiveAndEnabled()) continue;
        car->gasInput = Mathf::Max(0.0f, gasInput);
        // A negative axis also brakes: -0.5 with no buttons gives gas 0, brake 0.5. The brake
        // button still gives 1 when full gas cancels it in the sum.
        car->brakeInput = Mathf::Max(brakeInput, Mathf::Max(0.0f, -gasInput));
        car->steerInput = rightInput;
        car->handbrakeInput = handbrakeInput;
        car->boostInput = boostInput;
    }
}

}  // namespace sp
