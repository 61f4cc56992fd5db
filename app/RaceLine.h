#pragma once
// The race bot's driving: what a good player does with the controls, from the road ahead.
// It steers for a point on the middle of the road a speed-dependent distance ahead (pure
// pursuit), slides into the bends the car cannot take on grip (a tap of the brake starts
// a drift, which turns the car faster), lifts or brakes only when even a slide would not
// get round, and fires the boost on the straights. The answers are the player's own
// controls: throttle, steering, the brake and the boost button.
#include <vector>

#include "engine/math/Vector3.h"

namespace sp {

class Car;

struct RaceControls {
    float throttle = 0;  // -1..1, the vertical axis
    float steer = 0;     // -1..1, the horizontal axis
    bool brake = false;  // the brake button (held)
    bool boost = false;  // the boost button (pressed this frame)
};

class RaceLine {
public:
    explicit RaceLine(std::vector<Vector3> centreLine);

    // One frame's controls for `car` (its movement, body and lap state are read), around
    // the slow traffic at `traffic` (positions) if any is in the way.
    RaceControls Decide(const Car& car, const std::vector<Vector3>& traffic = {});

    // The turn (radians per metre, positive to the right) of the road around point i.
    float CurvatureAt(size_t i) const;
    // The nearest centre-line point to `p` (ground distance), searched near the last one.
    size_t Nearest(const Vector3& p);

    // Tuning.
    float gripTurn = 0.95f;   // share of the car's turn rate it takes on grip before sliding
    float slideTurn = 0.6f;   // share of the slide's turn rate before lifting off (a slide runs wide)
    float boostClear = 2.5f;  // seconds of road that must be straight for the boost
    // A drift challenge: slide as much as the road allows (a tap of the brake whenever
    // the car runs on grip fast enough to slide), boost never (a slide ends the boost).
    bool huntDrifts = false;

private:
    std::vector<Vector3> line_;
    std::vector<float> curvature_;
    size_t last_ = 0;
    bool seeded_ = false;
    int brakeFrames_ = 0;
    // The largest |curvature| over the next `metres` of road from point i.
    float maxCurvatureAhead(size_t i, float metres) const;
};

}  // namespace sp
