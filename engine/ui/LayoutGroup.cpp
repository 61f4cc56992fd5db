#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace sp {

// Registered so the UI can lay out its lists even on frames when nothing is drawn.
void LayoutGroup::OnEnable() { UIModule::GetOrCreate(runtime()).Register(this); }

void LayoutGroup::OnDisable() {
    if (UIModule* m = UIModule::Of(runtime())) m->Unregister(this);
}

void LayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> kids;
    for (Transform* t : transform()->children())
        if (t->gameObject()->activeSelf())
            if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) kids.push_back(rt);

    const int along = vertical ? 1 : 0;  // stacking axis
    const int across = 1 - along;
    // Padding in canvas axes (y up): start/end along each axis.
    const float padStart[2] = {float(padding.left), float(padding.bottom)};
    const float padEnd[2] = {float(padding.right), float(padding.top)};
    const float padTotal[2] = {float(padding.horizontal()), float(padding.vertical())};

    float needed = padTotal[along];
    for (size_t i = 0; i < kids.size(); ++i) needed += kids[i]->sizeDelta[along] + (i ? spacing : 0);
    if (fitContent) {
        self->SetSizeWithCurrentAnchors(vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                        needed);
    }
    Rect r = self->rect();
    const float size[2] = {r.width, r.height};
    Vector2 frac = AnchorFraction(childAlignment);  // x right, y down
    const float acrossFrac = across == 0 ? frac.x : 1 - frac.y;

    // Vertical lists run from the top (anchor 1); horizontal ones from the left (0).
    float cursor = 0;
    for (RectTransform* k : kids) {
        float len = k->sizeDelta[along];
        Vector2 aMin = k->anchorMin, aMax = k->anchorMax, pos = k->anchoredPosition, sd = k->sizeDelta;
        if (vertical) {
            aMin[along] = aMax[along] = 1;
            pos[along] = -(padEnd[along] + cursor) - (1 - k->pivot[along]) * len;
        } else {
            aMin[along] = aMax[along] = 0;
            pos[along] = padStart[along] + cursor + k->pivot[along] * len;
        }
        if (childExpand) {
            aMin[across] = 0;
            aMax[across] = 1;
            sd[across] = -padTotal[across];
            pos[across] = padStart[across] - k->pivot[across] * padTotal[across];
        } else {
            float w = sd[across];
            aMin[across] = aMax[across] = acrossFrac;
            float free = size[across] - padTotal[across] - w;
            // Left/bottom edge of the child measured from the group's left/bottom edge.
            float edge = padStart[across] + free * acrossFrac;
            pos[across] = edge + k->pivot[across] * w - acrossFrac * size[across];
        }
        k->anchorMin = aMin;
        k->anchorMax = aMax;
        k->anchoredPosition = pos;
        k->sizeDelta = sd;
        cursor += len + spacing;
    }
}

}  // namespace sp
