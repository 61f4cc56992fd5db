#include "vehicle/FlipHelper.h"

#include <cmath>

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

namespace {
// The heading of a car in any pose: where the nose points on the ground, or, nose straight
// up or down, where the roof faces.
float headingOf(const Transform* t) {
    Vector3 f = t->forward();
    Vector3 flat(f.x, 0, f.z);
    if (flat.sqrMagnitude() < 1e-6f) {
        Vector3 u = t->up();
        flat = Vector3(-u.x, 0, -u.z) * (f.y > 0 ? 1.0f : -1.0f);
    }
    return flat.sqrMagnitude() > 1e-10f ? std::atan2(flat.x, flat.z) * Mathf::Rad2Deg : t->eulerAngles().y;
}
}  // namespace

void FlipHelper::Awake() { thisTransform = transform(); }

void FlipHelper::Start() { m_LastTimeUp = Time::time(); }

void FlipHelper::Update() {
    if (Config::Step != Config::stepInGame) return;
    Transform* t = thisTransform.get();
    if (!t) return;
    float now = Time::time();
    if (t->up().y > 0) {
        m_LastTimeUp = now;
        return;
    }
    if (now - m_LastTimeUp <= MaxFlippedTime) return;
    Vector3 p = t->position() + Vector3(0, 2, 0);
    Quaternion q = Quaternion::Euler(0, headingOf(t), 0);
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->SetPosition(p);
        rb->SetRotation(q);
    } else {
        t->SetPositionAndRotation(p, q);
    }
    m_LastTimeUp = now;
}

}  // namespace sp
