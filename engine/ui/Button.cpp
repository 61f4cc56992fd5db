/*
 * Routes pointer clicks and clicks from code through one check.
 */
#include "engine/ui/Button.h"

namespace sp {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace sp
