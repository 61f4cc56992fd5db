#pragma once
// A race told to the outside, for drivers that are not in the game (a test rig driving
// the window by its keys, a replay tool): with SKIDPATROL_RACE_TRACE=DIR set, the race
// scene writes DIR/road.txt once (the middle of the road, "x z" a line, in driving order)
// and, every frame, DIR/car.txt: one line of "key=value" fields about the player's car
// and the race (time, position, heading, speed, lap, laps, state). car.txt is replaced
// whole each time, so a reader never sees half a line.
#include <string>

#include "engine/core/Component.h"

namespace sp {

class RaceTrace : public Component {
public:
    std::string dir;

    // Adds a trace to the scene being built when the environment asks for one.
    static void AttachIfAsked();
    // The car line of this frame (empty before the race has a player's car).
    std::string Line() const;

    void Start() override;
    void Update() override;

private:
    bool roadWritten_ = false;
    void writeRoad();
};

}  // namespace sp
