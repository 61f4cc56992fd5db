/*
 * Runs the garage: it shows a car, applies paint, stickers and rims to it, and takes payment for
 * cars, upgrades and styles. A choice goes straight to the show-case model and the selected car's
 * record; if it is not owned, the buy button is wired to open a confirmation, and the menu's OK
 * button to the matching Buy method. Bonnet stickers, side stickers and rims share one buy button,
 * and cars share the OK button with them, so the last wiring decides what OK buys. ChangeVehicle
 * has to run before the Show methods, which work on the selected car. Choices set unsaved_, and a
 * successful save clears it.
 */
#include "race/VehicleSelection.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/ColorPallets.h"
#include "race/DataHandler.h"
#include "race/MainMenu.h"

namespace sp {

namespace {

void setShopText(const Ref<Text>& t, const std::string& s) {
    if (Text* p = t.get()) p->text = s;
}

void setSlider(const Ref<Slider>& sl, float v) {
    if (Slider* p = sl.get()) p->SetValueWithoutNotify(v);
}

void openInsufficient() {
    if (MainMenu* m = MainMenu::Instance()) m->OpenInsufficient();
}

void openConfirmation(const std::string& text) {
    if (MainMenu* m = MainMenu::Instance()) {
        m->confirmationString = text;
        m->OpenConfirmation();
    }
}

Button* okButton() {
    MainMenu* m = MainMenu::Instance();
    return m ? m->okBtn.get() : nullptr;
}

// The OK button belongs to the menu and serves each kind of purchase. A listener left from an
// earlier choice would run together with the new one.
void clearOk() {
    if (Button* ok = okButton()) ok->onClick.RemoveAllListeners();
}

std::string priceLabel(const char* name, int price) {
    return std::string(name) + "<color=yellow>$" + std::to_string(price) + "</color>";
}

// Ownership is the exact value 1. An index of -1, or one past the end of a short saved list,
// counts as not owned instead of reading out of bounds.
bool owned(const std::vector<int32_t>& list, int index) {
    return index >= 0 && index < int(list.size()) && list[size_t(index)] == 1;
}

// The "no sticker" button of a row wears the row's selection frame while it is chosen.
void frameNone(const Ref<Button>& none, bool on) {
    if (Button* b = none.get())
        if (Transform* f = b->transform()->Find("Frame")) f->gameObject()->SetActive(on);
}

}  // namespace

// Dividing two natural logarithms changes the base. Speed at count 1 costs 1500 * 0.693 / 2.565,
// which rounds to 405; at count 2 it costs 642. The + 1 keeps the first price above zero, since
// log(1) is 0.
int VehicleSelection::UpgradePrice(Upgrade u, int n) {
    const double base = u == Upgrade::Accel ? 1700 : 1500;
    const double logBase = u == Upgrade::Speed ? 13 : u == Upgrade::Accel ? 12 : 7;
    return int(std::lround(base * std::log(double(n + 1)) / std::log(logBase)));
}

// The pointer leads into the roster vector, so do not keep it across a reload or anything that
// resizes the roster.
CarData* VehicleSelection::SelectedCar() const {
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return nullptr;
    const int idx = dh->selectedCarIndex;
    if (idx < 0 || idx >= int(dh->data.carData.size())) return nullptr;
    return &dh->data.carData[size_t(idx)];
}

std::string VehicleSelection::CardLabel(const CarData& car) {
    // A car the career gave away is driven without buying: no price either.
    return car.bought || car.unlocked ? car.carName : car.carName + "  $" + std::to_string(car.price);
}

void VehicleSelection::RefreshCards() {
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    for (size_t k = 0; k < cardLabels.size() && k < dh->data.carData.size(); ++k)
        setShopText(cardLabels[k], CardLabel(dh->data.carData[k]));
}

// A tag without an entry in its ownership list stays visible, because owned() answers false past
// the end.
void VehicleSelection::RefreshPriceTags() {
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    auto mark = [](const std::vector<Ref<GameObject>>& tags, const std::vector<int32_t>& owns) {
        for (size_t k = 0; k < tags.size(); ++k)
            if (GameObject* g = tags[k].get()) g->SetActive(!owned(owns, int(k)));
    };
    mark(bonnetPriceTags, dh->data.bonnetStickers);
    mark(sidePriceTags, dh->data.sideStickers);
    mark(rimPriceTags, dh->data.rims);
}

// Does nothing while the selected car is unlocked. Otherwise the switch goes through
// ChangeVehicle, so the new selection is also saved.
void VehicleSelection::ShowDriveableCar() {
    DataHandler* dh = DataHandler::Instance();
    CarData* car = SelectedCar();
    if (!dh || (car && car->unlocked)) return;
    const auto& cars = dh->data.carData;
    int k = lastDriveable_;
    // lastDriveable_ starts at 0 without proof that car 0 is unlocked, so it is checked before
    // use. With cars 0 and 1 locked and car 2 unlocked, the search settles on 2.
    if (k < 0 || k >= int(cars.size()) || !cars[size_t(k)].unlocked) {
        k = 0;
        while (k < int(cars.size()) && !cars[size_t(k)].unlocked) ++k;
        if (k >= int(cars.size())) {
            Debug::LogWarning("VehicleSelection: no car of the roster can be driven; car 0");
            k = 0;
        }
    }
    ChangeVehicle(k);
}

void VehicleSelection::OnDestroy() { keepChoices(); }

void VehicleSelection::OnApplicationPause(bool paused) {
    if (paused) keepChoices();
}

// Writes only when a choice is pending. If the save fails, unsaved_ stays set and the next pause
// or the destruction of the component tries again.
void VehicleSelection::keepChoices() {
    if (!unsaved_) return;
    if (DataHandler* dh = DataHandler::Instance(); dh && dh->Save()) unsaved_ = false;
}

void VehicleSelection::Start() {
    DataHandler* dh = DataHandler::GetOrCreate();
    int car = dh->data.selectedCar;
    // The saved index may not fit the present roster, and ChangeVehicle would refuse it and leave
    // nothing on show, so it falls back to 0 here.
    if (car < 0 || car >= int(dh->data.carData.size())) {
        Debug::LogWarning("VehicleSelection: the saved car " + std::to_string(car) + " is not in the roster; car 0");
        car = 0;
    }
    dh->selectedCarIndex = car;
    ChangeVehicle(car);
    SetPrices();
    // These three read the stored preferences and override what ChangeVehicle has just taken from
    // the car's record. They need carIndex and the selected car to be set already.
    ShowBonnet();
    ShowSideSticker();
    ShowRims();
    // Runs once after two seconds and only hides the sticker buy button; the balance is not
    // touched.
    Invoke("IncrementInBalance", 2.0f, &VehicleSelection::IncrementInBalance);
}

// An index that matches no button, such as -1 for "none", turns the whole row off. With keepLast
// the final button is skipped and keeps its look.
void VehicleSelection::highlight(std::vector<Ref<Button>>& row, int index, bool keepLast) {
    const size_t n = row.size();
    for (size_t k = 0; k < n; ++k) {
        if (keepLast && k + 1 == n) continue;
        Button* b = row[k].get();
        if (!b) continue;
        // A button with a selection frame shows the frame; the others change colour.
        if (Transform* f = b->transform()->Find("Frame")) f->gameObject()->SetActive(int(k) == index);
        else if (Image* img = b->GetComponent<Image>())
            img->color = int(k) == index ? SelectedBtnColor : UnSelectedBtnColor;
    }
}

// One button serves bonnet stickers, side stickers and rims, so the latest call decides whether it
// shows, whichever row made it.
void VehicleSelection::showBuyButton(bool on) {
    if (Button* b = buyBonnetStickerBtn.get()) b->gameObject()->SetActive(on);
}

// Puts a car on show and brings the whole page in line with it. A bad index is refused before
// anything changes, so the previous car stays selected.
void VehicleSelection::ChangeVehicle(int index) {
    DataHandler* dh = DataHandler::GetOrCreate();
    if (index < 0 || index >= int(dh->data.carData.size())) {
        Debug::LogWarning("VehicleSelection: no car " + std::to_string(index) + " in the roster");
        return;
    }
    for (auto& c : vehicleShowCase)
        if (GameObject* g = c.get()) g->SetActive(false);
    // A row with a button after its cars keeps that last one as it is; a row of cars only
    // lights its last car too.
    highlight(CarSelectionButton, index, CarSelectionButton.size() > dh->data.carData.size());
    for (size_t k = 0; k < scalingImages.size(); ++k)
        if (GameObject* g = scalingImages[k].get()) {
            const float sc = int(k) == index ? 0.9f : 0.8f;
            g->transform()->SetLocalScale(Vector3(sc, sc, 1));
        }
    if (index < int(vehicleShowCase.size()))
        if (GameObject* g = vehicleShowCase[size_t(index)].get()) g->SetActive(true);
    // Set before the calls below: SelectedCar reads selectedCarIndex, while the projectors, paint
    // and rims use carIndex to find the model.
    carIndex = index;
    dh->selectedCarIndex = index;
    dh->data.selectedCar = index;
    CarData& car = dh->data.carData[size_t(index)];
    refreshStats();
    ChangeCarColor(car.color);
    SetPrices();
    const int bonnet = car.bonnetSticker, side = car.sideSticker, rim = car.wheelRim;
    ChangeBonnetSticker(bonnet);
    ChangeSideSticker(side);
    ChangeCarRim(rim);
    // Comes after the sticker and rim calls because those may wire the OK button for their own
    // purchase. UnlockCar ends in CheckForBuy, which clears it and wires it for this car.
    const bool driveable = UnlockCar(index);
    SetupLockedButtons(driveable);
    if (driveable) lastDriveable_ = index;
    RefreshCards();
    // The Change calls above set unsaved_, and this save settles it. The reference car must not be
    // used after Load, which may replace the roster it points into.
    if (dh->Save()) unsaved_ = false;
    dh->Load();
}

void VehicleSelection::refreshStats() {
    CarData* car = SelectedCar();
    if (!car) return;
    setSlider(accelSlider, car->carAccel);
    setSlider(speedSlider, car->carSpeed);
    setSlider(handelingSlider, car->handelling);
    setSlider(nosSlider, car->nos);
}

void VehicleSelection::SetPrices() {
    CarData* car = SelectedCar();
    if (!car) return;
    auto label = [](const Ref<Text>& t, const char* name, Upgrade u, int n) {
        // Counts 1 to 3 show a price and 4 leaves the label blank, so a car that starts at 1 gets
        // three upgrades of each kind.
        setShopText(t, n > kMaxUpgradeCount ? std::string() : priceLabel(name, UpgradePrice(u, n)));
    };
    label(speedUpTxt, "Speed-\t  ", Upgrade::Speed, car->SpeedUpgradeCount);
    label(accelUpTxt, "Accelration-\t ", Upgrade::Accel, car->AccelUpgradeCount);
    label(handleUpTxt, "Handle-\t ", Upgrade::Handling, car->HandllingUpgradeCount);
}

void VehicleSelection::UpgradeSpeed() { upgrade(Upgrade::Speed); }
void VehicleSelection::UpgradeAccel() { upgrade(Upgrade::Accel); }
void VehicleSelection::UpgradeHandelling() { upgrade(Upgrade::Handling); }

// Shared by the three upgrade buttons. count is a reference into the car's record, so raising it
// changes the saved value directly.
void VehicleSelection::upgrade(Upgrade u) {
    CarData* car = SelectedCar();
    DataHandler* dh = DataHandler::Instance();
    if (!car || !dh) return;
    int32_t& count = u == Upgrade::Speed   ? car->SpeedUpgradeCount
                     : u == Upgrade::Accel ? car->AccelUpgradeCount
                                           : car->HandllingUpgradeCount;
    if (count > kMaxUpgradeCount) {
        SetPrices();
        return;
    }
    // The cost is taken before count rises, because the price depends on it. A balance equal to
    // the cost is enough here, unlike for stickers: 405 buys the first speed upgrade, and
    // SetPrices then shows 642.
    const int cost = UpgradePrice(u, count);
    if (dh->data.balance < cost) {
        openInsufficient();
        return;
    }
    if (u == Upgrade::Speed) car->carSpeed += 20;
    if (u == Upgrade::Accel) car->carAccel += 2;
    if (u == Upgrade::Handling) car->handelling += 0.2f;
    ++count;
    SetPrices();
    refreshStats();
    dh->DecreamentBalance(cost);
    commitPurchase();
}

// Unlocks nothing itself: it reads the unlocked flag, shows or hides the buy button to suit, and
// returns whether the car can be driven. price is stored first because CheckForBuy compares the
// balance with it.
bool VehicleSelection::UnlockCar(int id) {
    DataHandler* dh = DataHandler::Instance();
    if (!dh || id < 0 || id >= int(dh->data.carData.size())) return false;
    const CarData& car = dh->data.carData[size_t(id)];
    price = car.price;
    std::string shown = "$";
    shown += std::to_string(price);
    setShopText(buyShip, shown);
    Button* buy = buyButton.get();
    if (car.unlocked) {
        Debug::Log("carLocked");
        if (buy) {
            buy->gameObject()->SetActive(false);
            buy->interactable = false;
        }
        CheckForBuy();
        return true;
    }
    if (buy) {
        buy->gameObject()->SetActive(true);
        buy->interactable = true;
    }
    CheckForBuy();
    return false;
}

// Hides these controls, and disables those that are buttons, while the car on show cannot be
// driven.
void VehicleSelection::SetupLockedButtons(bool usable) {
    for (auto& g : lockedBtns)
        if (GameObject* p = g.get()) {
            p->SetActive(usable);
            if (Button* b = p->GetComponent<Button>()) b->interactable = usable;
        }
}

// Rewires the buy and OK buttons from the current price and balance. Old listeners go first, or
// each visited car would add another purchase to the same press.
void VehicleSelection::CheckForBuy() {
    Button* buy = buyButton.get();
    if (buy) buy->onClick.RemoveAllListeners();
    clearOk();
    DataHandler* dh = DataHandler::Instance();
    if (!dh || !buy) return;
    if (dh->data.balance < price) {
        buy->onClick.AddListener(openInsufficient);
        return;
    }
    // The text is built now and captured by value, so the listener does not depend on price later
    // changing for another car.
    const std::string text = "Do you really want to buy it for   <color=blue>$" + std::to_string(price) + "</color>";
    buy->onClick.AddListener([text] { openConfirmation(text); });
    if (Button* ok = okButton()) {
        // The OK button is the menu's, not this component's, so the listener holds a Ref and tests
        // it before calling.
        Ref<VehicleSelection> self = this;
        ok->onClick.AddListener([self] {
            if (VehicleSelection* v = self.get()) v->BuyCar();
        });
    }
}

void VehicleSelection::BuyCar() {
    CarData* car = SelectedCar();
    DataHandler* dh = DataHandler::Instance();
    if (!car || !dh) return;
    if (car->bought) return;  // one price per car, however often OK is pressed
    // The balance is tested again because it may have changed since CheckForBuy wired the button.
    if (dh->data.balance < car->price) {
        openInsufficient();
        return;
    }
    const int cost = car->price;
    // Both flags are set before UnlockCar, which reads unlocked: it then hides the buy button and
    // returns true, and the car becomes the one ShowDriveableCar goes back to.
    car->unlocked = true;
    car->bought = true;
    SetupLockedButtons(true);
    if (UnlockCar(dh->selectedCarIndex)) {
        Debug::Log("CarsUnlocked");
        lastDriveable_ = dh->selectedCarIndex;
    }
    dh->DecreamentBalance(cost);
    commitPurchase();
    RefreshCards();
    if (MainMenu* m = MainMenu::Instance()) m->ClosePanels();
}

// Paint is free, so this only marks the choice as unsaved. An index outside the palette becomes 0,
// with a warning unless the palette is empty, and the corrected value is what the record keeps.
void VehicleSelection::ChangeCarColor(int colorID) {
    highlight(ColorSelectionButton, colorID);
    CarData* car = SelectedCar();
    if (!car) return;
    if (colorID < 0 || colorID >= int(colorPallets.size())) {
        if (!colorPallets.empty())
            Debug::LogWarning("VehicleSelection: no colour pair " + std::to_string(colorID) + "; colour 0");
        colorID = 0;
    }
    car->color = colorID;
    unsaved_ = true;
    if (paintCar && carIndex < int(vehicleShowCase.size()) && colorID < int(colorPallets.size()))
        if (GameObject* g = vehicleShowCase[size_t(carIndex)].get()) paintCar(g, colorPallets[size_t(colorID)]);
}

// A negative sticker switches the projector off. A car without a projector is skipped, so the
// lists may be shorter than the roster.
void VehicleSelection::setProjector(bool side, int sticker) {
    auto& list = side ? sideProjectors : bonnetProjectors;
    if (carIndex < 0 || carIndex >= int(list.size())) return;
    GameObject* p = list[size_t(carIndex)].get();
    if (!p) return;
    p->SetActive(sticker >= 0);
    if (sticker >= 0 && showSticker) showSticker(p, sticker, side);
}

// Wires the purchase without charging anything: the buy button opens the confirmation, and OK runs
// buy, which takes the money. A balance of 500 is refused and 501 passes.
void VehicleSelection::prepareStickerBuy(int cost, std::function<void()> buy) {
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    // Exactly the price is not enough: the balance must be above it.
    if (dh->data.balance <= cost) {
        openInsufficient();
        return;
    }
    clearOk();
    if (Button* b = buyBonnetStickerBtn.get()) {
        b->onClick.RemoveAllListeners();
        // The amount is fixed text, so it has to be changed together with kStickerPrice and
        // kRimPrice.
        b->onClick.AddListener([] { openConfirmation("Are You Sure <color=blue> $500 </color>"); });
    }
    if (Button* ok = okButton()) ok->onClick.AddListener(std::move(buy));
}

// Tries a sticker on at once, owned or not, and records it on the car. The "bonnet" preference
// takes only -1 or an owned sticker, and ShowBonnet goes by it at the next Start.
void VehicleSelection::ChangeBonnetSticker(int index) {
    highlight(bonnetButton, index);
    frameNone(bonnetNoneButton, index == -1);
    Debug::Log("SelectedLength: " + std::to_string(index));
    // Stored before the branches below, since CheckBonnetBuy copies i as the sticker to buy.
    i = index;
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    if (index == -1) {
        PlayerPrefs::SetInt("bonnet", -1);
        showBuyButton(false);
    } else if (owned(dh->data.bonnetStickers, index)) {
        PlayerPrefs::SetInt("bonnet", index);
        showBuyButton(false);
        clearOk();
    } else {
        if (dh->data.balance > kStickerPrice) {
            CheckBonnetBuy();
        } else if (Button* b = buyBonnetStickerBtn.get()) {
            // With too little money the check is put off until the button is pressed, so browsing
            // stickers does not open the insufficient-funds panel.
            b->onClick.RemoveAllListeners();
            Ref<VehicleSelection> self = this;
            b->onClick.AddListener([self] {
                if (VehicleSelection* v = self.get()) v->CheckBonnetBuy();
            });
        }
        showBuyButton(true);
    }
    setProjector(false, index);
    if (CarData* car = SelectedCar()) car->bonnetSticker = index;
    unsaved_ = true;
    RefreshPriceTags();
}

// Copies the current choice into bonnetStickerIndex, which is the value BuyBonnetSticker later
// charges for.
void VehicleSelection::CheckBonnetBuy() {
    bonnetStickerIndex = i;
    Ref<VehicleSelection> self = this;
    prepareStickerBuy(kStickerPrice, [self] {
        if (VehicleSelection* v = self.get()) v->BuyBonnetSticker();
    });
}

// Checks range, ownership and balance again at the moment of payment, so a second press of OK on
// the same sticker charges nothing.
void VehicleSelection::BuyBonnetSticker() {
    DataHandler* dh = DataHandler::Instance();
    const int k = bonnetStickerIndex;
    if (!dh || k < 0 || k >= int(dh->data.bonnetStickers.size()) || owned(dh->data.bonnetStickers, k)) return;
    if (dh->data.balance <= kStickerPrice) {
        openInsufficient();
        return;
    }
    dh->DecreamentBalance(kStickerPrice);
    // Marked as owned before the sticker is chosen again, so ChangeBonnetSticker takes its owned
    // branch: it stores the preference, hides the buy button and clears OK.
    dh->data.bonnetStickers[size_t(k)] = 1;
    ChangeBonnetSticker(k);
    showBuyButton(false);
    commitPurchase();
    if (MainMenu* m = MainMenu::Instance()) m->ClosePanels();
}

// Works like the bonnet row, with its own index, ownership list and preference, but it rewires the
// same buy and OK buttons. Picking an unowned side sticker therefore replaces a pending bonnet
// purchase when the balance is above the price.
void VehicleSelection::ChangeSideSticker(int index) {
    highlight(sideStickerButton, index);
    frameNone(sideNoneButton, index == -1);
    s = index;
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    if (index == -1) {
        PlayerPrefs::SetInt("sideSticker", -1);
        showBuyButton(false);
    } else if (owned(dh->data.sideStickers, index)) {
        PlayerPrefs::SetInt("sideSticker", index);
        showBuyButton(false);
        clearOk();
    } else {
        if (dh->data.balance > kStickerPrice) {
            CheckSidestickerBuy();
        } else if (Button* b = buyBonnetStickerBtn.get()) {
            b->onClick.RemoveAllListeners();
            Ref<VehicleSelection> self = this;
            b->onClick.AddListener([self] {
                if (VehicleSelection* v = self.get()) v->CheckSidestickerBuy();
            });
        }
        showBuyButton(true);
    }
    setProjector(true, index);
    if (CarData* car = SelectedCar()) car->sideSticker = index;
    unsaved_ = true;
    RefreshPriceTags();
}

void VehicleSelection::CheckSidestickerBuy() {
    sideStickerIndex = s;
    Ref<VehicleSelection> self = this;
    prepareStickerBuy(kStickerPrice, [self] {
        if (VehicleSelection* v = self.get()) v->BuySideSticker();
    });
}

// Pays for sideStickerIndex, fixed by CheckSidestickerBuy. A balance of 501 is left at 1, and
// ownership is recorded before the sticker is applied again.
void VehicleSelection::BuySideSticker() {
    DataHandler* dh = DataHandler::Instance();
    const int k = sideStickerIndex;
    if (!dh || k < 0 || k >= int(dh->data.sideStickers.size()) || owned(dh->data.sideStickers, k)) return;
    if (dh->data.balance <= kStickerPrice) {
        openInsufficient();
        return;
    }
    dh->DecreamentBalance(kStickerPrice);
    dh->data.sideStickers[size_t(k)] = 1;
    ChangeSideSticker(k);
    showBuyButton(false);
    commitPurchase();
    if (MainMenu* m = MainMenu::Instance()) m->ClosePanels();
}

// Rims have no "none" choice: a negative index counts as not owned and leads to the purchase
// branch, so callers should pass zero or more. The style goes on the model and into the record
// before it is paid for.
void VehicleSelection::ChangeCarRim(int index) {
    highlight(RimsSelectionButton, index);
    r = index;
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    if (owned(dh->data.rims, index)) {
        showBuyButton(false);
        PlayerPrefs::SetInt("rims", index);
        clearOk();
    } else {
        if (dh->data.balance > kRimPrice) {
            CheckRimsForBuy();
        } else if (Button* b = buyBonnetStickerBtn.get()) {
            b->onClick.RemoveAllListeners();
            Ref<VehicleSelection> self = this;
            b->onClick.AddListener([self] {
                if (VehicleSelection* v = self.get()) v->CheckRimsForBuy();
            });
        }
        showBuyButton(true);
    }
    if (showRim && carIndex >= 0 && carIndex < int(vehicleShowCase.size()))
        if (GameObject* g = vehicleShowCase[size_t(carIndex)].get()) showRim(g, index);
    if (CarData* car = SelectedCar()) car->wheelRim = index;
    unsaved_ = true;
    RefreshPriceTags();
}

// rimIndex keeps the rim being paid for apart from r, which follows each new pick.
void VehicleSelection::CheckRimsForBuy() {
    rimIndex = r;
    Ref<VehicleSelection> self = this;
    prepareStickerBuy(kRimPrice, [self] {
        if (VehicleSelection* v = self.get()) v->BuyRim();
    });
}

void VehicleSelection::BuyRim() {
    DataHandler* dh = DataHandler::Instance();
    const int k = rimIndex;
    if (!dh || k < 0 || k >= int(dh->data.rims.size()) || owned(dh->data.rims, k)) return;
    // The price it tests and shows is the price it takes.
    if (dh->data.balance <= kRimPrice) {
        openInsufficient();
        return;
    }
    dh->DecreamentBalance(kRimPrice);
    // Has to come before ChangeCarRim, which would otherwise treat the rim as unpaid and wire
    // another purchase.
    dh->data.rims[size_t(k)] = 1;
    ChangeCarRim(k);
    showBuyButton(false);
    commitPurchase();
    if (MainMenu* m = MainMenu::Instance()) m->ClosePanels();
}

// The preference is shared by the whole garage, not kept per car, so a stored sticker replaces the
// one in the selected car's record. Without a stored value, sticker 0 is used.
void VehicleSelection::ShowBonnet() {
    const int pref = PlayerPrefs::GetInt("bonnet", 0);
    highlight(bonnetButton, pref);
    frameNone(bonnetNoneButton, pref == -1);
    CarData* car = SelectedCar();
    if (pref == -1) {
        showBuyButton(false);
        setProjector(false, -1);
        if (car) car->bonnetSticker = i;
    } else {
        setProjector(false, pref);
        if (car) car->bonnetSticker = pref;
    }
}

void VehicleSelection::ShowSideSticker() {
    const int pref = PlayerPrefs::GetInt("sideSticker", 0);
    highlight(sideStickerButton, pref);
    frameNone(sideNoneButton, pref == -1);
    CarData* car = SelectedCar();
    if (pref == -1) {
        setProjector(true, -1);
        if (car) car->sideSticker = s;
    } else {
        setProjector(true, pref);
        if (car) car->sideSticker = pref;
    }
    // Hides the buy button in both cases, clearing what ChangeVehicle may have shown for an
    // unowned style.
    showBuyButton(false);
}

// Applies the stored rim to the model and the record without wiring a purchase; the buy button is
// left as ShowSideSticker set it.
void VehicleSelection::ShowRims() {
    const int pref = PlayerPrefs::GetInt("rims", 0);
    highlight(RimsSelectionButton, pref);
    if (showRim && carIndex >= 0 && carIndex < int(vehicleShowCase.size()))
        if (GameObject* g = vehicleShowCase[size_t(carIndex)].get()) showRim(g, pref);
    if (CarData* car = SelectedCar()) car->wheelRim = pref;
}

void VehicleSelection::IncrementInBalance() { showBuyButton(false); }

// If the save fails after a sticker or rim purchase, unsaved_ is still set by the Change call, so
// keepChoices tries again later.
void VehicleSelection::commitPurchase() {
    // The purchase and its price reach the disk together, before anything else can happen.
    if (DataHandler* dh = DataHandler::Instance(); dh && dh->Save()) unsaved_ = false;
}

}  // namespace sp
