// The race menu as a player goes through it: a bought car's card without its price, the
// paint and stickers of a car for sale kept out of reach, a paint kept without a second
// purchase, the chosen level and tab shown, Race always starting what the page says and
// only once, the free race's tracks and types in words and a drift's target, the price in
// a question readable on its panel, the stickers and rims not owned priced, the more-games
// link, and every page at phone sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RaceRig.h"
#include "content/GameScenes.h"
#include "content/race/RaceTrack.h"
#include "core/StartUp.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "race/GameDataFile.h"
#include "race/GlobalCarData.h"
#include "race/LevelSelection.h"
#include "race/MainMenu.h"
#include "race/VehicleSelection.h"
#include "support/TextFit.h"

using namespace sp;
using namespace sp::test;

namespace {

const std::string kCanvas = "RaceMenuCanvas/";
const std::string kGarage = kCanvas + "GaragePage/";
const std::string kCustom = kGarage + "Custom/";
const std::string kCareer = kCanvas + "CareerPage/";
const std::string kFree = kCanvas + "FreeRacePage/";

struct RaceMenuPlay : GameTest {
    int width = 800, height = 480;
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.screenWidth = width;
        o.screenHeight = height;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        dataDir();
        boot();
    }
    void boot() {
        start();
        GameScenes::Register();
        StartUp::LoadPrefs();
    }
    void openMenu() {
        rt->LoadSceneNow("RaceMenu");
        frames(2);
    }
    static GameData& data() { return DataHandler::Instance()->data; }
    static GameData onDisk() { return GameDataFile::Load(DataHandler::FilePath()).data; }
    static GameObject* find(const std::string& path) { return GameObject::Find(path); }
    static bool shown(const std::string& path) {
        GameObject* g = find(path);
        return g && g->activeInHierarchy();
    }
    static std::string text(const std::string& path) {
        GameObject* g = find(path);
        Text* t = g ? g->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : "<none>";
    }
    static bool framed(const std::string& button) { return shown(button + "/Frame"); }
    void press(const std::string& path) {
        GameObject* g = find(path);
        ASSERT_NE(g, nullptr) << path;
        ASSERT_TRUE(g->activeInHierarchy()) << path;
        g->GetComponent<Button>()->Press();
        frames(1);
    }
    void setBalance(int coins) {
        data().balance = coins;
        PlayerPrefs::SetInt("coins", coins);
    }
    std::string scene() const { return rt->activeScene() ? rt->activeScene()->name : ""; }
};

TEST_F(RaceMenuPlay, ABoughtCarsCardLosesItsPriceAndItsPaintShopOpens) {
    openMenu();
    setBalance(2000);
    EXPECT_EQ(text(kGarage + "Cars/Car1"), "Car2  $500");
    press(kGarage + "Cars/Car1");
    // A car for sale: no paint, stickers or rims (their tabs went with the upgrades).
    EXPECT_FALSE(shown(kCustom + "PaintRow/Colour0"));
    EXPECT_FALSE(shown(kCustom + "BuyItem"));
    press(kGarage + "BuyCar");
    press(kCanvas + "ConfirmationPanel/Box/OK");
    ASSERT_TRUE(data().carData[1].bought);
    EXPECT_EQ(text(kGarage + "Cars/Car1"), "Car2") << "the price goes as the car is bought";
    EXPECT_EQ(text(kGarage + "Cars/Car2"), "Car3  $1500");
    EXPECT_TRUE(shown(kCustom + "PaintRow/Colour0"));
    // A car a won chapter unlocked is driven without buying it: no price on its card.
    data().carData[2].unlocked = true;
    openMenu();
    EXPECT_EQ(text(kGarage + "Cars/Car2"), "Car3");
    press(kGarage + "Cars/Car2");
    EXPECT_FALSE(shown(kGarage + "BuyCar"));
}

TEST_F(RaceMenuPlay, ACarForSaleIsLookedAtNotRaced) {
    struct Way {
        const char* tab;
        const char* start;
    };
    for (Way w : {Way{"CareerTab", "CareerPage/StartCareer"}, Way{"FreeRaceTab", "FreeRacePage/StartFree"}}) {
        SCOPED_TRACE(w.tab);
        openMenu();
        setBalance(1000);
        press(kGarage + "Cars/Car1");  // bought: the car to race
        press(kGarage + "BuyCar");
        press(kCanvas + "ConfirmationPanel/Box/OK");
        press(kGarage + "Cars/Car9");  // "Car10", $25000, only looked at
        ASSERT_FALSE(data().carData[9].unlocked);
        press(kCanvas + w.tab);
        press(kCanvas + w.start);
        seconds(5.5f);
        ASSERT_NE(GameManager::InstanceIfAny(), nullptr) << scene();
        EXPECT_EQ(DataHandler::Instance()->selectedCarIndex, 1);
        VehicleMovement* mv = GameManager::InstanceIfAny()->playerCar->GetComponent<VehicleMovement>();
        EXPECT_FLOAT_EQ(mv->terminalVelocity, data().carData[1].carSpeed);
        // Back in the garage, the car raced is the one on show.
        openMenu();
        EXPECT_EQ(DataHandler::Instance()->selectedCarIndex, 1);
        EXPECT_TRUE(shown("ShowRoom/ShowCase1"));
        data().carData[1].bought = data().carData[1].unlocked = false;  // for the next way
        DataHandler::Instance()->data.selectedCar = 0;
        DataHandler::Instance()->Save();
    }
}

TEST_F(RaceMenuPlay, TheBackKeyClosesAPanelBeforeItLeaves) {
    openMenu();
    auto back = [this] {
        Input::InjectKey(KeyCode::Escape, true);
        frames(1);
        Input::InjectKey(KeyCode::Escape, false);
        frames(1);
    };
    setBalance(100);
    press(kGarage + "Cars/Car1");
    press(kGarage + "BuyCar");
    ASSERT_TRUE(shown(kCanvas + "InsufficientPanel"));
    back();
    EXPECT_FALSE(shown(kCanvas + "InsufficientPanel"));
    RuntimeData::Instance()->rewardQueue.push_back({"CarReward", "New Car Unlocked"});
    FindObjectOfType<MainMenu>(true)->ShowNextReward();
    ASSERT_TRUE(shown(kCanvas + "RewardPanel"));
    back();
    EXPECT_FALSE(shown(kCanvas + "RewardPanel"));
    EXPECT_EQ(scene(), "RaceMenu");
    back();
    EXPECT_EQ(scene(), "CarMenu");
}

TEST_F(RaceMenuPlay, WhatIsChosenIsShownChosen) {
    openMenu();
    // The open row's tab is lit, the others are not.
    auto lit = [](const std::string& tab) {
        return find(kCustom + tab)->GetComponent<Image>()->color == Color(0.17f, 0.30f, 0.55f, 1);
    };
    EXPECT_TRUE(lit("PaintTab"));
    press(kCustom + "BonnetTab");
    EXPECT_TRUE(lit("BonnetTab"));
    EXPECT_FALSE(lit("PaintTab"));
    // "None" is framed while the car has no sticker, and only then.
    press(kCustom + "BonnetRow/BonnetNone");
    EXPECT_TRUE(framed(kCustom + "BonnetRow/BonnetNone"));
    press(kCustom + "BonnetRow/Bonnet2");
    EXPECT_FALSE(framed(kCustom + "BonnetRow/BonnetNone"));
    EXPECT_TRUE(framed(kCustom + "BonnetRow/Bonnet2"));
    // A sticker's button shows the sticker itself.
    Image* pic = find(kCustom + "BonnetRow/Bonnet2/Picture")->GetComponent<Image>();
    ASSERT_NE(pic->sprite, nullptr);
    EXPECT_EQ(pic->sprite->texture.get(), static_cast<Texture*>(GlobalCarData::Instance()->bonnetStickers[2].get()));

    // The chosen car's card is lit, the last one of the row too.
    auto carLit = [](int k) {
        return find(kGarage + "Cars/Car" + std::to_string(k))->GetComponent<Image>()->color ==
               FindObjectOfType<VehicleSelection>(true)->SelectedBtnColor;
    };
    for (int k : {9, 4}) {
        press(kGarage + "Cars/Car" + std::to_string(k));
        for (int q = 0; q < 10; ++q) EXPECT_EQ(carLit(q), q == k) << k << " " << q;
    }

    // The chosen level is framed.
    press(kCanvas + "CareerTab");
    press(kCareer + "Chapters/Chapter1/Level2");
    EXPECT_TRUE(framed(kCareer + "Chapters/Chapter1/Level2"));
    EXPECT_FALSE(framed(kCareer + "Chapters/Chapter1/Level0"));
}

TEST_F(RaceMenuPlay, APaintOrAStickerOwnedIsKeptWithoutAnotherPurchase) {
    struct Way {
        const char* name;
        std::function<void(RaceMenuPlay&)> leave;
    };
    const Way ways[] = {
        {"Back to the main menu", [](RaceMenuPlay& t) { t.press(kCanvas + "Back"); }},
        {"into a race",
         [](RaceMenuPlay& t) {
             t.press(kCanvas + "CareerTab");
             t.press(kCareer + "StartCareer");
             t.seconds(5.5f);
         }},
        {"the game sent to the background",
         [](RaceMenuPlay&) { FindObjectOfType<VehicleSelection>(true)->OnApplicationPause(true); }},
    };
    int colour = 1;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        openMenu();
        data().bonnetStickers[4] = 1;  // bought before
        press(kCustom + "PaintRow/Colour" + std::to_string(colour));
        press(kCustom + "BonnetTab");
        press(kCustom + "BonnetRow/Bonnet4");
        w.leave(*this);
        relaunch();
        boot();
        EXPECT_EQ(data().carData[0].color, colour);
        EXPECT_EQ(data().carData[0].bonnetSticker, 4);
        EXPECT_EQ(onDisk().carData[0].color, colour);
        ++colour;
    }
}

TEST_F(RaceMenuPlay, RaceStartsWhatThePageShowsAndOnlyOnce) {
    auto rd = RuntimeData::Instance();
    // Back from a free race: the career page shows a level chosen, and Race starts it.
    DataHandler::GetOrCreate()->selectedLevelIndex = int(rd->levels.size()) - 1;
    openMenu();
    press(kCanvas + "CareerTab");
    EXPECT_EQ(text(kCareer + "LevelName"), rd->levels[0].levelNames);
    EXPECT_TRUE(framed(kCareer + "Chapters/Chapter1/Level0"));
    press(kCareer + "Chapters/Chapter1/Level1");
    press(kCareer + "StartCareer");
    // The wait before the loading panel: Race says so and takes no second press, here or
    // on the free race's page.
    Button* race = find(kCareer + "StartCareer")->GetComponent<Button>();
    EXPECT_FALSE(race->IsInteractable());
    EXPECT_EQ(text(kCareer + "StartCareer"), "Starting...");
    EXPECT_FALSE(FindObjectOfType<LevelSelection>(true)->StartLevel());
    FreeMode* fm = FindObjectOfType<FreeMode>(true);
    fm->LeftTracks();  // another track than the career level's
    EXPECT_FALSE(fm->StartLevel());
    // Nor do the mode buttons: the free race's tab would make the career race a free one.
    for (const char* tab : {"GarageTab", "CareerTab", "FreeRaceTab"})
        EXPECT_FALSE(find(kCanvas + tab)->GetComponent<Button>()->IsInteractable()) << tab;
    seconds(5.5f);
    EXPECT_EQ(scene(), rd->levels[1].sceneName);
    EXPECT_EQ(DataHandler::Instance()->selectedLevelIndex, 1);
    EXPECT_FALSE(DataHandler::Instance()->FreeMode());
}

TEST_F(RaceMenuPlay, TheFreeRaceSpeaksOfTracksAndRaceTypesInWords) {
    openMenu();
    press(kCanvas + "FreeRaceTab");
    const std::string row = kFree + "FreeRace/";
    const auto& tracks = RaceTrack::All();
    for (size_t k = 0; k < tracks.size(); ++k) {
        EXPECT_EQ(text(row + "Track/Value"), tracks[k].title);
        press(row + "Track/Right");
    }
    for (const char* type : {"Circuit race", "Knockout", "Time trial", "Drift"}) {
        EXPECT_EQ(text(row + "Type/Value"), type);
        EXPECT_EQ(shown(row + "Laps"), std::string(type) != "Drift");
        EXPECT_EQ(shown(row + "DriftTarget"), std::string(type) == "Drift");
        press(row + "Type/Right");
    }
}

// A drift is not raced in laps, but the laps count sets its target and time: in the laps
// row's place it shows them, its arrows step them, and the race gets what it showed.
TEST_F(RaceMenuPlay, ADriftShowsTheTargetTheLapsSet) {
    openMenu();
    press(kCanvas + "FreeRaceTab");
    const std::string row = kFree + "FreeRace/";
    press(row + "Laps/Right");  // 2 laps in a circuit race
    press(row + "Type/Left");   // round to the drift
    ASSERT_EQ(text(row + "Type/Value"), "Drift");
    EXPECT_FALSE(shown(row + "Laps"));
    ASSERT_TRUE(shown(row + "DriftTarget"));
    EXPECT_EQ(text(row + "DriftTarget/Value"), "Target 1000 in 160 s") << "the laps chosen before carry over";
    press(row + "DriftTarget/Left");
    press(row + "DriftTarget/Left");
    EXPECT_EQ(text(row + "DriftTarget/Value"), "Target 2000 in 280 s") << "left from 1 wraps to 4";
    press(row + "DriftTarget/Left");
    press(row + "Type/Right");  // back to the circuit race: the same count in laps
    EXPECT_EQ(text(row + "Laps/Value"), "Laps 3");
    press(row + "Type/Left");
    EXPECT_EQ(text(row + "DriftTarget/Value"), "Target 1500 in 220 s");
    press(kFree + "StartFree");
    const LevelData& l = RuntimeData::Instance()->levels.back();
    EXPECT_EQ(l.driftAmount, 1500);
    EXPECT_FLOAT_EQ(l.levelTime, 220.0f);
}

// WCAG's contrast ratio of two colours (their alpha ignored).
float menuContrast(Color a, Color b) {
    auto lum = [](Color c) {
        auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    const float la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The price in the shop's questions (a car's, a sticker's, a rim's) stands out from the
// panel's box enough to be read, whatever the menu shows through the box's shade.
TEST_F(RaceMenuPlay, ThePriceInAQuestionIsReadableOnItsPanel) {
    setBalance(100000);
    struct Question {
        std::vector<std::string> presses;
        const char* price;
    };
    const Question questions[] = {
        {{kCustom + "BonnetTab", kCustom + "BonnetRow/Bonnet3", kCustom + "BuyItem"}, "$500"},
        {{kCustom + "RimsTab", kCustom + "RimsRow/Rim4", kCustom + "BuyItem"}, "$500"},
        {{kGarage + "Cars/Car2", kGarage + "BuyCar"}, "$1500"},  // last: a car for sale has no stickers
    };
    for (const Question& q : questions) {
        SCOPED_TRACE(q.presses.back());
        openMenu();
        for (const std::string& p : q.presses) press(p);
        ASSERT_TRUE(shown(kCanvas + "ConfirmationPanel"));
        // The lightest the box can look: over its shade over a white menu.
        const Image* box = find(kCanvas + "ConfirmationPanel/Box")->GetComponent<Image>();
        const Image* shade = find(kCanvas + "ConfirmationPanel")->GetComponent<Image>();
        const float through = (1 - box->color.a) * (1 - shade->color.a);
        const Color lightest(box->color.r * box->color.a + through, box->color.g * box->color.a + through,
                             box->color.b * box->color.a + through, 1);
        EXPECT_LT(menuContrast(Color::blue(), lightest), 4.5f) << "a plain blue would not do";
        const std::string shownText = find(kCanvas + "ConfirmationPanel/Box/Text")->GetComponent<Text>()->text;
        bool seen = false;
        for (const RichTextSpan& span : RichText::Parse(shownText)) {
            if (span.text.find(q.price) == std::string::npos) continue;
            seen = true;
            ASSERT_TRUE(span.hasColor) << shownText;
            EXPECT_GE(menuContrast(span.color, lightest), 4.5f) << shownText;
        }
        EXPECT_TRUE(seen) << shownText;
        // The question itself is the shop's, as it asks it.
        EXPECT_NE(FindObjectOfType<MainMenu>(true)->confirmationString.find("<color=blue>"), std::string::npos);
    }
}

// A sticker or rim style not owned wears its price, as a car card does; one owned does not,
// so the player tells a free change from a purchase before the tap, and after a restart.
TEST_F(RaceMenuPlay, StickersAndRimsNotOwnedShowTheirPrice) {
    auto priced = [](const std::string& button) { return shown(kCustom + button + "/Price"); };
    openMenu();
    setBalance(999);
    press(kCustom + "RimsTab");
    EXPECT_FALSE(priced("RimsRow/Rim0")) << "the first rim comes with the car";
    EXPECT_TRUE(priced("RimsRow/Rim4"));
    EXPECT_EQ(text(kCustom + "RimsRow/Rim4/Price"), "$500");
    press(kCustom + "SideTab");
    EXPECT_FALSE(priced("SideRow/SideNone"));
    EXPECT_TRUE(priced("SideRow/Side1"));
    press(kCustom + "BonnetTab");
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(priced("BonnetRow/Bonnet" + std::to_string(k))) << k;
    press(kCustom + "BonnetRow/Bonnet3");
    press(kCustom + "BuyItem");
    press(kCanvas + "ConfirmationPanel/Box/OK");
    ASSERT_EQ(data().bonnetStickers[3], 1);
    EXPECT_FALSE(priced("BonnetRow/Bonnet3")) << "the tag goes as the sticker is bought";
    EXPECT_TRUE(priced("BonnetRow/Bonnet2"));
    relaunch();
    boot();
    openMenu();
    press(kCustom + "BonnetTab");
    EXPECT_FALSE(priced("BonnetRow/Bonnet3"));
    EXPECT_TRUE(priced("BonnetRow/Bonnet2"));
}

TEST_F(RaceMenuPlay, MoreGamesIsOfferedOnlyWithTheMakersPage) {
    struct Case {
        const char* host;
        const char* developer;
        bool storeLinks, moreGames;
        const char* opened;
    };
    const Case cases[] = {
        {"", "", false, false, nullptr},  // the default: nothing configured
        {"", "Velvet Games", false, false, nullptr},
        {"store.example.org", "", true, false, nullptr},
        {"store.example.org", "Velvet Games & Co", true, true,
         "https://store.example.org/store/apps/developer?id=Velvet%20Games%20%26%20Co"},
        {"evil.example.org/x?id=", "Velvet", false, false, nullptr},  // not a host name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " | " + c.developer);
        PlayerPrefs::SetString(MainMenu::kStoreHostKey, c.host);
        PlayerPrefs::SetString(MainMenu::kDeveloperKey, c.developer);
        openMenu();
        EXPECT_EQ(shown(kCanvas + "Share"), c.storeLinks);
        EXPECT_EQ(shown(kCanvas + "Rate"), c.storeLinks);
        EXPECT_EQ(shown(kCanvas + "MoreGames"), c.moreGames);
        if (!c.moreGames) continue;
        const size_t before = Application::openedUrls().size();
        press(kCanvas + "MoreGames");
        ASSERT_EQ(Application::openedUrls().size(), before + 1);
        EXPECT_EQ(Application::openedUrls().back(), c.opened);
        // Beside Share and Rate, clear of them.
        for (const char* other : {"Share", "Rate"})
            EXPECT_FALSE(find(kCanvas + "MoreGames")
                             ->GetComponent<RectTransform>()
                             ->screenRect()
                             .Overlaps(find(kCanvas + other)->GetComponent<RectTransform>()->screenRect()))
                << other;
    }
}

// Every page at phone sizes (and a desktop one): texts fit their boxes and stay on the
// screen, and the page's blocks do not run into each other or into the top and bottom bars.
TEST_F(RaceMenuPlay, EveryPageFitsPhoneScreens) {
    struct Size {
        int w, h;
    };
    const std::vector<std::string> bars = {"Title", "Level",    "PlayerTitle", "Coins",     "CoinsSign",
                                           "Gems",  "GemsSign", "GarageTab",   "CareerTab", "FreeRaceTab",
                                           "Back",  "Share",    "Rate",        "MoreGames"};
    struct Page {
        const char* tab;
        std::function<void(RaceMenuPlay&)> show;
        std::vector<std::string> blocks;  // under the canvas
    };
    const std::vector<std::string> garage = {"GaragePage/Cars", "GaragePage/Stats", "GaragePage/BuyCar",
                                             "GaragePage/Custom"};
    const std::vector<std::string> career = {"CareerPage/Chapters",     "CareerPage/PrevChapter",
                                             "CareerPage/NextChapter",  "CareerPage/LevelName",
                                             "CareerPage/LevelDetails", "CareerPage/StartCareer"};
    const Page pages[] = {
        {"GarageTab", [](RaceMenuPlay&) {}, garage},
        {"GarageTab",
         [](RaceMenuPlay& t) {
             t.press(kCustom + "BonnetTab");
             t.press(kCustom + "BonnetRow/Bonnet5");
         },
         garage},
        {"GarageTab", [](RaceMenuPlay& t) { t.press(kCustom + "SideTab"); }, garage},
        {"GarageTab",
         [](RaceMenuPlay& t) {
             t.press(kCustom + "RimsTab");
             t.press(kCustom + "RimsRow/Rim8");
         },
         garage},
        {"GarageTab", [](RaceMenuPlay& t) { t.press(kGarage + "Cars/Car9"); }, garage},  // for sale
        {"CareerTab", [](RaceMenuPlay&) {}, career},
        {"CareerTab", [](RaceMenuPlay& t) { t.press(kCareer + "NextChapter"); }, career},  // locked
        {"FreeRaceTab", [](RaceMenuPlay&) {}, {"FreeRacePage/FreeRace", "FreeRacePage/StartFree"}},
        {"FreeRaceTab",  // a drift of four laps: its longest target line
         [](RaceMenuPlay& t) {
             t.press(kFree + "FreeRace/Laps/Left");
             t.press(kFree + "FreeRace/Type/Left");
         },
         {"FreeRacePage/FreeRace", "FreeRacePage/StartFree"}},
    };
    for (Size sz : {Size{800, 480}, Size{1280, 720}, Size{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
        width = sz.w;
        height = sz.h;
        relaunch();
        boot();
        PlayerPrefs::SetString(MainMenu::kStoreHostKey, "store.example.org");
        PlayerPrefs::SetString(MainMenu::kDeveloperKey, "Velvet Games");
        setBalance(1999999999);
        int n = 0;
        for (const Page& p : pages) {
            SCOPED_TRACE(std::string(p.tab) + " " + std::to_string(n++));
            openMenu();
            press(kCanvas + p.tab);
            p.show(*this);
            frames(1);
            ExpectTextsFit(sz.w, sz.h);
            std::vector<std::string> all = bars;
            all.insert(all.end(), p.blocks.begin(), p.blocks.end());
            std::vector<std::pair<std::string, Rect>> rects;
            for (const std::string& b : all)  // (hidden ones are not found)
                if (shown(kCanvas + b))
                    rects.emplace_back(b, find(kCanvas + b)->GetComponent<RectTransform>()->screenRect());
            EXPECT_GE(rects.size(), all.size() - 2) << "BuyCar and one of the bars may be hidden, no more";
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(rects[i].second.Overlaps(rects[j].second))
                        << rects[i].first << " runs into " << rects[j].first;
        }
        // The panels over the menu, with their longest texts.
        openMenu();
        MainMenu* m = FindObjectOfType<MainMenu>(true);
        press(kGarage + "Cars/Car9");  // $25000
        press(kGarage + "BuyCar");
        ASSERT_TRUE(shown(kCanvas + "ConfirmationPanel"));
        frames(1);
        ExpectTextsFit(sz.w, sz.h);
        m->ClosePanels();
        m->OpenInsufficient();
        frames(1);
        ExpectTextsFit(sz.w, sz.h);
        m->ClosePanels();
        RuntimeData::Instance()->rewardQueue.push_back({"ChapterReward", "New Chapter Unlocked"});
        m->ShowNextReward();
        frames(1);
        ExpectTextsFit(sz.w, sz.h);
        m->CloseReward();
        m->loading->SetActive(true);
        frames(1);
        ExpectTextsFit(sz.w, sz.h);
        // The locked chapter's badge leaves the cards' lines readable.
        openMenu();
        press(kCanvas + "CareerTab");
        press(kCareer + "NextChapter");
        ASSERT_TRUE(shown(kCareer + "Chapters/Lock/Badge"));
        Rect badge = find(kCareer + "Chapters/Lock/Badge")->GetComponent<RectTransform>()->screenRect();
        for (int level = 3; level < 6; ++level)
            for (const char* line : {"Text", "Track", "Info"}) {
                GameObject* g = find(kCareer + "Chapters/Chapter2/Level" + std::to_string(level) + "/" + line);
                ASSERT_NE(g, nullptr) << line;
                EXPECT_FALSE(g->GetComponent<RectTransform>()->screenRect().Overlaps(badge)) << level << " " << line;
            }
    }
}

}  // namespace
