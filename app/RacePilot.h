#pragma once
// The race bot: it hands the player's hover car to an AI driver (the car keeps its own
// tuning) once the race has put it on the grid, watches the race, and when the result
// panel opens writes one line: level, race type, track, result, time, laps, reward.
#include <string>

namespace sp {

class RacePilot {
public:
    explicit RacePilot(int level) : level_(level) {}

    // Call once a frame, before Runtime::Tick.
    void Frame();
    bool done() const { return done_; }
    bool started() const { return driving_; }
    std::string ResultLine() const;
    // Simulated seconds since the first frame (for the time-out).
    float elapsed = 0;

private:
    int level_;
    bool driving_ = false;
    bool done_ = false;
    std::string line_;
};

}  // namespace sp
