#include "content/TouchPadsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "vehicle/GuiTexture.h"

namespace sp {

void TouchPadsView::Choose() {
    if (PlayerPrefs::GetInt(PrefKey, 0) == 1) return;
    PlayerPrefs::SetInt(PrefKey, 1);
    PlayerPrefs::Save();
}

bool TouchPadsView::Wanted() { return PlayerPrefs::GetInt(PrefKey, 0) == 1; }

void TouchPadsView::Start() { apply(Wanted()); }

void TouchPadsView::Update() {
    if (shown_) return;
    if (Wanted()) {  // picked in the options meanwhile
        apply(true);
        return;
    }
    if (Input::touchCount() == 0 || Input::mouseActsAsTouch()) return;
    Choose();  // a touch screen: the pads stay from now on
    apply(true);
}

void TouchPadsView::apply(bool on) {
    shown_ = on;
    for (GuiTexture* t : gameObject()->GetComponentsInChildren<GuiTexture>(true))
        if (t->enabled() != on) t->SetEnabled(on);
}

}  // namespace sp
