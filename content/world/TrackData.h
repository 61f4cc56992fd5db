#pragma once
// One drift track of the open world, as plain data: the course, its numbered nodes and
// the places the mission lifecycle needs (start, respawn, spot pads, LED sign). The
// driver bot reads the same records to follow a course.
#include <optional>
#include <string>
#include <vector>

#include "content/world/PathShape.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sp {

// A position with a heading (degrees about +Y; 0 looks down +Z, 90 down +X).
struct Pose {
    Vector3 position;
    float yaw = 0;
    Quaternion rotation() const { return Quaternion::Euler(0, yaw, 0); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
};

struct TrackNodeData {
    int number = 1;          // the node's name: "1".."n" in driving order
    Vector3 position;        // half a metre above the road
    Vector3 forward;         // unit, towards the next node (the last: away from the previous)
    float s = 0;             // metres along the course from the start line
    float cornerRadius = 0;  // radius of the bend the node sits in, 0 on a straight
    float turnDegrees = 0;   // that bend's whole turn, > 0 to the right
    float halfWidth = 7;     // half the road width
    Quaternion rotation() const { return Quaternion::LookRotation(forward); }
};

struct TrackData {
    int spot = 0;                      // spot number 1..8, as in the mission catalogue
    std::string name;                  // "Docker Track"...
    std::string prefabName;            // "M<spot>-prefab"
    float width = 14;                  // road width, metres
    float runoff = 4;                  // tarmac-free margin between road edge and barrier
    int laps = 1;                      // laps of the course data (the catalogue sets the laps it plays)
    std::optional<float> fixedHeight;  // whole course at this height (flat areas)
    std::vector<PathPoint> points;     // authored corners, driving order, closed
    std::vector<PathSample> samples;   // dense centre line with heights
    std::vector<PathCorner> corners;
    float length = 0;
    float minRadius = 0;     // tightest bend
    float nodeSpacing = 30;  // longest gap between nodes
    float maxNodeTurn = 30;  // most heading change between nodes, degrees
    std::vector<TrackNodeData> nodes;

    Pose spawnStart;                   // where the car starts the mission
    Pose respawn;                      // on the access road, by the spot pads
    std::optional<Pose> forceRespawn;  // where the car goes after a win
    std::vector<Pose> pads;            // the spot's mission pads (one per catalogue mission of the spot)
    Pose ledSign;                      // board facing the start straight
    std::string accessRoad;            // road that leads to the start
    std::string barrierStyle = "concrete";

    float BarrierOffset() const { return width * 0.5f + runoff; }
};

}  // namespace sp
