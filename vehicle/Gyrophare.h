#pragma once
// One police light bar: up to six lights (blue, red and white, and a second set) pulsing
// out of phase, a full cycle every 2 pi / 15 s. A light that carries a mesh renderer
// also glows with it, so the bar reads on screen as well as in the lighting.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Light;

class Gyrophare : public Component {
public:
    static constexpr float PhaseSpeed = 15;  // radians per second

    Ref<Light> blue, red, white, blue2, red2, white2;  // each optional
    float MaxBright = 6;
    bool isActive = false;

    // Switches the bar: this component's pulsing and every light together.
    void SetActive(bool yes);
    float phase() const { return time_; }

    void Awake() override;
    void Update() override;

private:
    float time_ = 0;
};

}  // namespace sp
