/*
 * Each tap stores an index in SelectedTire, and the later steps read the tyre back through
 * selected(), so the unlock button acts on the entry chosen last. An available tyre goes straight
 * to SaveTire. A locked one changes only the model on the car: Config::TIRE and the preference
 * keep the old tyre until a purchase also ends in SaveTire.
 */
#include "menus/TireMenu.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "menus/CamGarage.h"
#include "menus/ShopRow.h"
#include "menus/TireOne.h"
#include "menus/Toast.h"
#include "race/DataHandler.h"

namespace sp {

TireOne* TireMenu::selected() const {
    // Null for an index outside the list or an empty entry, so callers test the result;
    // OnClickTire has already checked the same index.
    if (SelectedTire < 0 || SelectedTire >= int(allTires.size())) return nullptr;
    return allTires[size_t(SelectedTire)].get();
}

void TireMenu::OnEnable() {
    RefreshUI();
    if (UnlockBT) UnlockBT->SetActive(false);
}

void TireMenu::RefreshUI() {
    for (const Ref<TireOne>& t : allTires)
        if (t) t->RefreshUI();
}

void TireMenu::OnClickTire(int i) {
    if (i < 0 || i >= int(allTires.size()) || !allTires[size_t(i)]) {
        Debug::LogWarning("TireMenu: no tyre " + std::to_string(i));
        return;
    }
    SelectedTire = i;
    CamGarage* g = myGarage.get();
    if (g) g->PlayClic();
    TireOne* t = selected();
    if (t->isAvailable()) {
        SaveTire();
        // Must follow SaveTire, which has just set Config::TIRE to this tyre's ID.
        if (g) g->ChangeTire(Config::TIRE);
    } else {
        if (UnlockBT) {
            UnlockBT->SetActive(true);
            ShopRow::AlignTo(UnlockBT.get(), t->gameObject());
        }
        if (g) g->ChangeTire(t->ID);  // a preview; nothing is saved
    }
}

void TireMenu::SaveTire() {
    if (UnlockBT) UnlockBT->SetActive(false);
    TireOne* t = selected();
    if (!t) return;
    Config::TIRE = t->ID;
    PlayerPrefs::SetInt("tire", t->ID);
    PlayerPrefs::Save();
    RefreshUI();  // the in-use mark moves
}

void TireMenu::OnClickUnlockBT() {
    CamGarage* g = myGarage.get();
    if (g) g->PlayClic();
    TireOne* t = selected();
    if (!t) return;
    if (t->isAvailable()) {  // nothing to buy: never charge twice
        SaveTire();
        return;
    }
    DataHandler* wallet = DataHandler::GetOrCreate();
    // A balance equal to the price is enough: 500 coins pass for a tyre costing 500, 499 do not.
    if (wallet->data.balance < t->CoinNeeded) {
        Toast::Show("You have not enough Coins");
        return;
    }
    wallet->DecreamentBalance(t->CoinNeeded);
    if (g) g->RefreshCoinUI();
    PlayerPrefs::SetInt("coins", wallet->data.balance);
    // Written before SaveTire, whose RefreshUI reads this flag through isAvailable() to hide the
    // price.
    PlayerPrefs::SetInt(t->UnlockKey(), 1);
    SaveTire();  // saves the coins and the unlock with the tyre
    RefreshUI();
    Toast::Show("Tire unlocked !");
}

}  // namespace sp
