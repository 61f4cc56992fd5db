#pragma once
// The track's marshal: a hover car that has left the track (below it, or far outside its
// walls), has been stuck still while racing for a few seconds, or has passed no waypoint
// for a long while (lost, turning circles) is put back on the track at its last waypoint,
// facing on, its AI driver aiming ahead of it, so no race is lost to a car caught on a
// wall or a kerb. A car put back where another car stands is moved across the road
// beside it.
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
    float stuckSeconds = 5;   // this long below crawlSpeed while racing is stuck
    float crawlSpeed = 6;     // m/s
    float spotClearance = 5;  // metres between cars put back at one waypoint
    float lostSeconds = 15;
    float checkEvery = 0.5f;
    int resets = 0;

    void Start() override;
    // One look at every car of the race.
    void Check();
    // Distance from `p` to the centre line, ignoring height.
    float DistanceToTrack(const Vector3& p) const;
    // Moves a car just put back off any other car at its waypoint, across the road.
    void ClearSpot(Car* car);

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
