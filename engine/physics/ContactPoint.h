#pragma once
// One point of contact between two colliders, seen from the object that receives it.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Collider;

struct ContactPoint {
    Vector3 point;               // world position, between the two surfaces
    Vector3 normal;              // unit, pointing from the other collider towards this one
    float separation = 0;        // negative while the surfaces overlap
    float impulse = 0;           // normal impulse the solver applied at this point (N s)
    Ref<Collider> thisCollider;  // the receiver's collider
    Ref<Collider> otherCollider;
};

}  // namespace sp
