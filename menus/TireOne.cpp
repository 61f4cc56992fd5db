/*
 * Treats a tyre as available when its price is 0 or its saved unlock flag is nonzero; RefreshUI
 * then hides the price tag.
 */
#include "menus/TireOne.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"

namespace sp {

bool TireOne::isAvailable() const { return CoinNeeded == 0 || PlayerPrefs::GetInt(UnlockKey(), 0) != 0; }

void TireOne::RefreshUI() {
    if (goPrice) goPrice->SetActive(!isAvailable());
    if (txtPrice) txtPrice->text = std::to_string(CoinNeeded);
    if (goSelected) goSelected->SetActive(Config::TIRE == ID);
}

}  // namespace sp
