/*
 * Places the camera each LateUpdate, either circling a fixed centre or trailing a target with
 * smoothing, then sets its lens. Snap takes the same path but skips the smoothing. The smoothed
 * position is carried from frame to frame, while shake and roll are added afresh on top.
 */
#include "platform/camera/FollowCameraRig.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"

namespace sp {

void FollowCameraRig::Start() { camera_ = GetComponent<Camera>(); }

void FollowCameraRig::Snap() { place(0, true); }

void FollowCameraRig::LateUpdate() { place(Time::unscaledDeltaTime(), false); }

void FollowCameraRig::place(float dt, bool snap) {
    Transform* me = transform();
    Transform* target = follow.get();
    if (orbit || !target) {
        // 12 degrees a second, a full circle in 30 seconds.
        orbitAngle_ += dt * 12;
        float a = orbitAngle_ * Mathf::Deg2Rad;
        Vector3 p = orbitCentre + Vector3(std::sin(a) * orbitRadius, orbitHeight, std::cos(a) * orbitRadius);
        me->SetPosition(p);
        me->LookAt(orbitCentre);
        // Makes the next chase frame start right at its place instead of gliding over from the
        // orbit.
        placed_ = false;
        applyLens();
        return;
    }
    Vector3 fwd = target->forward();
    fwd.y = 0;
    // A target pointing straight up or down has no horizontal direction left to normalise, so
    // world forward stands in.
    fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
    const bool boostView = priority >= 1;
    const float dist = boostView ? distance * 1.25f : distance;
    const float up = boostView ? height * 0.8f : height;
    Vector3 want = target->position() - fwd * dist + Vector3(0, up, 0);
    if (snap || !placed_) {
        smoothed_ = want;
        placed_ = true;
    } else {
        // Critically damped follow; the forward damping sets the lag.
        float lag = Mathf::Max(0.02f, forwardDamping * 4);
        // With the default damping of 0.05 the lag is 0.2 s, so a 0.02 s frame covers a tenth of
        // the gap. The clamp stops a long frame from overshooting.
        smoothed_ = Vector3::Lerp(smoothed_, want, Mathf::Clamp01(dt / lag));
    }
    // Added after smoothing and never stored in smoothed_, so the jolts don't build up.
    Vector3 shake = shakeAmplitude > 0 ? Random::insideUnitSphere() * (shakeAmplitude * 0.15f) : Vector3::zero();
    me->SetPosition(smoothed_ + shake);
    Transform* look = lookAt.get() ? lookAt.get() : target;
    Vector3 aim = look->position() + Vector3(0, 1.2f, 0) - me->position();
    if (aim.sqrMagnitude() > 1e-6f)
        me->SetRotation(Quaternion::LookRotation(aim.normalized()) * Quaternion::Euler(0, 0, dutch));
    applyLens();
}

void FollowCameraRig::applyLens() {
    Camera* c = camera_.get();
    if (!c) return;
    // The rig's field of view is horizontal: the same framing on any screen shape.
    const float aspect = c->aspect() > 0 ? c->aspect() : 16.0f / 9.0f;
    const float h = Mathf::Clamp(fieldOfView, 10.0f, 150.0f) * Mathf::Deg2Rad;
    // Turns the horizontal angle into the vertical one: 90 degrees at 16:9 gives 2 * atan(1 /
    // 1.778), about 58.7 degrees.
    c->fieldOfView = 2 * std::atan(std::tan(h / 2) / aspect) * Mathf::Rad2Deg;
}

}  // namespace sp
