#include "menus/BuyWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"

namespace sp {

void BuyWarning::Awake() {
    if (!anim) anim = GetComponent<Animator>();
    // A zero or broken period would fire every frame.
    float period = std::isfinite(Hz) ? std::max(0.1f, Hz) : 3.0f;
    InvokeRepeating("PlayWarning", 3.0f, period, &BuyWarning::PlayWarning);
}

void BuyWarning::PlayWarning() {
    if (!anim) return;
    anim->speed = 1.5f;
    anim->Play(State);
}

}  // namespace sp
