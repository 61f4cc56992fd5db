/*
 * Holds a sphere's centre and non-negative radius, calling shapeChanged() after each write.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace sp {

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    shapeChanged();
}

}  // namespace sp
