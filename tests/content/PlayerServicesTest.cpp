// The player's services in the "Gameplay" scene as the game builds it: the odometer, the
// best speed and the fuel kept across launches, the reset button (and its key) putting a
// car wedged against a barrier back on its wheels, and the world's details and roadside
// props switched by their distance to the car.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/GameBoot.h"
#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "content/PlayerServices.h"
#include "content/TouchPadsView.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/io/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/Menu46.h"
#include "missions/PauseGui.h"
#include "missions/UIActive.h"
#include "platform/traffic/TrafficSystem.h"
#include "support/game/GameTest.h"
#include "vehicle/GuiTexture.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/ToolBoard.h"
#include "world/ManageObjectDetail.h"
#include "world/ManageProps.h"

using namespace sp;

namespace {

struct PlayerServicesTest : test::GameTest {
    // The test's own data folder, read and written like a player's; the default 1280 x 720 screen.
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 3;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        dataDir(true);
    }
    void TearDown() override {
        quit();
        GameTest::TearDown();
    }
    // A launch of the game on the test's data folder, straight into the open world.
    void launch() {
        quit();
        start();
        InputModule::Install(*rt);
        GameScenes::Register();
        PlayerPrefs::SetInt("secfirstlaunch", 1);  // a returning player
        rt->LoadSceneNow(GameplayScene::SceneName);
        seconds(1.0f);
    }
    // Quitting as the window does: the preferences saved, then everything torn down.
    void quit() {
        if (rt) rt->prefs().Save();
        rt.reset();
        GameBoot::ResetStaticState();
    }
    MyPlayerManager* player() const { return Config::MyPlayer.get(); }
    void drive() {
        ASSERT_NE(GameplayScene::DriveButton(), nullptr);
        GameplayScene::DriveButton()->Press();
        frames(1);
    }
};

TEST_F(PlayerServicesTest, OdometerTopSpeedAndFuelAreKeptAcrossLaunches) {
    launch();
    ASSERT_NE(rt->FindObjectOfType<UIActive>(), nullptr);
    EXPECT_FLOAT_EQ(Config::DistanceKM, 0);
    drive();
    Input::InjectAxis("Vertical", 1);
    seconds(6);
    Input::ClearInjectedAxis("Vertical");
    seconds(1);
    float km = Config::DistanceKM, top = Config::MaxSpeed;
    ToolBoard* tool = rt->FindObjectOfType<ToolBoard>(true);
    ASSERT_NE(tool, nullptr);
    tool->FillFuelCL = 0.42f;  // a tank run low
    frames(1);
    km = Config::DistanceKM;
    top = Config::MaxSpeed;
    ASSERT_GT(km, 0.02f);
    ASSERT_GT(top, 5.0f);

    launch();
    EXPECT_NEAR(Config::DistanceKM, km, 1e-4f);
    EXPECT_NEAR(Config::MaxSpeed, top, 1e-3f);
    tool = rt->FindObjectOfType<ToolBoard>(true);
    ASSERT_NE(tool, nullptr);
    EXPECT_NEAR(tool->FillFuelCL, 0.42f, 1e-4f);
}

TEST_F(PlayerServicesTest, ResetPutsAWedgedCarBackOnItsWheels) {
    launch();
    drive();
    GameObject* resetBt = GameObject::Find("ResetButton");
    ASSERT_NE(resetBt, nullptr);
    EXPECT_TRUE(resetBt->activeInHierarchy());  // on the driving controls
    struct Way {
        const char* name;
        bool key;
    };
    for (const Way& way : {Way{"the on-screen button", false}, Way{"the R key", true}}) {
        SCOPED_TRACE(way.name);
        // Wedged nose-up on its side against a barrier, stopped.
        Transform* car = player()->transform();
        Rigidbody* rb = player()->GetComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        Vector3 at = car->position();
        rb->SetPosition(at + Vector3(0, 0.6f, 0));
        rb->SetRotation(Quaternion::Euler(-35, 40, 80));
        rb->SetVelocity(Vector3::zero());
        frames(1);
        const float y = car->position().y;
        if (way.key) {
            Input::InjectKey(KeyCode::R, true);
            frames(1);
            Input::InjectKey(KeyCode::R, false);
        } else {
            resetBt->GetComponent<Button>()->Press();
        }
        frames(1);
        EXPECT_GT(car->position().y, y + 2.0f);  // lifted clear
        EXPECT_GT(car->up().y, 0.99f);           // on its wheels, pitch and roll gone
        seconds(3);
        EXPECT_GT(car->up().y, 0.95f);  // and landed on them
    }
}

TEST_F(PlayerServicesTest, DetailsAndRoadsidePropsFollowTheCarsDistance) {
    launch();
    int details = 0, lists = 0;
    ManageProps* someList = nullptr;
    for (ManageObjectDetail* d : rt->FindObjectsOfType<ManageObjectDetail>(true)) {
        ++details;
        EXPECT_FLOAT_EQ(d->DistanceMult, PlayerServices::DetailShare);
        EXPECT_FALSE(d->allActive.empty());
    }
    for (ManageProps* p : rt->FindObjectsOfType<ManageProps>(true)) {
        ++lists;
        EXPECT_EQ(p->ObjectDistance, PlayerServices::PropDistance);
        if (!someList || p->allObjects.size() > someList->allObjects.size()) someList = p;
    }
    EXPECT_GT(details, 3);
    EXPECT_GT(lists, 3);
    ASSERT_NE(someList, nullptr);
    ASSERT_FALSE(someList->allObjects.empty());
    // The car driven up to the busiest group (a prop of it, 30 m north): its group wakes at
    // the next refresh and each prop is shown exactly while the car is within reach.
    GameObject* first = someList->allObjects.front().get();
    ASSERT_NE(first, nullptr);
    player()->GetComponent<Rigidbody>()->SetPosition(first->transform()->position() + Vector3(0, 2, 30));
    Config::refreshObjectQualityTime = 999;
    frames(3);
    ASSERT_TRUE(someList->gameObject()->activeInHierarchy());
    const Vector3 car = player()->transform()->position();
    for (auto& r : someList->allObjects) {
        GameObject* go = r.get();
        if (!go) continue;
        Vector3 p = go->transform()->position();
        float d = std::fabs(p.x - car.x) + std::fabs(p.z - car.z);
        EXPECT_EQ(go->activeSelf(), d <= float(PlayerServices::PropDistance)) << go->name << " at " << d;
    }
    // A detail group far from the car is switched off at the next refresh.
    Config::refreshObjectQualityTime = 999;
    frames(2);
    int off = 0;
    for (ManageObjectDetail* d : rt->FindObjectsOfType<ManageObjectDetail>(true)) off += !d->isActive;
    EXPECT_GT(off, 0);
}

}  // namespace

namespace {

// Traffic at full density around the player's car standing where it was spawned, and
// where it is respawned: no traffic car touches it.
TEST_F(PlayerServicesTest, TrafficNeverRamsTheCarAtItsSpawnOrRespawn) {
    launch();
    TrafficSystem* traffic = rt->FindObjectOfType<TrafficSystem>();
    ASSERT_NE(traffic, nullptr);
    int crashes = 0;
    traffic->onCarCrashed = [&](GameObject*) { ++crashes; };
    drive();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("spawn " + std::to_string(round));
        if (round > 0) {  // pause, Respawn
            PauseGui* pause = rt->FindObjectOfType<PauseGui>(true);
            ASSERT_NE(pause, nullptr);
            pause->askForPause();
            pause->onClickRespawn();
            seconds(1);
            if (Button* d = GameplayScene::DriveButton()) d->Press();
        }
        frames(2);
        ASSERT_GT(traffic->activeCarCount(), 0);
        const Vector3 at = player()->transform()->position();
        seconds(40);
        EXPECT_LT(Vector3::Distance(player()->transform()->position(), at), 0.3f) << "pushed";
        EXPECT_EQ(crashes, 0);
    }
}

}  // namespace

namespace {

int drawnPads(Runtime& rt) {
    int n = 0;
    for (GuiTexture* t : rt.FindObjectsOfType<GuiTexture>(true))
        for (Transform* up = t->transform(); up; up = up->parent())
            if (up->GetComponent<TouchPadsView>()) {
                n += t->enabled();  // drawn whenever the controls are shown
                break;
            }
    return n;
}

// Keyboard and gamepad players see the road: the pads are drawn once a finger touches the
// screen (and from then on), or once a touch layout is picked; the key and pad hints of
// the DRIVE box are shown on the first launch only.
TEST_F(PlayerServicesTest, TouchPadsWaitForATouchAndTheKeyHintsShowOnce) {
    launch();
    auto hint = [&] {
        Transform* t = GameObject::Find("DriveBox")->transform()->Find("Back/Hint");
        return t ? t->GetComponent<Text>()->text : std::string();
    };
    ASSERT_NE(GameplayScene::DriveButton(), nullptr);
    EXPECT_NE(hint().find("Keys:"), std::string::npos);
    EXPECT_NE(hint().find("Pad:"), std::string::npos);
    EXPECT_EQ(drawnPads(*rt), 0);
    drive();
    frames(2);
    EXPECT_EQ(drawnPads(*rt), 0) << "driving on the keyboard: no pads";
    Input::InjectTouch(1, TouchPhase::Began, {100, 100});
    frames(1);
    Input::InjectTouch(1, TouchPhase::Ended, {100, 100});
    frames(1);
    EXPECT_GT(drawnPads(*rt), 3);

    launch();  // a touch screen stays a touch screen; the hints were seen
    EXPECT_GT(drawnPads(*rt), 3);
    ASSERT_NE(GameplayScene::DriveButton(), nullptr);
    EXPECT_EQ(hint().find("Keys:"), std::string::npos);
    EXPECT_NE(hint().find("glowing pad"), std::string::npos);

    PlayerPrefs::DeleteKey(TouchPadsView::PrefKey);
    launch();
    EXPECT_EQ(drawnPads(*rt), 0);
    TouchPadsView::Choose();  // a touch layout picked in the pause dialog's options
    drive();
    frames(1);
    EXPECT_GT(drawnPads(*rt), 3);
}

}  // namespace
