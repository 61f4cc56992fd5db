// The hidden bonus stars: collected once per install by the player's car, paid and
// saved at once, hidden during missions and beyond the draw distance.
#include <gtest/gtest.h>

#include "QualityRig.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "missions/FindBonus.h"
#include "missions/StarsMain.h"
#include "missions/StarsOne.h"
#include "race/DataHandler.h"

namespace sp::qualitytest {
namespace {

struct StarsBonus : QualityRig {
    StarsMain* main = nullptr;
    Rigidbody* car = nullptr;

    void world(std::initializer_list<std::pair<int, Vector3>> stars) {
        UIModule::GetOrCreate(*rt);
        DataHandler::GetOrCreate()->ApplyCoinsPreference();  // as start-up does
        main = StarsMain::Create();
        for (auto& [id, at] : stars) StarsOne::Create(main, id, at);
        car = spawnPlayer({0, 1, -10})->GetComponent<Rigidbody>();
        frames(1);
    }
    // Drives the car from `from` along +z through whatever lies on its way.
    void driveThrough(Vector3 from, float seconds = 2) {
        car->transform()->SetPosition(from);
        car->SetVelocity({0, 0, 10});
        rt->RunSeconds(seconds, 0.02f);
        car->SetVelocity(Vector3::zero());
    }
    StarsOne* star(int id) const {
        for (auto& r : main->allStars)
            if (r && r->ID == id) return r.get();
        return nullptr;
    }
    FindBonus* banner() const { return rt->FindObjectOfType<FindBonus>(); }
    static int coins() { return DataHandler::GetOrCreate()->data.balance; }
};

TEST_F(StarsBonus, APickupIsPaidAndSavedAtOnceAndNeverTwice) {
    persistent();
    start();
    PlayerPrefs::SetInt("coins", 500);
    world({{3, {0, 1, 0}}, {7, {0, 1, 60}}});
    ASSERT_EQ(main->allStars.size(), 2u);

    driveThrough({0, 1, -10});
    StarsOne* s3 = star(3);
    EXPECT_FALSE(s3->Available);
    EXPECT_FALSE(s3->gameObject()->activeSelf());
    EXPECT_TRUE(star(7)->Available);
    EXPECT_EQ(main->findStars, 1);
    EXPECT_EQ(coins(), 10500);

    // Already on disk, not just in memory.
    Prefs disk(rt->prefs().path());
    disk.Load();
    EXPECT_EQ(disk.GetInt("star-3", 0), 1);
    EXPECT_FALSE(disk.HasKey("star-7"));
    EXPECT_EQ(disk.GetInt("findstars", 0), 1);
    EXPECT_EQ(disk.GetInt("coins", 0), 10500);

    // The burst above the star and the banner with the fixed "/ 10".
    GameObject* burst = GameObject::Find("StarBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->transform()->position().y, 2.0f, 1e-4f);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->txtText->text, "You found 10 000 Coins !");
    EXPECT_EQ(banner()->txtText2->text, "(Bonus : 1 / 10)");

    // Back over the same spot: nothing more.
    driveThrough({0, 1, -10});
    EXPECT_EQ(main->findStars, 1);
    EXPECT_EQ(coins(), 10500);

    // The game starts again: the star stays taken, the other one still pays.
    restart();
    world({{3, {0, 1, 0}}, {7, {0, 1, 60}}});
    EXPECT_EQ(coins(), 10500);
    EXPECT_EQ(main->findStars, 1);
    EXPECT_FALSE(star(3)->Available);
    EXPECT_FALSE(star(3)->gameObject()->activeSelf());
    driveThrough({0, 1, -10});
    EXPECT_EQ(coins(), 10500);
    EXPECT_EQ(main->findStars, 1);
    driveThrough({0, 1, 50});
    EXPECT_EQ(main->findStars, 2);
    EXPECT_EQ(coins(), 20500);
    EXPECT_EQ(PlayerPrefs::GetInt("star-7", 0), 1);
    EXPECT_EQ(banner()->txtText2->text, "(Bonus : 2 / 10)");
}

TEST_F(StarsBonus, OnlyThePlayersCarCollects) {
    start();
    world({{1, {0, 1, 30}}});
    GameObject* other = object("Traffic car", nullptr, {0, 1, 20});
    other->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 4});
    auto* body = other->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    rt->RunSeconds(2, 0.02f);
    EXPECT_TRUE(star(1)->Available);
    EXPECT_EQ(main->findStars, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("star-1"));
}

TEST_F(StarsBonus, ShownWithinTheDrawDistanceInFreeDriveOnly) {
    start();
    PlayerPrefs::SetInt("star-2", 1);  // taken in an earlier run
    world({{1, {0, 1, 80}}, {2, {0, 1, 20}}, {3, {0, 1, 300}}});
    Config::ObjectDistance = 100;
    auto refresh = [&] {
        Config::refreshObjectQuality = true;
        frames(1);
        Config::refreshObjectQuality = false;
    };
    auto shown = [&](int id) { return star(id)->gameObject()->activeSelf(); };

    refresh();
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2)) << "a taken star never comes back";
    EXPECT_FALSE(shown(3));

    // A mission starts: every star is hidden and stays so, however close.
    Config::MissionStep = Config::mstepInGame;
    main->ActiveAllStars(false);
    car->transform()->SetPosition({0, 1, 290});
    refresh();
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(3));

    // It ends: the available ones come back, then the distance rules again.
    Config::MissionStep = Config::mstepNone;
    main->ActiveAllStars(true);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(3));
    EXPECT_FALSE(shown(2));
    refresh();
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(3));
}

TEST_F(StarsBonus, TheBannerRemovesItselfAfterEightSeconds) {
    start();
    world({{5, {0, 1, 0}}});
    driveThrough({0, 1, -10}, 1.5f);
    ASSERT_NE(banner(), nullptr);
    rt->RunSeconds(6.0f);
    EXPECT_NE(banner(), nullptr);
    rt->RunSeconds(1.5f);
    EXPECT_EQ(banner(), nullptr);
}

}  // namespace
}  // namespace sp::qualitytest
