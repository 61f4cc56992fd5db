#include "missions/Param2Point.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace sp {

void Param2Point::calculParam(const Vector3& p1, const Vector3& p2, float initAngle) {
    difference = p2 - p1;
    const Vector3& d = difference;
    const float h = std::sqrt(d.x * d.x + d.z * d.z);
    distanceXZ = h;
    distanceY = d.y;
    if (h == 0) {
        angleXZ = 0;
        angleXY = 0;
        return;
    }
    float bearing;
    if (d.x == 0) {
        bearing = d.z > 0 ? 0.0f : 180.0f;
    } else {
        // Clamped: rounding can put d.z / h a hair outside acos's domain.
        bearing = std::acos(Mathf::Clamp(d.z / h, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        if (d.x < 0) bearing = 360.0f - bearing;
    }
    float a = bearing - initAngle;
    // One wrap into (-180, 180]: enough for a heading in [0, 360).
    if (a > 180.0f) a -= 360.0f;
    else if (a <= -180.0f) a += 360.0f;
    angleXZ = a;
    angleXY = -std::atan(d.y / h) * Mathf::Rad2Deg;
}

float Param2Point::maxDistance() const { return std::fmax(distanceXZ, std::fabs(distanceY)); }

}  // namespace sp
