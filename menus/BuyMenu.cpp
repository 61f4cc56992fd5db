/*
 * Sets the rate button from the saved rating flag on each enable.
 */
#include "menus/BuyMenu.h"

#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"

namespace sp {

void BuyMenu::OnEnable() {
    if (rateButton) rateButton->interactable = PlayerPrefs::GetInt("already_rate", 0) == 0;
}

}  // namespace sp
