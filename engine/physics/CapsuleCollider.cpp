/*
 * Stores the capsule's shape parameters, made valid on the way in, and reports each change through
 * shapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

namespace sp {

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    // A negative radius counts by its size: -0.5 is stored as 0.5.
    radius_ = std::fabs(r);
    shapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::fabs(h);
    shapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = (axis == 0 || axis == 2) ? axis : 1;
    shapeChanged();
}

}  // namespace sp
