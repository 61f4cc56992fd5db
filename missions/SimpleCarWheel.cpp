/*
 * Moves the wheel object to match its physics collider.
 */
#include "missions/SimpleCarWheel.h"

#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

namespace sp {

void SimpleCarWheel::Update() {
    // The first call makes frame_ 1 and returns; the second copies.
    if ((++frame_ & 1) != 0) return;
    WheelCollider* w = CorrespondingCollider.get();
    if (!w) return;
    Vector3 p;
    Quaternion q;
    w->GetWorldPose(p, q);
    transform()->SetPositionAndRotation(p, q);
}

}  // namespace sp
