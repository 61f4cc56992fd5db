#pragma once
// Drives an opponent car towards a point through its SimpleCarPhysic: steer towards the
// point (FORCE_TURN per 45 degrees of bearing), full gas up to the top speed, and the brake
// (FORCE_BREAK) in tight turns at speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Rigidbody;
class SimpleCarPhysic;

class AIMoveToPoint : public Component {
public:
    float FORCE_BREAK = 0.5f;
    float FORCE_TURN = 1;
    float maxSpeed = 80;  // km/h

    // One frame towards `goal`; returns the ground distance |dx| + |dz| to it.
    float go(const Vector3& goal);
    // Engine off, brakes on.
    void stop();

    void Awake() override;

private:
    Ref<SimpleCarPhysic> car_;
    Ref<Rigidbody> body_;
};

}  // namespace sp
