#pragma once
// A constant spinner about the object's local y axis (degrees per second). The AI
// copter's mediator drives it from its altitude input.
#include "engine/core/Component.h"

namespace sp {

class HeliRotateY : public Component {
public:
    float rotationSpeedInit = 400;
    float rotationSpeed = 400;

    void setSpeed(float v) { rotationSpeed = rotationSpeedInit + v * 200; }
    void setSpeedAbs(float v) { rotationSpeed = v; }
    float getSpeed() const { return rotationSpeed; }

    void Start() override;
    void Update() override;
};

}  // namespace sp
