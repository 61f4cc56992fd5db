/*
 * Stores a box's centre and size, and calls shapeChanged() after each change to either.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace sp {

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    shapeChanged();
}

}  // namespace sp
