#pragma once
// Where a point lies seen from a position with a heading: its bearing left or right of
// the heading, its elevation, and its ground and vertical distances. The drift track
// turns its radar arrow with it; AI and helicopter code aim with it.
#include "engine/math/Vector3.h"

namespace sp {

class Param2Point {
public:
    float angleXZ = 0;     // bearing relative to the heading, degrees in (-180, 180]; + to the right
    float angleXY = 0;     // elevation, degrees, negative upwards
    float distanceXZ = 0;  // ground distance
    float distanceY = 0;   // height difference p2 - p1
    Vector3 difference;    // p2 - p1

    // p1: the position, p2: the point, initAngle: the heading (degrees about +Y, 0 down +Z).
    void calculParam(const Vector3& p1, const Vector3& p2, float initAngle);
    // The larger of distanceXZ and |distanceY|.
    float maxDistance() const;
};

}  // namespace sp
