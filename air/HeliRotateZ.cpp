/*
 * Spins the object about its local z axis. Start resets the speed, so a value set before then is
 * lost.
 */
#include "air/HeliRotateZ.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace sp {

void HeliRotateZ::Start() { rotationSpeed = rotationSpeedInit; }

void HeliRotateZ::Update() {
    Transform* t = transform();
    t->SetLocalRotation(t->localRotation() *
                        Quaternion::AngleAxis(rotationSpeed * Time::deltaTime(), Vector3(0, 0, 1)));
}

}  // namespace sp
