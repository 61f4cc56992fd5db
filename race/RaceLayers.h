#pragma once
// Object layers and tags of the race levels.
namespace sp::race {

constexpr int kLayerCar = 8;        // the hover cars
constexpr int kLayerGround = 9;     // what the hover ray stands on
constexpr int kLayerWall = 12;      // track walls: they push cars sideways only
constexpr int kLayerWaypoint = 16;  // waypoint triggers
constexpr int kGroundMask = 1 << kLayerGround;
constexpr const char* kWayPointTag = "WayPoint";

}  // namespace sp::race
