/*
 * Gives the other object's transform, or null when its reference yields no object.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"

namespace sp {

Transform* Collision::transform() const {
    GameObject* go = gameObject.get();
    return go ? go->transform() : nullptr;
}

}  // namespace sp
