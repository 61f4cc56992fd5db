#pragma once
// Turns one of up to three showcase transforms about the vertical axis, 30 degrees a
// second by default; SetCarActive picks which.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Transform;

class RotateYMenu : public Component {
public:
    float rotationSpeedInit = 30;  // degrees per second
    Ref<Transform> Car1, Car2, Car3;
    Ref<Transform> rotating;  // null: this object's transform

    void Start() override;
    void Update() override;
    void SetCarActive(int i);
};

}  // namespace sp
