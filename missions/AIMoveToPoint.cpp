/*
 * Turns a goal point into one frame of steering, gas and brake for the car's SimpleCarPhysic, or
 * holds the car with stop.
 */
#include "missions/AIMoveToPoint.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "missions/Param2Point.h"
#include "missions/SimpleCarPhysic.h"

namespace sp {

void AIMoveToPoint::Awake() {
    car_ = GetComponent<SimpleCarPhysic>();
    body_ = GetComponent<Rigidbody>();
}

float AIMoveToPoint::go(const Vector3& goal) {
    Transform* t = transform();
    SimpleCarPhysic* car = car_.get();
    Param2Point p;
    p.calculParam(t->position(), goal, t->eulerAngles().y);
    const float speed = body_ ? body_->velocity().magnitude() * 3.6f : 0;
    if (car) {
        car->speed = speed;
        car->direction = 1;
        car->steerInput = std::clamp(p.angleXZ / 45.0f * FORCE_TURN, -1.0f, 1.0f);
        // Kept at 1 or more because the gas formula divides by it.
        const float top = std::max(1.0f, maxSpeed);
        // Gas fades over the last tenth below top: with top at 80 km/h it is full up to 72, 0.5 at
        // 76 and 0 from 80.
        car->gasInput = std::clamp(10 * (1 - speed / top), 0.0f, 1.0f);
        car->brakeInput = (speed > 30 && std::fabs(p.angleXZ) > 30) ? FORCE_BREAK : 0;
        // Overspeed brakes with at least 0.3, without weakening a stronger turn brake.
        if (speed > top * 1.05f) car->brakeInput = std::max(car->brakeInput, 0.3f);
    }
    return Utils::DistanceFast(t->position(), goal);
}

void AIMoveToPoint::stop() {
    if (SimpleCarPhysic* car = car_.get()) {
        car->gasInput = 0;
        car->brakeInput = 1;
        car->steerInput = 0;
    }
}

}  // namespace sp
