/*
 * Converts KeepRot once in Awake, so later changes to it have no effect.
 */
#include "vehicle/KeepUpright.h"

#include "engine/core/Transform.h"

namespace sp {

void KeepUpright::Awake() { WantedRot = Quaternion::Euler(KeepRot); }

void KeepUpright::LateUpdate() { transform()->SetRotation(WantedRot); }

}  // namespace sp
