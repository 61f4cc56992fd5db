/*
 * Moves a widget to a row's height by changing only its y.
 */
#include "menus/ShopRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace sp {

void ShopRow::AlignTo(GameObject* widget, GameObject* row) {
    if (!widget || !row) return;
    RectTransform* w = widget->GetComponent<RectTransform>();
    RectTransform* r = row->GetComponent<RectTransform>();
    // Local positions can be compared only under one parent; otherwise both heights are taken in
    // world space, where they share one scale.
    if (w && r && widget->transform()->parent() == row->transform()->parent()) {
        Vector3 p = w->localPosition();
        p.y = r->localPosition().y;
        w->SetLocalPosition(p);
        return;
    }
    Vector3 p = widget->transform()->position();
    p.y = row->transform()->position().y;
    widget->transform()->SetPosition(p);
}

}  // namespace sp
