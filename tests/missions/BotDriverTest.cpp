// The driver bot: the line it builds through a course's nodes, the commands it gives
// through the input bindings (as a keyboard or gamepad would), a whole drift mission on
// the fixture course driven by it from the first throttle to the win, and backing out
// when the car is stuck against a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "TrackRig.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/DriverBot.h"
#include "vehicle/InputClavier.h"

using namespace sp;
using namespace sp::test;

namespace {

struct BotDriver : TrackRig {
    DriverBot* bot = nullptr;

    void SetUp() override {
        TrackRig::SetUp();
        InputModule::Install(*rt);
    }
    // The mission launched and the car placed; the bot gives the first throttle.
    void launchWithBot() {
        build();
        mm->SpawnCar(nullptr, false);
        seconds(0.6f);
        mm->PreLaunchMission(anchor, 1);
        seconds(1.1f);
        mm->onClickLaunchMission();
        frames(1);
        ASSERT_NE(track(), nullptr);
        ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
        bot = car->AddComponent<DriverBot>();
        bot->SetCourse(NodePositions(), true, 7);
    }
};

TEST_F(BotDriver, TheLineRunsThroughTheNodesWithTheBendsCurvature) {
    build();
    bot = car->AddComponent<DriverBot>();
    // A circle of radius 40 driven clockwise seen from above: right-hand, curvature +1/40.
    std::vector<Vector3> circle;
    for (int i = 0; i < 24; ++i) {
        float a = float(i) / 24 * 2 * Mathf::PI;
        circle.push_back(Vector3(std::sin(a) * 40, 0, std::cos(a) * 40));
    }
    bot->SetCourse(circle, true, 7);
    EXPECT_NEAR(bot->lineLength(), 2 * Mathf::PI * 40, 2.0f);
    for (float s : {10.0f, 80.0f, 200.0f}) {
        EXPECT_NEAR(bot->CurvatureAt(s), 1.0f / 40, 0.003f) << s;
        EXPECT_NEAR(bot->PointAt(s).magnitude(), 40, 0.5f) << s;
    }
    // Through every node.
    for (const Vector3& n : circle) {
        float best = 1e9f;
        for (const Vector3& p : bot->line()) best = std::min(best, Vector3::Distance(p, n));
        EXPECT_LT(best, 0.01f);
    }
    // Anticlockwise, the same bends turn left.
    std::reverse(circle.begin(), circle.end());
    bot->SetCourse(circle, true, 7);
    EXPECT_NEAR(bot->CurvatureAt(50), -1.0f / 40, 0.003f);
    // Ahead along the line, wrapping round.
    EXPECT_NEAR(bot->AheadTo(bot->PointAt(30)) - bot->AheadTo(bot->PointAt(10)), 20.0f, 2.5f);
}

TEST_F(BotDriver, ItDrivesThroughTheInputBindingsLikeAPlayer) {
    launchWithBot();
    frames(3);
    // Its throttle reached the command layer: the first throttle started the run.
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(InputClavier::ThrottleAxis), bot->throttle);
    EXPECT_FLOAT_EQ(Input::GetAxis(InputClavier::SteerAxis), Mathf::Clamp(bot->steer, -1.0f, 1.0f));
    CarController* cc = car->GetComponent<CarController>();
    seconds(3);
    EXPECT_GT(cc->speed(), 5.0f);
    // Stopped, it lets go of every control.
    bot->Stop();
    frames(2);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(InputClavier::ThrottleAxis), 0);
    EXPECT_FALSE(Input::GetButton(InputClavier::HandbrakeButton));
}

TEST_F(BotDriver, ItDriftsRoundTheFixtureCourseAndWins) {
    setup.goal = 800;
    setup.laps = 3;
    setup.time = 200;
    launchWithBot();
    bot->bankAtPoints = 1500;
    int maxFactor = 0;
    for (int i = 0; i < 45 * 200 && !winBox->activeSelf() && !lostBox->activeSelf(); ++i) {
        // The finish is the last node of the last lap.
        TrackMain* t = track();
        bot->finishAhead = t && t->currentLap >= t->NbLap ? bot->AheadTo(NodePositions().back()) : 1e9f;
        frames(1);
        maxFactor = std::max(maxFactor, physics()->driftFactor);
    }
    EXPECT_TRUE(winBox->activeSelf()) << Config::failedExplication;
    EXPECT_GE(Config::winNbStar, 1);
    EXPECT_GE(physics()->driftPointTotal, 800);
    EXPECT_GE(maxFactor, 2);  // held slides, not a string of short ones
}

TEST_F(BotDriver, StuckAgainstAWallItBacksOut) {
    launchWithBot();
    // A wall across the course just in front of the car.
    rt->BeginBuild();
    GameObject* wall = object("Wall", nullptr, StartPosition() + Vector3(6, 1, 0));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(1, 2, 30));
    rt->EndBuild();
    bool reversed = false;
    for (int i = 0; i < 45 * 8; ++i) {
        frames(1);
        reversed = reversed || bot->throttle < 0;
    }
    EXPECT_TRUE(reversed);
    EXPECT_GE(bot->recoveries, 1);
    // It never went through the wall.
    EXPECT_LT(car->transform()->position().x, wall->transform()->position().x);
}

}  // namespace
