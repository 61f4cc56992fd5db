#pragma once
// A capsule along one local axis (0 = X, 1 = Y, 2 = Z); height includes both caps.
#include "engine/physics/Collider.h"

namespace sp {

class CapsuleCollider final : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Capsule; }
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // out-of-range values are taken as Y

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace sp
