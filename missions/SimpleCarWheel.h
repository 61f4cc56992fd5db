#pragma once
// The visible wheel of a computer-driven car: every second frame it takes its wheel
// collider's pose (steer and spin included).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class WheelCollider;

class SimpleCarWheel : public Component {
public:
    Ref<WheelCollider> CorrespondingCollider;
    void Update() override;

private:
    int frame_ = 0;
};

}  // namespace sp
