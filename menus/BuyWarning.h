#pragma once
// Draws the eye to a button: three seconds after creation, then every `Hz` seconds,
// plays the animation "BuyWarning" of its animator at speed 1.5.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Animator;

class BuyWarning : public Component {
public:
    Ref<Animator> anim;  // null: the animator on the same object
    float Hz = 3;
    static constexpr const char* State = "BuyWarning";

    void Awake() override;
    void PlayWarning();
};

}  // namespace sp
