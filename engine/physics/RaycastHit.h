#pragma once
// Result of a ray or sphere cast against the physics world.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;      // surface normal at the hit, facing the caster
    float distance = 0;  // from the cast origin along its direction
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the hit collider's rigid body, or null when static
    Vector2 textureCoord;      // interpolated UV on mesh colliders; (x/size, z/size) on terrain
    Vector3 barycentricCoordinate;
    int triangleIndex = -1;  // mesh colliders only

    Transform* transform() const;
};

}  // namespace sp
