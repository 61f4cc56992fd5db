#pragma once
// The car's engine and automatic gearbox: a torque curve over rpm, a rev limiter, forward
// gears, reverse and a final drive, and the pitch the engine sound should play at.
// Plain data and maths; CarController feeds it wheel speed and throttle every fixed step.
#include <utility>
#include <vector>

namespace sp {

class CarEngine {
public:
    // (rpm, N m) points, rpm ascending; linear in between, ends held.
    std::vector<std::pair<float, float>> torqueCurve = {{1000, 300}, {2000, 400}, {3000, 470}, {4000, 520},
                                                        {5200, 520}, {5800, 495}, {6500, 450}, {7000, 400}};
    float idleRpm = 900;
    float maxRpm = 6800;  // rev limiter: no torque above
    std::vector<float> gearRatios = {3.40f, 2.20f, 1.60f, 1.25f, 1.00f, 0.82f};
    float reverseRatio = 3.2f;
    float finalDrive = 3.55f;
    float efficiency = 0.92f;
    float shiftTime = 0.18f;    // s without drive while changing gear
    float upshiftRpm = 6300;    // at full throttle (lower at part throttle)
    float downshiftRpm = 3800;  // at full throttle (kick-down)
    float launchRpm = 3200;     // the clutch lets the engine rev this high when pulling away
    float minPitch = 0.75f, maxPitch = 2.0f;

    // One step. wheelRpm: mean rpm of the driven wheels (signed), which sets the engine
    // speed; roadRpm: the rpm they would turn at without slip, which picks the gear (a
    // spinning tyre must not shift up). throttle 0..1. Returns the total drive torque at
    // the driven wheels (N m, negative in reverse). While braking it never shifts up.
    float Update(float wheelRpm, float roadRpm, float throttle, bool reverse, float dt, bool braking = false);

    float Torque(float rpm) const;      // engine torque at full throttle
    int gear() const { return gear_; }  // -1 reverse, 1..n forward
    float rpm() const { return rpm_; }
    bool shifting() const { return shiftTimer_ > 0; }
    // Set on the step a gear change started, for exhaust pops and sounds.
    bool justShifted() const { return justShifted_; }
    float pitch() const;          // engine sound pitch, minPitch..maxPitch
    float ratio(int gear) const;  // overall ratio including the final drive
    void Reset();

private:
    int gear_ = 1;
    float rpm_ = 900;
    float shiftTimer_ = 0;
    bool justShifted_ = false;
};

}  // namespace sp
