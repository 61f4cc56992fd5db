/*
 * Checks x and z separately and corrects the body's velocity after the copter has written it for
 * the step.
 */
#include "air/CopterWorldLimit.h"

#include <cmath>

#include "air/CopterPhysique.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

void CopterWorldLimit::Awake() {
    if (!copter) copter = GetComponent<CopterPhysique>();
}

void CopterWorldLimit::FixedUpdate() {
    CopterPhysique* c = copter.get();
    if (!c || c->Atterissage == 1 || c->gravityOn) return;
    Rigidbody* rb = c->GetComponent<Rigidbody>();
    if (!rb || rb->isKinematic()) return;
    const Vector3 p = transform()->position();
    Vector3 v = rb->velocity();
    bool held = false;
    auto hold = [&](float pos, float& vel) {
        if (std::fabs(pos) <= limit) return;
        const float out = pos > 0 ? 1.0f : -1.0f;
        // Inward speed of push or more is kept. At x = 1400 with push 4, a speed of +6 or -1
        // becomes -4, while -7 stays.
        if (vel * out > -push) {
            vel = -out * push;
            held = true;
        }
    };
    hold(p.x, v.x);
    hold(p.z, v.z);
    if (!held) return;
    c->vitesseZ = c->vitesseXZ = 0;
    rb->SetVelocity(v);
}

}  // namespace sp
