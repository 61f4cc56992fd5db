#pragma once
// The on-screen driving buttons (one in the scene): gas, brake, left, right, a steering
// wheel, handbrake, boost and tilt. The touch layer presses and releases them; each frame
// they turn into the values the game reads, and they are written straight into every car
// controller that accepts button input.
//
//   gasInput    throttle axis, gas minus brake, -1..1 (buttons and the keyboard axis)
//   leftInput   throttle axis of the left-hand touch controls only, -1..1
//   rightInput  steering axis, right - left + wheel + tilt, -1..1
#include <array>

#include "engine/core/Component.h"

namespace sp {

enum class DrivingButton { Gas = 0, Brake, Left, Right, Handbrake, Boost };

class DrivingButtons final : public Component {
public:
    // ----- per-frame values -----
    float gasInput = 0;
    float brakeInput = 0;  // 0..1
    float leftInput = 0;
    float rightInput = 0;
    float steeringWheelInput = 0;  // -1..1
    float handbrakeInput = 0;      // 0..1
    float boostInput = 0;          // 0..1
    float gyroInput = 0;           // -1..1

    bool useSteeringWheel = false;
    bool useGyro = false;
    bool feedVehicles = true;  // write into controllers with acceptButtonInput
    float steerRamp = 6;       // per second: left/right buttons ease in and out

    void SetPressed(DrivingButton b, bool down);
    bool pressed(DrivingButton b) const { return down_[size_t(b)]; }
    void SetSteeringWheel(float value);  // -1..1 from the on-screen wheel
    void SetTilt(float value);           // -1..1 from the accelerometer
    // Keyboard and gamepad axes, until the input layer feeds them itself.
    void SetAxes(float throttle, float steer);
    void ReleaseAll();

    // The scene's buttons, or null.
    static DrivingButtons* Instance();

    void Update() override;
    void OnDisable() override;

private:
    std::array<bool, 6> down_{};
    float wheel_ = 0, tilt_ = 0, axisThrottle_ = 0, axisSteer_ = 0;
    float steerButtons_ = 0;
};

}  // namespace sp
