// The race menu's shop, chapters and free race on the game's own menu scene: purchases
// with exactly the price and one coin short, the upgrade ladders and their end, stickers
// and rims (above 500 only, the rim charged what it shows), the coin wallet shared with
// the open world across restarts, chapters locked and opened by progress, the free race's
// level, the player's level from XP, and the save read back.
#include <gtest/gtest.h>

#include "RaceRig.h"
#include "ads/SharingService.h"
#include "content/GameScenes.h"
#include "core/StartUp.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "race/GameDataFile.h"
#include "race/LevelSelection.h"
#include "race/MainMenu.h"
#include "race/VehicleSelection.h"
#include "vehicle/DriftManager.h"

using namespace sp;
using namespace sp::test;

namespace {

// Plays the menu scene through its own buttons: a test presses a path, lets a frame run, then
// compares the DataHandler's data in memory, the save file read back from disk and the "coins"
// preference. SetUp() and restart() both end in boot(), because the scenes and preferences must be
// loaded again in every new run of the game. openMenu() has to come before any press or shop
// lookup. The helpers fetch their objects at each call and cache nothing, so they go on working
// after a restart or a scene change.
struct RaceShop : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        // The data folder is made before the runtime starts. Without one the race save stays in
        // memory, so onDisk() would have no file to read and restart() nothing to carry over.
        dataDir();
        start();
        boot();
    }
    // The game starting: the scenes, the race save and the open world's preferences.
    void boot() {
        GameScenes::Register();
        StartUp::LoadPrefs();
    }
    void restart() {
        relaunch();
        boot();
    }
    void openMenu() {
        rt->LoadSceneNow("RaceMenu");
        frames(2);
        // A failed ASSERT inside a helper returns from the helper only; the test body goes on with
        // its next statement.
        ASSERT_NE(shop(), nullptr);
    }
    static DataHandler* dh() { return DataHandler::Instance(); }
    static GameData& data() { return DataHandler::Instance()->data; }
    static VehicleSelection* shop() { return FindObjectOfType<VehicleSelection>(true); }
    static MainMenu* menu() { return FindObjectOfType<MainMenu>(true); }
    // Reads the file afresh and goes round the DataHandler, so it shows what was saved and not
    // what is merely pending in memory.
    static GameData onDisk() { return GameDataFile::Load(DataHandler::FilePath()).data; }
    // Null means that no object was found or that the object has no Button. Find does not return
    // an object on a hidden page, so a button there gives null too.
    Button* button(const std::string& path) const {
        GameObject* g = GameObject::Find(path);
        return g ? g->GetComponent<Button>() : nullptr;
    }
    // Calls the button's own Press(), with no pointer or hit test. A button on a hidden page fails
    // the assertion, so the tab that holds it has to be opened first; one that is not interactable
    // is found, but the press has no effect.
    void press(const std::string& path) {
        Button* b = button(path);
        ASSERT_NE(b, nullptr) << path;
        b->Press();
        frames(1);
    }
    // A path that finds no object counts as not shown, so false alone does not tell a hidden panel
    // from a missing one. Where it matters, the same path is also expected to be shown elsewhere.
    static bool shown(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        return g && g->activeInHierarchy();
    }
    // The wallet lives in two places, so both are set together; setting only one would leave the
    // race save and the open world disagreeing about the coins. Nothing is written to disk here,
    // the next purchase does that.
    void setBalance(int coins) {
        data().balance = coins;
        PlayerPrefs::SetInt("coins", coins);
    }
    std::string scene() const { return rt->activeScene() ? rt->activeScene()->name : ""; }
};

TEST_F(RaceShop, BuyingACarWithExactlyThePriceAndOneCoinShort) {
    struct Case {
        int balance;
        bool bought;
    };
    // The order matters, since both rounds share one save: the refused round must leave the car
    // unbought for the second. 1499 is one coin short of 1500, and 1500 - 1500 leaves exactly 0.
    for (Case c : {Case{1499, false}, Case{1500, true}}) {
        SCOPED_TRACE(c.balance);
        openMenu();
        setBalance(c.balance);
        press("RaceMenuCanvas/GaragePage/Cars/Car2");  // "Car3", 1500
        EXPECT_EQ(shop()->price, 1500);
        EXPECT_TRUE(shown("RaceMenuCanvas/GaragePage/BuyCar"));
        EXPECT_FALSE(shown("RaceMenuCanvas/GaragePage/Stats/UpgradeSpeed")) << "a locked car cannot be tuned";
        press("RaceMenuCanvas/GaragePage/BuyCar");
        if (!c.bought) {
            EXPECT_TRUE(shown("RaceMenuCanvas/InsufficientPanel"));
            EXPECT_FALSE(shown("RaceMenuCanvas/ConfirmationPanel"));
            EXPECT_FALSE(data().carData[2].bought);
            EXPECT_EQ(data().balance, 1499);
            // The panel is left open on purpose; openMenu() loads the scene again for the next
            // round.
            continue;
        }
        ASSERT_TRUE(shown("RaceMenuCanvas/ConfirmationPanel"));
        // Looks for the price inside the text, so the wording around it is free to change.
        EXPECT_NE(menu()->confirmationText->text.find("$1500"), std::string::npos) << menu()->confirmationText->text;
        press("RaceMenuCanvas/ConfirmationPanel/Box/OK");
        EXPECT_TRUE(data().carData[2].bought);
        EXPECT_TRUE(data().carData[2].unlocked);
        EXPECT_EQ(data().balance, 0);
        EXPECT_FALSE(shown("RaceMenuCanvas/GaragePage/BuyCar"));
        EXPECT_TRUE(shown("RaceMenuCanvas/GaragePage/Stats/UpgradeSpeed"));
        // Written at once: the purchase and its price are both on disk.
        EXPECT_TRUE(onDisk().carData[2].bought);
        EXPECT_EQ(onDisk().balance, 0);
        // The default of -1 tells a missing preference from a wallet that really holds 0.
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 0);
        // A second OK does not charge again.
        menu()->okBtn->Press();
        // The OK button is pressed through the menu's pointer, because press() would fail on a
        // button whose panel has closed. The wallet is already at 0, so a second charge of 1500
        // would take it below zero.
        EXPECT_EQ(data().balance, 0);
    }
}

// The three ladders run one after the other on car 0 with one wallet, so every balance check also
// covers the purchases before it. The last part then winds one counter back to try a price the
// wallet cannot meet.
TEST_F(RaceShop, EachUpgradeClimbsItsPriceLadderAndStopsAfterThree) {
    struct Ladder {
        const char* button;
        VehicleSelection::Upgrade u;
        int prices[3];
        float step;
    };
    const Ladder ladders[] = {
        {"UpgradeSpeed", VehicleSelection::Upgrade::Speed, {405, 642, 811}, 20},
        {"UpgradeAccel", VehicleSelection::Upgrade::Accel, {474, 752, 948}, 2},
        {"UpgradeHandling", VehicleSelection::Upgrade::Handling, {534, 847, 1069}, 0.2f},
    };
    openMenu();
    // Enough for all nine upgrades: 1858 for speed, 2174 for acceleration and 2450 for handling
    // make 6482, which leaves 3518.
    const int start = 10000;
    setBalance(start);
    int spent = 0;
    // Reads the save record at each call, so it returns the value after the latest upgrade.
    auto stat = [](VehicleSelection::Upgrade u) {
        const CarData& c = DataHandler::Instance()->data.carData[0];
        return u == VehicleSelection::Upgrade::Speed   ? c.carSpeed
               : u == VehicleSelection::Upgrade::Accel ? c.carAccel
                                                       : c.handelling;
    };
    for (const Ladder& l : ladders) {
        SCOPED_TRACE(l.button);
        const std::string path = std::string("RaceMenuCanvas/GaragePage/Stats/") + l.button;
        // Taken once before the ladder begins, so the expected value after upgrade n is before + n
        // steps: speed gains 20, then 40, then 60.
        const float before = stat(l.u);
        // n counts from 1, like the upgrade counter in the save, hence prices[n - 1].
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(VehicleSelection::UpgradePrice(l.u, n), l.prices[n - 1]);
            Text* t = button(path)->GetComponentInChildren<Text>();
            // The closing "<" begins the markup that follows the price in the label. It pins the
            // end of the number, so "$405<" does not match a label showing $4050.
            const std::string want = std::string("$") + std::to_string(l.prices[n - 1]) + "<";
            EXPECT_NE(t->text.find(want), std::string::npos) << t->text;
            press(path);
            spent += l.prices[n - 1];
            EXPECT_EQ(data().balance, start - spent);
            // Compared with a tolerance, as repeated adding of 0.2f does not land exactly on the
            // product.
            EXPECT_NEAR(stat(l.u), before + l.step * float(n), 1e-4f);
        }
        EXPECT_EQ(button(path)->GetComponentInChildren<Text>()->text, "") << "no price past the last upgrade";
        // The button says the upgrade is done and takes no press.
        EXPECT_FALSE(button(path)->IsInteractable());
        EXPECT_TRUE(shown(path + "/Done"));
        press(path);
        EXPECT_EQ(data().balance, start - spent) << "a fourth tap does nothing";
        EXPECT_NEAR(stat(l.u), before + 3 * l.step, 1e-4f);
    }
    // The counter starts at 1 and goes up by one with each purchase, so 4 means that all three
    // upgrades are bought.
    EXPECT_EQ(data().carData[0].SpeedUpgradeCount, 4);
    EXPECT_EQ(onDisk().carData[0].HandllingUpgradeCount, 4) << "each upgrade is saved as it is bought";
    EXPECT_EQ(onDisk().balance, start - spent);

    // Short of the price: the insufficient-balance panel, nothing changes.
    data().carData[0].SpeedUpgradeCount = 1;
    // The counter was changed behind the shop's back. The buttons have to be refreshed, or the
    // speed button would still be marked done and ignore the press below.
    shop()->SetPrices();
    frames(1);
    EXPECT_FALSE(shown("RaceMenuCanvas/GaragePage/Stats/UpgradeSpeed/Done"));
    // One coin less than 405, the first price of the speed ladder.
    setBalance(404);
    press("RaceMenuCanvas/GaragePage/Stats/UpgradeSpeed");
    EXPECT_TRUE(shown("RaceMenuCanvas/InsufficientPanel"));
    EXPECT_EQ(data().balance, 404);
    EXPECT_EQ(data().carData[0].SpeedUpgradeCount, 1);
}

// The first part tries a balance of exactly 500, which is refused; the loop then buys one item of
// each kind from 999.
TEST_F(RaceShop, StickersAndRimsAreBoughtAboveFiveHundredAndTheRimCostsWhatItShows) {
    openMenu();
    // A sticker not owned is previewed and kept on the car even when it is not bought.
    setBalance(500);
    press("RaceMenuCanvas/GaragePage/Custom/BonnetTab");
    press("RaceMenuCanvas/GaragePage/Custom/BonnetRow/Bonnet3");
    EXPECT_EQ(data().carData[0].bonnetSticker, 3);
    EXPECT_TRUE(shown("ShowRoom/ShowCase0/Ship Body/BonnetSticker"));
    press("RaceMenuCanvas/GaragePage/Custom/BuyItem");
    EXPECT_TRUE(shown("RaceMenuCanvas/InsufficientPanel")) << "exactly 500 is not enough";
    // What the car wears and what the player owns are separate fields: bonnetSticker is already 3
    // while the owned flag at index 3 is still 0.
    EXPECT_EQ(data().bonnetStickers[3], 0);
    press("RaceMenuCanvas/InsufficientPanel/Box/OK");
    EXPECT_FALSE(shown("RaceMenuCanvas/InsufficientPanel"));

    struct Item {
        const char* tab;
        const char* button;
        // A pointer to member, so that one row of the table can check the same list both in memory
        // and in the file read back.
        std::vector<int32_t> GameData::*owned;
        int index;
    };
    for (Item it : {Item{"BonnetTab", "BonnetRow/Bonnet3", &GameData::bonnetStickers, 3},
                    Item{"SideTab", "SideRow/Side1", &GameData::sideStickers, 1},
                    Item{"RimsTab", "RimsRow/Rim4", &GameData::rims, 4}}) {
        SCOPED_TRACE(it.button);
        setBalance(999);  // 501..999 once went below zero on a rim
        press(std::string("RaceMenuCanvas/GaragePage/Custom/") + it.tab);
        press(std::string("RaceMenuCanvas/GaragePage/Custom/") + it.button);
        ASSERT_TRUE(shown("RaceMenuCanvas/GaragePage/Custom/BuyItem"));
        press("RaceMenuCanvas/GaragePage/Custom/BuyItem");
        ASSERT_TRUE(shown("RaceMenuCanvas/ConfirmationPanel"));
        EXPECT_NE(menu()->confirmationText->text.find("$500"), std::string::npos);
        press("RaceMenuCanvas/ConfirmationPanel/Box/OK");
        // The wallet is set again in each round, so all three items end at 999 - 500 = 499. A rim
        // charged at more than the $500 it shows would fail here.
        EXPECT_EQ(data().balance, 499);
        EXPECT_EQ((data().*it.owned)[size_t(it.index)], 1);
        EXPECT_EQ((onDisk().*it.owned)[size_t(it.index)], 1);
        EXPECT_FALSE(shown("RaceMenuCanvas/GaragePage/Custom/BuyItem"));
    }
    EXPECT_EQ(data().carData[0].wheelRim, 4);
    // The chosen rim is also kept as a preference; the default of -9 cannot be mistaken for a rim
    // index.
    EXPECT_EQ(PlayerPrefs::GetInt("rims", -9), 4);
    // Paint is free.
    press("RaceMenuCanvas/GaragePage/Custom/PaintTab");
    press("RaceMenuCanvas/GaragePage/Custom/PaintRow/Colour3");
    EXPECT_EQ(data().carData[0].color, 3);
    // Still the 499 left by the last round of the loop, so any charge for paint would show.
    EXPECT_EQ(data().balance, 499);
}

// Follows one car from the shop into the race, to show that the race builds its car from the
// record the shop changed.
TEST_F(RaceShop, TheCarBoughtAndTunedInTheShopIsTheOneThatRaces) {
    openMenu();
    setBalance(5000);
    press("RaceMenuCanvas/GaragePage/Cars/Car1");
    press("RaceMenuCanvas/GaragePage/BuyCar");
    press("RaceMenuCanvas/ConfirmationPanel/Box/OK");
    press("RaceMenuCanvas/GaragePage/Stats/UpgradeSpeed");
    // Pressed without opening a tab first, so the paint row has to be the one showing when the
    // menu opens; otherwise press() would not find the button.
    press("RaceMenuCanvas/GaragePage/Custom/PaintRow/Colour2");
    EXPECT_EQ(data().balance, 5000 - 500 - 405);
    EXPECT_FLOAT_EQ(data().carData[1].carSpeed, 90.0f);

    press("RaceMenuCanvas/CareerTab");
    press("RaceMenuCanvas/CareerPage/Chapters/Chapter1/Level0");
    press("RaceMenuCanvas/CareerPage/StartCareer");
    // The start is delayed: the menu is still up after 4.2 s and the race scene is there by 5.2 s,
    // so 5.5 s is past the change.
    seconds(5.5f);
    ASSERT_EQ(scene(), RuntimeData::Instance()->levels[0].sceneName);
    // Gives the race scene a few frames to start its objects before the player car is read.
    frames(3);
    GameManager* gm = GameManager::InstanceIfAny();
    ASSERT_NE(gm, nullptr);
    Car* car = gm->playerCar.get();
    ASSERT_NE(car, nullptr);
    VehicleMovement* mv = car->GetComponent<VehicleMovement>();
    ASSERT_NE(mv, nullptr);
    EXPECT_EQ(dh()->selectedCarIndex, 1);
    EXPECT_FLOAT_EQ(mv->terminalVelocity, 90.0f) << "the speed upgrade races";
    EXPECT_FLOAT_EQ(mv->driveForce, data().carData[1].carAccel);
}

// Follows a single balance through both halves of the game and four restarts: 500, 1500 after the
// drift, 1000 after the car, 700 after the open world spends, and 200 once a newer race save is
// put in place.
TEST_F(RaceShop, OneWalletForTheOpenWorldAndTheRaces) {
    EXPECT_EQ(data().balance, 500);
    // A drift in the open world banks its coins (one per ten points).
    GameObject* g = GameObject::Create("Drift");
    g->AddComponent<DriftManager>()->UpdatePointFreeFlight(10000);
    // 10000 points at one coin per ten give 1000, added to the 500 of a first start.
    EXPECT_EQ(data().balance, 1500);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 1500);

    // Spent in the race shop.
    openMenu();
    press("RaceMenuCanvas/GaragePage/Cars/Car1");  // "Car2", 500
    press("RaceMenuCanvas/GaragePage/BuyCar");
    press("RaceMenuCanvas/ConfirmationPanel/Box/OK");
    EXPECT_EQ(data().balance, 1000);

    restart();
    EXPECT_EQ(data().balance, 1000) << "neither the drift nor the purchase is lost or undone";
    EXPECT_TRUE(data().carData[1].bought);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 1000);

    // The open world spends (its shops write "coins" at once); the race save is older.
    dh()->DecreamentBalance(300);
    // Writes only the preferences, so at the next start they say 700 while the race save still
    // says 1000; the later file has to win.
    PlayerPrefs::Save();
    restart();
    EXPECT_EQ(data().balance, 700);

    // The game closed between the race save and the preferences: the newer file wins.
    GameData newer = onDisk();
    newer.balance = 200;
    newer.carData[4].bought = true;
    // Saved past the DataHandler, so the "coins" preference keeps its 700 and the two files
    // disagree the other way round.
    ASSERT_TRUE(GameDataFile::Save(DataHandler::FilePath(), newer));
    restart();
    EXPECT_EQ(data().balance, 200);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 200);
    // The second start shows that the disagreement was settled for good: the old 700 must not come
    // back from the preferences.
    restart();
    EXPECT_EQ(data().balance, 200);
}

// Tries a locked level both through its button and by direct calls, then opens the chapter in the
// save and plays the same path through to the race.
TEST_F(RaceShop, ChaptersOpenByProgressAndALockedLevelIsRefused) {
    openMenu();
    press("RaceMenuCanvas/CareerTab");
    LevelSelection* ls = FindObjectOfType<LevelSelection>(true);
    ASSERT_NE(ls, nullptr);
    EXPECT_TRUE(ls->chapters[0]->interactable);
    EXPECT_FALSE(ls->chapters[1]->interactable);
    EXPECT_FALSE(shown("RaceMenuCanvas/CareerPage/Chapters/Lock"));
    press("RaceMenuCanvas/CareerPage/NextChapter");
    EXPECT_EQ(dh()->selectedChapterIndex, 1);
    EXPECT_TRUE(shown("RaceMenuCanvas/CareerPage/Chapters/Chapter2"));
    EXPECT_FALSE(shown("RaceMenuCanvas/CareerPage/Chapters/Chapter1"));
    EXPECT_TRUE(shown("RaceMenuCanvas/CareerPage/Chapters/Lock"));
    press("RaceMenuCanvas/CareerPage/Chapters/Chapter2/Level3");
    EXPECT_FALSE(button("RaceMenuCanvas/CareerPage/Chapters/Chapter2/Level3")->IsInteractable());
    // The button is not interactable, so the selection is made directly. This checks that
    // StartLevel() refuses by itself and does not rely on the greyed button.
    ls->SelectLevel(3);
    EXPECT_FALSE(ls->StartLevel()) << "a level of a locked chapter";
    // Longer than the delay of a real start, so a race that had been let through would have
    // replaced the menu scene by now.
    seconds(6);
    EXPECT_EQ(scene(), "RaceMenu");

    // The first chapter won: the race opened the next one; the menu shows it open.
    for (int s = 0; s < 3; ++s) data().chapters[0].completeLevels[size_t(s)] = 1;
    // Progress and the open flag are separate fields, so the test writes both, as a won chapter
    // leaves them, before the menu is loaded again.
    data().chapters[1].unlocked = true;
    dh()->Save();
    rt->LoadSceneNow("RaceMenu");
    frames(2);
    press("RaceMenuCanvas/CareerTab");
    // One press is enough although chapter 2 was on show before the reload: the page starts again
    // at the first chapter.
    press("RaceMenuCanvas/CareerPage/NextChapter");
    EXPECT_FALSE(shown("RaceMenuCanvas/CareerPage/Chapters/Lock"));
    Button* lvl = button("RaceMenuCanvas/CareerPage/Chapters/Chapter2/Level4");
    ASSERT_TRUE(lvl->IsInteractable());
    lvl->Press();
    EXPECT_EQ(dh()->selectedLevelIndex, 4);
    // Level numbers run on through the chapters, three to each, while this one counts within its
    // chapter: level 4 is 1 * 3 + 1, so chapter index 1 and level 1 in it.
    EXPECT_EQ(dh()->selectedChapterLevel, 1);
    EXPECT_EQ(GameObject::Find("RaceMenuCanvas/CareerPage/LevelName")->GetComponent<Text>()->text,
              RuntimeData::Instance()->levels[4].levelNames);
    press("RaceMenuCanvas/CareerPage/StartCareer");
    seconds(4.2f);
    EXPECT_TRUE(shown("RaceMenuCanvas/Loading")) << "the loading panel after 4 s";
    EXPECT_EQ(scene(), "RaceMenu");
    // 6.2 s in all since the press, past the moment the scene changes.
    seconds(2);
    EXPECT_EQ(scene(), RuntimeData::Instance()->levels[4].sceneName);
    EXPECT_EQ(dh()->selectedChapterIndex, 1);
    EXPECT_FALSE(dh()->FreeMode());
}

// The selectors change only the FreeMode fields; StartLevel() then writes them into the last entry
// of the level table and selects that entry, so a free race loads like any other level.
TEST_F(RaceShop, TheFreeRaceWritesItsLevel) {
    openMenu();
    press("RaceMenuCanvas/FreeRaceTab");
    EXPECT_TRUE(dh()->FreeMode());
    FreeMode* fm = FindObjectOfType<FreeMode>(true);
    ASSERT_NE(fm, nullptr);
    const std::string row = "RaceMenuCanvas/FreeRacePage/FreeRace/";
    press(row + "Laps/Left");
    EXPECT_EQ(fm->currentLaps, 4) << "left from 1 wraps to 4";
    press(row + "Laps/Right");
    EXPECT_EQ(fm->currentLaps, 1) << "right from 4 wraps to 1";
    press(row + "Laps/Right");
    press(row + "Laps/Right");
    // The selector stood at 1 after wrapping, so two presses to the right give 3.
    EXPECT_EQ(GameObject::Find(row + "Laps/Value")->GetComponent<Text>()->text, "Laps 3");
    press(row + "Track/Left");
    // Left from the first track wraps to the last one, index size - 1.
    EXPECT_EQ(fm->currentTrack, int(fm->tracksNames.size()) - 1);
    press(row + "TrafficOption/Right");
    press(row + "Type/Right");  // knockout
    EXPECT_TRUE(fm->StartLevel());
    auto rd = RuntimeData::Instance();
    // A reference into the level table, used again after the race has loaded. It holds only while
    // rd keeps the table alive and no level is added or removed.
    const LevelData& l = rd->levels.back();
    EXPECT_EQ(dh()->selectedLevelIndex, int(rd->levels.size()) - 1);
    EXPECT_FLOAT_EQ(l.levelTime, 220.0f);
    EXPECT_EQ(l.driftAmount, 1500);
    EXPECT_EQ(l.laps, 3);
    EXPECT_FALSE(l.hasTraffic);
    EXPECT_EQ(l.sceneName, fm->tracksNames.back());
    // One press to the right of the first type selects index 1, and the same index picks the
    // manager prefab.
    EXPECT_EQ(l.managerPrefab.name, rd->allManagerPrefabs[1].name);
    // The drift type hides the laps.
    press(row + "Type/Right");
    // The third press in all: the first gave knockout and this one gives drift.
    press(row + "Type/Right");
    EXPECT_FALSE(shown(row + "Laps"));
    seconds(5.5f);
    // The type was changed after StartLevel(), yet the race already under way still loads the
    // scene written then.
    EXPECT_EQ(scene(), l.sceneName);
    EXPECT_TRUE(dh()->FreeMode());
}

// Three separate checks on one open menu: the level for a given XP, the order of the reward
// notices, and the store links.
TEST_F(RaceShop, PlayerLevelFromXpAndRewardNotices) {
    openMenu();
    MainMenu* m = menu();
    const int titles = int(RuntimeData::Instance()->titles.size());
    struct Case {
        long long xp;
        int level;
    };
    // The ends of the range matter most: negative XP stays at level 0 and the largest value stops
    // at the last title, so the level can be used as an index into the titles.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{-5, 0}, Case{12, 4}, Case{144, 8}, Case{INT64_MAX, titles - 1}}) {
        SCOPED_TRACE(c.xp);
        m->UpdateXP(c.xp);
        // The expected level is capped too, so the middle cases still hold with a shorter title
        // table.
        EXPECT_EQ(m->currentLevel, std::min(c.level, titles - 1));
        EXPECT_EQ(m->levTxt->text, "Lev " + std::to_string(m->currentLevel));
        EXPECT_EQ(m->titleTxt->text, RuntimeData::Instance()->titles[size_t(m->currentLevel)]);
    }
    // A won chapter leaves two notices; they come one after the other.
    RuntimeData::Instance()->rewardQueue.push_back({"CarReward", "New Car Unlocked"});
    RuntimeData::Instance()->rewardQueue.push_back({"ChapterReward", "New Chapter Unlocked"});
    m->CheckForRewards();  // as the menu does when it opens: one notice at a time
    seconds(1.1f);
    EXPECT_TRUE(shown("RaceMenuCanvas/RewardPanel"));
    EXPECT_EQ(m->rewardText->text, "New Car Unlocked");
    press("RaceMenuCanvas/RewardPanel/Box/OK");
    // The second notice is not there at once: closing the first lets the next one come, again
    // within about a second.
    seconds(1.1f);
    EXPECT_EQ(m->rewardText->text, "New Chapter Unlocked");
    // The links: none offered without a store address; with one, the store page of the game
    // (shared over http, rated over https).
    EXPECT_FALSE(shown("RaceMenuCanvas/Share"));
    EXPECT_FALSE(shown("RaceMenuCanvas/Rate"));
    m->storeHost = "store.test";
    m->packageId = "org.skidpatrol.game";
    EXPECT_EQ(m->ShareLink(), "http://store.test/store/apps/details?id=org.skidpatrol.game");
    EXPECT_EQ(m->RateLink(), "https://store.test/store/apps/details?id=org.skidpatrol.game");
    // Called directly because the Share button is hidden and press() would not find it; the host
    // and package were set only after the menu had opened.
    m->ShareGame();
    SharingService* sharing = FindObjectOfType<SharingService>(true);
    ASSERT_NE(sharing, nullptr);
    EXPECT_NE(sharing->lastShared().find(m->ShareLink()), std::string::npos) << sharing->lastShared();
    press("RaceMenuCanvas/Back");
    frames(2);
    EXPECT_EQ(scene(), "CarMenu");
}

}  // namespace
