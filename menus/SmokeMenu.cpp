/*
 * Handles choosing, buying and storing a smoke colour. A click records the selection, then either
 * saves it at once or shows the unlock button; the button's handler works on that same recorded
 * selection. Both paths end in SaveColor, which writes the preferences and refreshes the entries.
 */
#include "menus/SmokeMenu.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "menus/CamGarage.h"
#include "menus/ShopRow.h"
#include "menus/SmokeColorOne.h"
#include "menus/Toast.h"
#include "race/DataHandler.h"

namespace sp {

// Null for an index outside the list as well as for an empty entry, so callers test only the
// pointer.
SmokeColorOne* SmokeMenu::selected() const {
    if (SelectedColor < 0 || SelectedColor >= int(allColors.size())) return nullptr;
    return allColors[size_t(SelectedColor)].get();
}

void SmokeMenu::OnEnable() {
    RefreshUI();
    if (UnlockBT) UnlockBT->SetActive(false);
}

void SmokeMenu::RefreshUI() {
    for (const Ref<SmokeColorOne>& c : allColors)
        if (c) c->RefreshUI();
}

void SmokeMenu::OnClickColor(int i) {
    if (i < 0 || i >= int(allColors.size()) || !allColors[size_t(i)]) {
        Debug::LogWarning("SmokeMenu: no colour " + std::to_string(i));
        return;
    }
    SelectedColor = i;
    if (CamGarage* g = myGarage.get()) g->PlayClic();
    SmokeColorOne* c = selected();
    if (c->isAvailable()) {
        SaveColor();
    } else if (UnlockBT) {
        UnlockBT->SetActive(true);
        ShopRow::AlignTo(UnlockBT.get(), c->gameObject());
    }
}

// Does not check that the colour is unlocked: callers must do so first.
void SmokeMenu::SaveColor() {
    if (UnlockBT) UnlockBT->SetActive(false);
    SmokeColorOne* c = selected();
    if (!c) return;
    Config::COLORSMOKE = c->SmokeColor;
    PlayerPrefs::SetFloat("smokecolor-r", c->SmokeColor.r);
    PlayerPrefs::SetFloat("smokecolor-g", c->SmokeColor.g);
    PlayerPrefs::SetFloat("smokecolor-b", c->SmokeColor.b);
    PlayerPrefs::Save();
    RefreshUI();  // the in-use mark moves
}

void SmokeMenu::OnClickUnlockBT() {
    if (CamGarage* g = myGarage.get()) g->PlayClic();
    SmokeColorOne* c = selected();
    if (!c) return;
    if (c->isAvailable()) {  // nothing to buy: never charge twice
        SaveColor();
        return;
    }
    DataHandler* wallet = DataHandler::GetOrCreate();
    if (wallet->data.balance < c->CoinNeeded) {
        Toast::Show("You have not enough Coins");
        return;
    }
    wallet->DecreamentBalance(c->CoinNeeded);
    if (CamGarage* g = myGarage.get()) g->RefreshCoinUI();
    PlayerPrefs::SetInt("coins", wallet->data.balance);
    // The flag must be set before SaveColor, whose Save call covers it and whose refresh reads it
    // to hide the price badge.
    PlayerPrefs::SetInt(c->UnlockKey(), 1);
    SaveColor();  // saves the coins and the unlock with the colour
    RefreshUI();
    Toast::Show("Smoke color unlocked !");
}

}  // namespace sp
