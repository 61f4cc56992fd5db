/*
 * Keeps the graphic's alpha in step with a stored on/off flag; SetIsOn and clicks also tell
 * listeners of a change.
 */
#include "engine/ui/Toggle.h"

namespace sp {

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->SetAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Applies isOn_ even if no setter has run.
    showGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace sp
