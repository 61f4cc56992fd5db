/*
 * Places a separate shadow object on the ground below after the frame's updates, and hides it when
 * no ground is within reach.
 */
#include "air/HeliShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace sp {

void HeliShadow::LateUpdate() {
    Transform* s = shadow.get();
    if (!s) return;
    MeshRenderer* r = s->gameObject()->GetComponent<MeshRenderer>();
    RaycastHit hit;
    // Starting one unit up lets the ray find ground level with the pivot.
    const Vector3 from = transform()->position() + Vector3::up();
    const bool ground = Physics::Raycast(from, Vector3::down(), hit, MaxHeight, GroundMask);
    if (r) r->visible = ground;
    if (!ground) return;
    // Only the yaw is copied, so the shadow stays level when the helicopter tilts. The small lift
    // keeps it from flickering against the ground.
    s->SetPositionAndRotation(hit.point + Vector3::up() * 0.04f, Quaternion::Euler(0, transform()->eulerAngles().y, 0));
}

}  // namespace sp
