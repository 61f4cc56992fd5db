// The test world end to end, headless: start-up spawns the car, the camera chases it, the
// car finds the drift panel and the dashboard finds the car; a slide held through the
// corner with the keys scores points with a multiplier and, once banked, rolls its coins
// into the balance (saved as "coins"); the deep pool fails the car and puts it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/TestWorld.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/io/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "support/game/GameTest.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/DriftManager.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/Ombre.h"
#include "vehicle/ToolBoard.h"

using namespace sp;

namespace {

constexpr float kWorldFrame = 1.0f / 45.0f;

struct DriftTestWorldTest : test::GameTest {
    std::string dir;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 1;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        dir = dataDir(false);
        start();
        InputModule::Install(*rt);
        TestWorld::Register();
        rt->LoadSceneNow(TestWorld::SceneName);
    }
    static void key(KeyCode k, bool down) { Input::InjectKey(k, down); }
    CarPhysics* car() const { return Config::MyPlayer ? Config::MyPlayer->carPhysics.get() : nullptr; }
};

TEST_F(DriftTestWorldTest, StartUpSpawnsTheCarAndEveryPartFindsIt) {
    frames(2);
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->CompareTag("Player"));
    EXPECT_EQ(player->layer, 8);
    ASSERT_NE(car(), nullptr);

    GameObject* camObj = GameObject::Find("Main Camera");
    ASSERT_NE(camObj, nullptr);
    auto* cm = camObj->GetComponent<CameraMove>();
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(cm->target.get(), player->transform());

    DriftManager* panel = car()->driftManager.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->name, "CanvasDrift");
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());

    auto* board = FindObjectOfType<ToolBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->myAircraft.get(), car());

    // The car waits for the first throttle, with the camera behind it.
    frames(40);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_NEAR(cm->currentDistance, 9, 0.01f);
    Vector3 back = camObj->transform()->position() - player->transform()->position();
    EXPECT_LT(Vector3::Dot(back, player->transform()->forward()), -5);
}

TEST_F(DriftTestWorldTest, HeldSlideScoresWithAMultiplierAndRollsCoinsIntoTheBalance) {
    frames(45);
    ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    const int before = DataHandler::GetOrCreate()->data.balance;

    key(KeyCode::UpArrow, true);  // the first throttle starts the game
    frames(180);                  // 4 s on the straight
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_GT(car()->Speed, 10);

    key(KeyCode::RightArrow, true);  // full lock with the power on: the tail steps out
    key(KeyCode::Space, true);
    frames(15);
    key(KeyCode::Space, false);
    DriftManager* panel = car()->driftManager.get();
    int bestFactor = 0;
    bool sawPanel = false;
    for (int i = 0; i < 45 * 8; ++i) {
        rt->Tick(kWorldFrame);
        bestFactor = std::max(bestFactor, car()->driftFactor);
        if (car()->isDriftScoring && car()->driftFactor >= 2) {
            sawPanel = panel->canvasWheelAll->activeSelf() && !panel->textPoint->text.empty() &&
                       panel->textFactor->text == std::to_string(car()->driftFactor) + "X";
            if (sawPanel) break;
        }
    }
    ASSERT_GE(bestFactor, 2) << "the slide never scored past 200 points";
    EXPECT_TRUE(sawPanel);
    frames(45);  // a little more sliding
    const float points = car()->driftPoint;
    ASSERT_GT(points, 200);

    // Straighten up and lift: the gauge drains and the drift is banked in free drive.
    key(KeyCode::RightArrow, false);
    key(KeyCode::UpArrow, false);
    int waited = 0;
    while (car()->isDrifting && waited < 45 * 6) {
        rt->Tick(kWorldFrame);
        ++waited;
    }
    ASSERT_FALSE(car()->isDrifting);
    const int banked = car()->driftPointTotal;
    EXPECT_GE(banked, int(points));
    const int after = DataHandler::GetOrCreate()->data.balance;
    EXPECT_EQ(after, before + banked / 10);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), after);
    EXPECT_FALSE(panel->canvasWheelAll->activeSelf());

    // The balance counts up on the panel after its pause.
    frames(45 * 3);
    EXPECT_EQ(panel->StepDrawCoins, DriftManager::RollIdle);
    EXPECT_EQ(panel->totalCoins->text, Utils::FormatSpaceNumber(after));
}

TEST_F(DriftTestWorldTest, DeepPoolFailsTheCarAndTheLifeguardPutsItBack) {
    frames(45);
    Config::Step = Config::stepInGame;
    Rigidbody* rb = car()->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // Drop the car into the pool.
    rb->SetPosition(Vector3(-58, 1.0f, 30));
    car()->transform()->SetPosition(Vector3(-58, 1.0f, 30));
    frames(10);
    EXPECT_EQ(Config::failedExplication, "Don't fall in the water !");
    EXPECT_FALSE(rb->useGravity());
    frames(45 * 3 + 10);
    EXPECT_TRUE(rb->useGravity());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::failedExplication, "");
    Vector3 p = car()->transform()->position();
    EXPECT_NEAR(p.x, TestWorld::StartX, 1.0f);
    EXPECT_NEAR(p.z, TestWorld::StartZ, 1.0f);
}

TEST_F(DriftTestWorldTest, ShallowPondSpraysBothSidesWhileTheWheelsAreIn) {
    frames(45);
    Config::Step = Config::stepInGame;
    Ombre* spray = car()->GetComponent<Ombre>();
    ASSERT_NE(spray, nullptr);
    Rigidbody* rb = car()->GetComponent<Rigidbody>();
    auto put = [&](const Vector3& p) {
        rb->SetPosition(p);
        car()->transform()->SetPosition(p);
        rb->SetVelocity(Vector3::zero());
    };
    put(Vector3(55, 0.3f, 25));
    frames(5);
    EXPECT_TRUE(spray->activeWaterSlipL);
    EXPECT_TRUE(spray->activeWaterSlipR);
    put(Vector3(0, 0.3f, -20));
    frames(5);
    EXPECT_FALSE(spray->activeWaterSlipL);
    EXPECT_FALSE(spray->activeWaterSlipR);
}

}  // namespace
