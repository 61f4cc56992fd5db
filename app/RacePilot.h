#pragma once
// The race bot: it drives the player's hover car with the player's own controls (the
// throttle, steering, brake and boost a player works on the keys or a pad), deciding them
// from the road ahead (RaceLine), watches the race, and when the result panel opens writes
// one line: level, race type, track, result, time, laps, reward. On a scene without a
// road to read it hands the car to an AI driver instead (the car keeps its own tuning).
#include <memory>
#include <string>

#include "app/RaceLine.h"

namespace sp {

class Car;

class RacePilot {
public:
    explicit RacePilot(int level) : level_(level) {}
    ~RacePilot();

    // Call once a frame, before Runtime::Tick.
    void Frame();
    bool done() const { return done_; }
    bool started() const { return driving_; }
    std::string ResultLine() const;
    // Simulated seconds since the first frame (for the time-out).
    float elapsed = 0;

    // Boosts fired by the bot (for its trace and tests).
    int boosts = 0;

private:
    int level_;
    std::unique_ptr<RaceLine> road_;
    bool braking_ = false, boostHeld_ = false;
    void drive(Car* car);
    void letGo();
    bool driving_ = false;
    bool done_ = false;
    std::string line_;
};

}  // namespace sp
