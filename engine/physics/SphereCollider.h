#pragma once
// A sphere; with a non-uniform object scale the largest axis scales the radius.
#include "engine/physics/Collider.h"

namespace sp {

class SphereCollider final : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Sphere; }
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace sp
