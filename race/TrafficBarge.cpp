/*
 * Moves a barge round a closed path at constant speed: each physics step adds to distance, and
 * PoseAt turns that into a point and a heading. The distance itself keeps growing, as PoseAt does
 * the wrapping.
 */
#include "race/TrafficBarge.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace sp {

void TrafficBarge::PoseAt(float d, Vector3& pos, Vector3& dir) const {
    const size_t n = path.size();
    if (n < 2) {
        pos = n ? path[0] : Vector3::zero();
        dir = Vector3::forward();
        return;
    }
    float total = 0;
    for (size_t i = 0; i < n; ++i) total += Vector3::Distance(path[i], path[(i + 1) % n]);
    if (total <= 0) {
        pos = path[0];
        dir = Vector3::forward();
        return;
    }
    d = std::fmod(d, total);
    // fmod keeps the sign of d: with a total of 100, -130 gives -30 and then 70.
    if (d < 0) d += total;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& a = path[i];
        const Vector3& b = path[(i + 1) % n];
        float len = Vector3::Distance(a, b);
        // The last segment takes whatever remains, so rounding in the subtractions cannot leave
        // pos and dir unset.
        if (d <= len || i + 1 == n) {
            float t = len > 0 ? d / len : 0;
            pos = Vector3::Lerp(a, b, t);
            dir = len > 0 ? (b - a) / len : Vector3::forward();
            return;
        }
        d -= len;
    }
}

void TrafficBarge::FixedUpdate() {
    distance += speed * Time::deltaTime();
    Vector3 p, dir;
    PoseAt(distance, p, dir);
    dir.y = 0;
    // A heading with almost no horizontal part gives no usable direction, so the present rotation
    // is kept.
    Quaternion r = dir.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(dir.normalized()) : transform()->rotation();
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->MovePosition(p);
        rb->MoveRotation(r);
    } else {
        transform()->SetPositionAndRotation(p, r);
    }
}

}  // namespace sp
