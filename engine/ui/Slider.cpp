/*
 * Maps a pointer position along the drag area to a fraction, the fraction to a value, and the
 * value back to anchors on the fill and handle. Pressing and dragging both go through dragTo,
 * SetNormalizedValue, SetValue and SetValueWithoutNotify, so clamping and redrawing happen in one
 * place. The range and wholeNumbers are applied again on every read of value().
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace sp {

float Slider::clampValue(float v) const {
    // std::clamp needs lo <= hi, so a reversed range is sorted first. A NaN would pass through the
    // clamp, so non-finite input becomes the lower bound.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = clampValue(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value();
    SetValueWithoutNotify(v);
    // Compares clamped values: with wholeNumbers, going from 3.2 to 3.4 stays at 3 and raises
    // nothing.
    if (value() != before) onValueChanged.Invoke(value());
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    if (!std::isfinite(n)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

RectTransform* Slider::dragArea() const {
    // The handle itself moves with the value, so its parent is measured instead.
    if (RectTransform* h = handleRect.get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = fillRect.get())
        if (RectTransform* p = f->parentRect()) return p;
    return GetComponent<RectTransform>();
}

void Slider::dragTo(const Vector2& screen) {
    RectTransform* area = dragArea();
    if (!area) return;
    Rect r = area->rect();
    Vector2 p = area->ScreenToLocal(screen);
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
        case SliderDirection::RightToLeft: t = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0; break;
        case SliderDirection::BottomToTop: t = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
        case SliderDirection::TopToBottom: t = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) dragTo(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) dragTo(e.position);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // At 0.25 right to left, the fill spans anchors 0.75 to 1 and the handle sits at 0.75.
        if (reverse) mn[axis] = 1 - n;
        else mx[axis] = n;
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        mn[axis] = mx[axis] = reverse ? 1 - n : n;
        h->anchorMin = mn;
        h->anchorMax = mx;
    }
}

}  // namespace sp
