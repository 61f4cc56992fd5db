/*
 * Tests a ray against the box by intersecting, axis by axis, the stretches of the ray that lie
 * between opposite faces.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace sp {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 mn = min(), mx = max();
    float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        // A negative direction reaches the max face first; swapping keeps t1 as the entry and t2
        // as the exit.
        if (t1 > t2) std::swap(t1, t2);
        tNear = Mathf::Max(tNear, t1);
        tFar = Mathf::Min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (tFar < 0.0f) return false;  // box behind the ray
    distance = tNear > 0.0f ? tNear : 0.0f;
    return true;
}

}  // namespace sp
