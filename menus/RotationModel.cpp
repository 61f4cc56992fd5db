/*
 * Adds a turn scaled by frame time to the local rotation on each update, about an axis in the
 * transform's own space.
 */
#include "menus/RotationModel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace sp {

void RotationModel::Update() {
    if (direction.sqrMagnitude() <= 0) return;
    Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * Quaternion::AngleAxis(speed * Time::deltaTime(), direction));
}

}  // namespace sp
