#pragma once
// The track's marshal: a hover car that has left the track (below it, or far outside its
// walls), has been stuck still while racing for a few seconds, or has passed no waypoint
// for a long while (lost, turning circles) is put back on the track at its last waypoint,
// facing on, its AI driver aiming ahead of it, so no race is lost to a car caught on a
// wall or a kerb.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Car;

class TrackMarshal : public Component {
public:
    std::vector<Vector3> centreLine;  // dense points along the road
    float halfWidth = 12;             // from the centre line to the walls
    float lowestY = -20;
    float stuckSeconds = 5;
    float lostSeconds = 15;
    float checkEvery = 0.5f;
    int resets = 0;

    void Start() override;
    // One look at every car of the race.
    void Check();
    // Distance from `p` to the centre line, ignoring height.
    float DistanceToTrack(const Vector3& p) const;

private:
    struct Watch {
        Ref<Car> car;
        float still = 0;
        float sinceWaypoint = 0;
        int lastWaypoint = -1;
        int lastLap = 0;
    };
    std::vector<Watch> watch_;
};

}  // namespace sp
