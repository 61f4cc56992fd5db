#pragma once
// Enables the ad manager on the same object `delayInTime` seconds (real time) after the
// first frame, so the first screens open without waiting for the ad networks.
#include "engine/core/Component.h"

namespace sp {

class AdsCallInvoke : public Component {
public:
    float delayInTime = 1.0f;
    void Start() override;
};

}  // namespace sp
