/*
 * Spins the object about its local x axis, scaled by frame time: 400 degrees per second over 0.02
 * s adds 8 degrees.
 */
#include "air/HeliRotateX.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace sp {

void HeliRotateX::Start() { rotationSpeed = rotationSpeedInit; }

void HeliRotateX::Update() {
    Transform* t = transform();
    t->SetLocalRotation(t->localRotation() *
                        Quaternion::AngleAxis(rotationSpeed * Time::deltaTime(), Vector3(1, 0, 0)));
}

}  // namespace sp
