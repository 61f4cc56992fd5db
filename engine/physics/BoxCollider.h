#pragma once
// A box, centred on `center` in the object's local space, scaled with the object.
#include "engine/physics/Collider.h"

namespace sp {

class BoxCollider final : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Box; }
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);  // negative components are taken as their size

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace sp
