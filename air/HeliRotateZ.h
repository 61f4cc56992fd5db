#pragma once
// A constant spinner about the object's local z axis (degrees per second): the propeller
// of the plane parked at the airfield idles on one.
#include "engine/core/Component.h"

namespace sp {

class HeliRotateZ : public Component {
public:
    float rotationSpeedInit = 400;
    float rotationSpeed = 400;

    void setSpeed(float v) { rotationSpeed = rotationSpeedInit + v * 150; }
    void setSpeedAbs(float v) { rotationSpeed = v; }
    float getSpeed() const { return rotationSpeed; }

    void Start() override;
    void Update() override;
};

}  // namespace sp
