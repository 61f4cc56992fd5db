#pragma once
// Fades and locks a whole branch of the interface: alpha multiplies every graphic
// below, interactable=false greys out and disables widgets below, blocksRaycasts=false
// lets pointers pass through to whatever lies underneath. Groups multiply down the
// hierarchy unless ignoreParentGroups is set.
#include "engine/core/Component.h"

namespace sp {

class Transform;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of every enabled group on t and above it.
    static Effect EffectAt(const Transform* t);
};

}  // namespace sp
