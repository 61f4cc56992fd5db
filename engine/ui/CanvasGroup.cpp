/*
 * Combines group settings by walking from an object up to the root, starting from a neutral effect
 * that is also the result for null.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sp {

CanvasGroup::Effect CanvasGroup::EffectAt(const Transform* t) {
    Effect e;
    for (; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            float a = std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1.0f;
            e.alpha *= a;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the whole object, so all its enabled groups count before the parents are
        // cut off.
        if (stop) break;
    }
    return e;
}

}  // namespace sp
