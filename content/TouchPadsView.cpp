#include "content/TouchPadsView.h"

#include "core/TouchLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "vehicle/GuiTexture.h"

namespace sp {

void TouchPadsView::Choose() { TouchLayout::Choose(); }
bool TouchPadsView::Wanted() { return TouchLayout::Wanted(); }

void TouchPadsView::Start() { apply(Wanted()); }

void TouchPadsView::Update() {
    if (shown_) return;
    // Picked in the options meanwhile, or a touch screen: the pads stay from now on.
    if (TouchLayout::Update()) apply(true);
}

void TouchPadsView::apply(bool on) {
    shown_ = on;
    for (GuiTexture* t : gameObject()->GetComponentsInChildren<GuiTexture>(true))
        if (t->enabled() != on) t->SetEnabled(on);
}

}  // namespace sp
