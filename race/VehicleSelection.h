#pragma once
// The race menu's car shop: the show-case car of each roster entry, buying a car, the
// speed, acceleration and handling upgrades with their price ladders, paint colours,
// bonnet and side stickers and rim styles. Everything it changes is in the race save
// (DataHandler); the file, and with it the wallet's two copies, is written when a car is
// chosen and again after every purchase, so closing the game between two purchases keeps
// both.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sp {

class Button;
class GameObject;
class Slider;
class Text;
struct CarData;
struct ColorPallets;

class VehicleSelection : public Component {
public:
    static constexpr int kMaxUpgradeCount = 3;  // counts start at 1; no upgrade past 3
    static constexpr int kStickerPrice = 500;   // stickers and rims: bought above 500 only
    static constexpr int kRimPrice = 500;

    enum class Upgrade { Speed, Accel, Handling };
    // The price of upgrade `u` at count `n` (1..3), rounded: 1500 log13(n+1),
    // 1700 log12(n+1), 1500 log7(n+1).
    static int UpgradePrice(Upgrade u, int n);

    // ----- the scene's parts (set by the scene builder)
    std::vector<Ref<GameObject>> vehicleShowCase;  // one per roster entry
    std::vector<Ref<GameObject>> bonnetProjectors, sideProjectors;
    Ref<Slider> accelSlider, speedSlider, handelingSlider, nosSlider;
    Ref<Text> speedUpTxt, accelUpTxt, handleUpTxt, nosUpTxt, buyShip;
    Ref<Button> buyButton;
    std::vector<Ref<GameObject>> lockedBtns;
    std::vector<Ref<Button>> bonnetButton, sideStickerButton, CarSelectionButton, ColorSelectionButton,
        RimsSelectionButton;
    std::vector<Ref<GameObject>> scalingImages;  // one card per car
    // The label of each car card (in the order of the roster): the car's name, with its
    // price until it is bought.
    std::vector<Ref<Text>> cardLabels;
    // The "no sticker" buttons of the two sticker rows, framed while the car has none.
    Ref<Button> bonnetNoneButton, sideNoneButton;
    Ref<Button> buyBonnetStickerBtn;  // the buy button of stickers and rims
    // The price tag on each sticker and rim button (in the order of bonnetButton,
    // sideStickerButton and RimsSelectionButton), shown while that one is not owned, as a
    // car card shows its price until the car is bought: a button without one applies free.
    std::vector<Ref<GameObject>> bonnetPriceTags, sidePriceTags, rimPriceTags;
    Color SelectedBtnColor{0.95f, 0.62f, 0.12f, 1}, UnSelectedBtnColor{0.17f, 0.30f, 0.55f, 1};
    std::vector<ColorPallets> colorPallets;
    // How the scene paints a show-case car, puts a sticker picture on a projector and shows
    // a rim style on a car's wheels.
    std::function<void(GameObject* car, const ColorPallets& colours)> paintCar;
    std::function<void(GameObject* projector, int sticker, bool side)> showSticker;
    std::function<void(GameObject* car, int style)> showRim;

    // ----- working values
    int carIndex = 0;
    int price = 0;
    int bonnetStickerIndex = 0, sideStickerIndex = 0, rimIndex = 0;
    int i = 0, s = 0, r = 0;  // last bonnet sticker, side sticker, rim chosen

    void Start() override;
    // Leaving the shop (a race, the main menu, the game closed) keeps what was chosen since
    // the last save: a paint, or a sticker or rim already owned, needs no purchase to count.
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void ChangeVehicle(int index);
    void SetPrices();
    void UpgradeSpeed();
    void UpgradeAccel();
    void UpgradeHandelling();
    bool UnlockCar(int id);
    void SetupLockedButtons(bool usable);
    void CheckForBuy();
    void BuyCar();
    void ChangeCarColor(int colorID);
    void ChangeBonnetSticker(int index);
    void CheckBonnetBuy();
    void BuyBonnetSticker();
    void ChangeSideSticker(int index);
    void CheckSidestickerBuy();
    void BuySideSticker();
    void ChangeCarRim(int index);
    void CheckRimsForBuy();
    void BuyRim();
    void ShowBonnet();
    void ShowSideSticker();
    void ShowRims();
    void IncrementInBalance();  // hides the sticker buy button

    // The car on show in the save record; null when the roster has no such entry.
    CarData* SelectedCar() const;
    // Leaving the garage page with a car for sale on show: the last car the player can drive
    // (car 0 at worst) is the chosen one again, the one a race then starts with.
    void ShowDriveableCar();
    // A car card's text: "Car3  $1500" while the car is for sale, "Car3" once bought or
    // won in the career.
    static std::string CardLabel(const CarData& car);
    void RefreshCards();
    void RefreshPriceTags();

private:
    void upgrade(Upgrade u);
    void refreshStats();
    void highlight(std::vector<Ref<Button>>& row, int index, bool keepLast = false);
    void showBuyButton(bool on);
    void setProjector(bool side, int sticker);
    void commitPurchase();
    void keepChoices();
    bool unsaved_ = false;   // a choice made since the file was last written
    int lastDriveable_ = 0;  // the last car shown that the player can drive
    void prepareStickerBuy(int price, std::function<void()> buy);
};

}  // namespace sp
