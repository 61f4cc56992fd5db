/*
 * Stores the lasting choice of touch controls as a preference of 1.
 */
#include "core/TouchLayout.h"

#include "engine/input/Input.h"
#include "engine/io/Prefs.h"

namespace sp {

void TouchLayout::Choose() {
    // Update may call this often; an existing choice costs no second save.
    if (PlayerPrefs::GetInt(PrefKey, 0) == 1) return;
    PlayerPrefs::SetInt(PrefKey, 1);
    PlayerPrefs::Save();
}

bool TouchLayout::Wanted() { return PlayerPrefs::GetInt(PrefKey, 0) == 1; }

bool TouchLayout::Update() {
    if (Wanted()) return true;
    // Without a real finger nothing is stored.
    if (Input::touchCount() == 0 || Input::mouseActsAsTouch()) return false;
    Choose();
    return true;
}

}  // namespace sp
