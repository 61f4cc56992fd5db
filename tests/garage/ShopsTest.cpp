// The smoke and tyre shops: free and bought items, a locked item that is only looked at
// (nothing saved, a tyre previewed on the car), buying at exactly the price and below it,
// badges after a purchase and on reopening, and the choice kept for the next drive.
#include <gtest/gtest.h>

#include <functional>

#include "GarageTestSupport.h"
#include "content/GarageScene.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "menus/CarInfo.h"
#include "menus/SmokeColorOne.h"
#include "menus/SmokeMenu.h"
#include "menus/TireMenu.h"
#include "menus/TireOne.h"
#include "menus/Toast.h"

using namespace sp;
using namespace sp::test;

namespace {

// Both prefixes end in a slash, so a test appends "Item" plus the catalogue index, or "UnlockBT",
// to get a full object path.
const std::string kTires = "GarageCanvas/CanvasTIRE/Card/";
const std::string kSmoke = "GarageCanvas/CanvasSMOKE/Card/";

struct Shops : GarageFixture {
    std::string toast() const { return Config::myToast ? Config::myToast->txt->text : ""; }
    std::string tyreOnCar(CamGarage* g, int wheel = 0) const {
        Transform* m = g->ShownCar()->wheels[size_t(wheel)].get();
        return m->childCount() ? m->GetChild(0)->gameObject()->name : "";
    }
    static Rect row(const std::string& path) { return Find(path)->GetComponent<RectTransform>()->screenRect(); }
};

TEST_F(Shops, ALockedColourIsNotSavedAndBuyingItAtThePriceSelectsIt) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    Click(kViews + "BtSmoke");
    Settle();
    SmokeMenu* shop = Find("GarageCanvas/CanvasSMOKE")->GetComponent<SmokeMenu>();
    ASSERT_NE(shop, nullptr);
    // Free colours: no badge, chosen and saved at once.
    Click(kSmoke + "Item1");
    EXPECT_FALSE(Shown(kSmoke + "Item1/Price"));
    EXPECT_FALSE(Shown(kSmoke + "UnlockBT"));
    // The list index matches the number in the item's name: entry 1 belongs to Item1.
    const GarageSmokeData& grey = GarageScene::SmokeColors()[1];
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.r, grey.r);
    // The default of -1 makes a key that was never written fail the comparison.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("smokecolor-b", -1), grey.b);
    EXPECT_TRUE(Shown(kSmoke + "Item1/Selected"));

    // Red costs 500: with 499 coins it is only looked at.
    SetBalance(499);
    Click(kSmoke + "Item2");
    EXPECT_TRUE(Shown(kSmoke + "Item2/Price"));
    ASSERT_TRUE(Shown(kSmoke + "UnlockBT"));
    // The card has one unlock button, which has to line up with the row of the picked item, to
    // within half a pixel.
    EXPECT_NEAR(row(kSmoke + "UnlockBT").center().y, row(kSmoke + "Item2").center().y, 0.5f);
    // Picking the locked red leaves both the colour in use and the stored one at grey.
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.r, grey.r);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("smokecolor-r", -1), grey.r);
    Click(kSmoke + "UnlockBT");
    EXPECT_EQ(toast(), "You have not enough Coins");
    EXPECT_EQ(Balance(), 499);
    EXPECT_EQ(PlayerPrefs::GetInt("iap-smokecolor2", 0), 0);
    // Leaving the shop keeps the saved colour.
    BackKey();
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.r, grey.r);

    // With exactly 500 it is bought, chosen and saved.
    Click(kViews + "BtSmoke");
    Settle();
    SetBalance(500);
    Click(kSmoke + "Item2");
    Click(kSmoke + "UnlockBT");
    EXPECT_EQ(toast(), "Smoke color unlocked !");
    EXPECT_EQ(Balance(), 0);
    // The new balance must reach the label and the stored "coins" value as well as the running
    // count.
    EXPECT_EQ(g->CoinsUI->text, "0");
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("iap-smokecolor2", 0), 1);
    // This reference is read again after the relaunch below, so it relies on the colour list
    // keeping its storage.
    const GarageSmokeData& red = GarageScene::SmokeColors()[2];
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.g, red.g);
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.a, 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("smokecolor-g", -1), red.g);
    EXPECT_FALSE(Shown(kSmoke + "Item2/Price"));
    EXPECT_FALSE(Shown(kSmoke + "UnlockBT"));
    // A second press of the (now hidden) unlock costs nothing.
    SetBalance(700);
    // The handler is called directly because the button is hidden. With 700 coins a second charge
    // of 500 would be affordable and leave 200, so an unchanged balance proves that nothing was
    // taken.
    shop->OnClickUnlockBT();
    EXPECT_EQ(Balance(), 700);

    // The next process starts with red and no badge on it.
    Launch();
    g = OpenGarage();
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.r, red.r);
    Click(kViews + "BtSmoke");
    Settle();
    EXPECT_FALSE(Shown(kSmoke + "Item2/Price"));
    // Buying Item2 must not unlock its neighbour.
    EXPECT_TRUE(Shown(kSmoke + "Item3/Price"));
    EXPECT_TRUE(Shown(kSmoke + "Item2/Selected"));
    EXPECT_FALSE(Shown(kSmoke + "Item1/Selected"));
}

TEST_F(Shops, ALockedTyreIsPreviewedOnTheCarAndBoughtTyresStay) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    Click(kViews + "BtTires");
    Settle();
    EXPECT_EQ(tyreOnCar(g), "Tire0");
    EXPECT_FALSE(Shown(kTires + "Item0/Price"));
    const int price = GarageScene::Tires()[3].price;
    // One coin short of the catalogue price, so the test follows the catalogue if the price
    // changes.
    SetBalance(price - 1);
    Click(kTires + "Item3");
    EXPECT_EQ(tyreOnCar(g), "Tire3");
    // The preview has to reach the other wheels too, not just wheel 0.
    EXPECT_EQ(tyreOnCar(g, 3), "Tire3");
    EXPECT_EQ(Config::TIRE, 0);
    // Reading back the default shows that the preview never wrote the "tire" key.
    EXPECT_EQ(PlayerPrefs::GetInt("tire", -1), -1);
    ASSERT_TRUE(Shown(kTires + "UnlockBT"));
    EXPECT_NEAR(row(kTires + "UnlockBT").center().y, row(kTires + "Item3").center().y, 0.5f);
    Click(kTires + "UnlockBT");
    EXPECT_EQ(toast(), "You have not enough Coins");
    EXPECT_EQ(Balance(), price - 1);
    // Leaving takes the preview off.
    BackKey();
    EXPECT_EQ(tyreOnCar(g), "Tire0");

    Click(kViews + "BtTires");
    Settle();
    SetBalance(price);
    Click(kTires + "Item3");
    Click(kTires + "UnlockBT");
    EXPECT_EQ(toast(), "Tire unlocked !");
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(Config::TIRE, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("tire", -1), 3);
    // Ownership has its own key, apart from "tire", which holds the current choice; that is why
    // Item0 can be picked later without losing Item3.
    EXPECT_EQ(PlayerPrefs::GetInt("iap-tire3", 0), 1);
    EXPECT_EQ(tyreOnCar(g), "Tire3");
    EXPECT_FALSE(Shown(kTires + "Item3/Price"));
    // Back to a free tyre and to the bought one: no price any more.
    Click(kTires + "Item0");
    EXPECT_EQ(Config::TIRE, 0);
    EXPECT_EQ(tyreOnCar(g), "Tire0");
    Click(kTires + "Item3");
    // An owned tyre is chosen by the click alone, without the unlock button.
    EXPECT_EQ(Config::TIRE, 3);
    EXPECT_FALSE(Shown(kTires + "UnlockBT"));
    EXPECT_EQ(Balance(), 0);

    // Every car of the garage wears it, in this process and the next.
    BackKey();
    g->NextCar();
    // Gives the car change a few frames before the wheels are read.
    Frames(10);
    EXPECT_EQ(tyreOnCar(g), "Tire3");
    Launch();
    g = OpenGarage();
    EXPECT_EQ(Config::TIRE, 3);
    EXPECT_EQ(tyreOnCar(g), "Tire3");
}

// A second unlock of the same tyre (a double tap, a press the dialog had no frame to hide)
// buys nothing: the tyre is already the player's.
TEST_F(Shops, TheTyreShopNeverChargesTwice) {
    OpenGarage();
    Click(kViews + "BtTires");
    Settle();
    const int price = GarageScene::Tires()[3].price;
    SetBalance(price * 2);
    Click(kTires + "Item3");
    TireMenu* shop = FindObjectOfType<TireMenu>();
    ASSERT_NE(shop, nullptr);
    shop->OnClickUnlockBT();
    shop->OnClickUnlockBT();
    EXPECT_EQ(Balance(), price);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), price);
    EXPECT_EQ(Config::TIRE, 3);
    Click(kTires + "Item3");
    shop->OnClickUnlockBT();
    EXPECT_EQ(Balance(), price);
}

TEST_F(Shops, FreeItemsNeverShowABadgeOrTheUnlockButton) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    // One row per shop, so the same checks run on both. The items are fetched through a function,
    // when the loop reaches that shop.
    struct Shop {
        const char* view;
        std::string card;
        std::function<std::vector<std::pair<int, int>>()> items;  // index, price
    };
    auto tires = [] {
        std::vector<std::pair<int, int>> v;
        for (int i = 0; i < int(GarageScene::Tires().size()); ++i)
            v.push_back({i, GarageScene::Tires()[size_t(i)].price});
        return v;
    };
    auto colours = [] {
        std::vector<std::pair<int, int>> v;
        for (int i = 0; i < int(GarageScene::SmokeColors().size()); ++i)
            v.push_back({i, GarageScene::SmokeColors()[size_t(i)].price});
        return v;
    };
    for (const Shop& s : {Shop{"BtTires", kTires, tires}, Shop{"BtSmoke", kSmoke, colours}}) {
        SCOPED_TRACE(s.view);
        Click(kViews + s.view);
        Settle();
        for (auto [i, price] : s.items()) {
            std::string item = s.card + "Item" + std::to_string(i);
            // Nothing is bought in this test, so the price alone decides whether a badge is
            // expected.
            EXPECT_EQ(Shown(item + "/Price"), price != 0) << item;
            // Only free items are clicked. Picking a priced one would bring up the unlock button
            // that the card's items share.
            if (price == 0) {
                Click(item);
                EXPECT_FALSE(Shown(s.card + "UnlockBT")) << item;
            } else {
                EXPECT_EQ(Find(item + "/Price/Value")->GetComponent<Text>()->text, std::to_string(price));
            }
        }
        // Returns to the garage view, where the button for the next shop is pressed.
        BackKey();
    }
}

TEST_F(Shops, BadClickIndexesAreIgnored) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    // No shop is opened in this test; the components are looked up and their click handlers called
    // directly.
    SmokeMenu* smoke = FindObjectOfType<SmokeMenu>(true);
    TireMenu* tire = FindObjectOfType<TireMenu>(true);
    ASSERT_TRUE(smoke && tire);
    // A known starting value, so the check at the end can tell that neither bad index changed the
    // tyre.
    Config::TIRE = 0;
    // Has to exist before the calls below to capture their messages.
    LogCapture log;
    // One index below the first entry and one far past the last. Both handlers get both values,
    // while the log is checked for one from each shop.
    for (int i : {-1, 99}) {
        smoke->OnClickColor(i);
        tire->OnClickTire(i);
    }
    EXPECT_TRUE(log.contains("no colour 99"));
    EXPECT_TRUE(log.contains("no tyre -1"));
    EXPECT_EQ(Config::TIRE, 0);
    EXPECT_EQ(smoke->SelectedColor, 0);
}

}  // namespace
