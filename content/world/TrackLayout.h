#pragma once
// Geometry of a drift course worked out from its centre line: where the numbered nodes
// go, which way each one faces, where the car starts, and where things stand beside a
// road (poses at a distance along it, barrier lines).
#include <string>
#include <vector>

#include "content/world/TrackData.h"
#include "content/world/WorldData.h"

namespace sp {

class TrackLayout {
public:
    // Node "1" `firstNodeAt` metres after the start line, the last one `finishBefore`
    // metres before it; in between a node at least every `nodeSpacing` metres and
    // wherever the road has turned `maxNodeTurn` degrees since the previous node.
    static std::vector<TrackNodeData> PlaceNodes(const TrackData& track, float firstNodeAt = 24.0f,
                                                 float finishBefore = 12.0f);
    // Pose on a path `s` metres along (negative: from the end), `offset` metres to the
    // right (negative: left), `lift` above it, facing along the path (or back when reversed).
    static Pose PoseOnPath(const std::vector<PathSample>& samples, bool closed, float s, float offset = 0,
                           float lift = 0, bool reverse = false);
    static float Yaw(const Vector3& direction);
    // The barrier line on one side (+1 right, -1 left) of a course, at its barrier offset.
    static std::vector<Vector3> BarrierLine(const TrackData& track, int side);
};

}  // namespace sp
