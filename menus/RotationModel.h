#pragma once
// Spins its transform about `direction` at `speed` degrees per second (stage fans,
// spinning lamps, a wheel on display).
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace sp {

class RotationModel : public Component {
public:
    Vector3 direction{0, 1, 0};
    float speed = 1;
    float initSpeed = 800;

    void Update() override;
    void setSpeed(float s) { speed = initSpeed + s; }
    void setSpeedAbs(float s) { speed = s; }
};

}  // namespace sp
