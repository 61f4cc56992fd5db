/*
 * Spins the object about its local y axis; multiplying on the right keeps the axis the object's
 * own, however it is tilted.
 */
#include "air/HeliRotateY.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace sp {

void HeliRotateY::Start() { rotationSpeed = rotationSpeedInit; }

void HeliRotateY::Update() {
    Transform* t = transform();
    t->SetLocalRotation(t->localRotation() *
                        Quaternion::AngleAxis(rotationSpeed * Time::deltaTime(), Vector3(0, 1, 0)));
}

}  // namespace sp
