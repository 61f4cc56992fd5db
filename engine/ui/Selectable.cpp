/*
 * Turns pointer events and the interactable state into one tint for the target graphic. Handlers
 * update the state first, then ApplyTint recomputes the colour from it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace sp {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectAt(transform()).interactable; }

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

Color Selectable::CurrentTint() const {
    Color c = colors.normalColor;
    // Disabled outranks pressed, and pressed outranks hovered.
    if (!IsInteractable()) c = colors.disabledColor;
    else if (isPressed()) c = colors.pressedColor;
    else if (hovered_) c = colors.highlightedColor;
    return c * colors.colorMultiplier;
}

void Selectable::ApplyTint() {
    if (Graphic* g = target()) g->SetStateTint(CurrentTint());
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = 0;
    hovered_ = false;
    if (Graphic* g = target()) g->SetStateTint(Color::white());
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Counts presses, so with two fingers down, lifting one leaves it pressed.
    if (IsInteractable()) ++pressed_;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // A release without a counted press must not take the count below zero.
    if (pressed_ > 0) --pressed_;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    // Only the mouse, id -1, sets hover.
    if (e.pointerId == -1) hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData& e) {
    if (e.pointerId == -1) hovered_ = false;
    ApplyTint();
}

}  // namespace sp
