#include "platform/vehicle/CarEngine.h"

#include <algorithm>
#include <cmath>

namespace sp {

float CarEngine::Torque(float rpm) const {
    if (torqueCurve.empty()) return 0;
    if (rpm <= torqueCurve.front().first) return torqueCurve.front().second;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const auto& a = torqueCurve[i - 1];
        const auto& b = torqueCurve[i];
        if (rpm <= b.first) {
            float t = (rpm - a.first) / std::max(1.0f, b.first - a.first);
            return a.second + (b.second - a.second) * t;
        }
    }
    return torqueCurve.back().second;
}

float CarEngine::ratio(int gear) const {
    if (gear < 0) return -reverseRatio * finalDrive;
    if (gearRatios.empty()) return finalDrive;
    int i = std::clamp(gear, 1, int(gearRatios.size())) - 1;
    return gearRatios[size_t(i)] * finalDrive;
}

float CarEngine::pitch() const {
    float t = (rpm_ - idleRpm) / std::max(1.0f, maxRpm - idleRpm);
    return minPitch + (maxPitch - minPitch) * std::clamp(t, 0.0f, 1.0f);
}

void CarEngine::Reset() {
    gear_ = 1;
    rpm_ = idleRpm;
    shiftTimer_ = 0;
    justShifted_ = false;
}

float CarEngine::Update(float wheelRpm, float roadRpm, float throttle, bool reverse, float dt, bool braking) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    justShifted_ = false;
    int top = std::max(1, int(gearRatios.size()));
    if (reverse) {
        gear_ = -1;
    } else if (gear_ < 1) {
        gear_ = 1;
    } else if (shiftTimer_ <= 0) {
        float geared = std::fabs(roadRpm) * ratio(gear_);
        // Shift points move down at part throttle, so cruising runs in a high gear.
        float up = 2600 + (upshiftRpm - 2600) * throttle;
        float down = 1300 + (downshiftRpm - 1300) * throttle;
        // Only drop a gear the engine can pull in without shifting straight back up.
        float lower = gear_ > 1 ? geared * ratio(gear_ - 1) / ratio(gear_) : 0.0f;
        // Near full throttle shift where the next gear pulls harder than this one.
        bool better = false;
        if (throttle > 0.8f && gear_ < top && geared > 3000) {
            float next = geared * ratio(gear_ + 1) / ratio(gear_);
            better = Torque(next) * ratio(gear_ + 1) > Torque(geared) * ratio(gear_);
        }
        if ((geared > up || better) && gear_ < top && (!braking || geared > maxRpm - 300)) {
            ++gear_;
            shiftTimer_ = shiftTime;
            justShifted_ = true;
        } else if (geared < down && gear_ > 1 && lower < up - 400 &&
                   (throttle <= 0.8f || Torque(lower) * ratio(gear_ - 1) > Torque(geared) * ratio(gear_))) {
            --gear_;
            shiftTimer_ = shiftTime * 0.5f;
            justShifted_ = true;
        }
    }
    if (shiftTimer_ > 0) shiftTimer_ -= dt;

    float r = std::fabs(ratio(gear_));
    float geared = std::fabs(wheelRpm) * r;
    // Pulling away the clutch slips: the engine runs above the wheels' speed.
    float slip = (gear_ == 1 || gear_ == -1) ? idleRpm + (launchRpm - idleRpm) * throttle : idleRpm;
    float target = std::max(geared, slip);
    // The needle follows quickly but not instantly (sounds better, reads better).
    float rate = 12000 * dt;
    rpm_ += std::clamp(target - rpm_, -rate, rate);
    rpm_ = std::min(rpm_, maxRpm);  // the limiter holds the needle
    if (shiftTimer_ > 0 || geared >= maxRpm) return 0;
    float torque = Torque(std::max(rpm_, idleRpm)) * throttle * r * efficiency;
    return gear_ < 0 ? -torque : torque;
}

}  // namespace sp
