// The helicopter's input mediator: the game steps it answers in, the response curves and
// the routing of the second button (with and without a running mission).
#include "HeliRig.h"
#include "air/PlayerMoveCopter2.h"

namespace sp::helitest {

using H = HelicopterController;

TEST_F(HeliRig, TheFirstStickInStepFiveOnlyStartsTheGame) {
    H* h = heli(Vector3(0, 50, 0));
    auto* pm = h->GetComponent<PlayerMoveCopter2>();
    Config::Step = Config::stepInGameButNotReady;
    pm->Forward(0);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    pm->Altitude(0.8f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_EQ(h->forceAltitude, 0);  // that input itself is dropped
    pm->Altitude(0.8f);
    EXPECT_FLOAT_EQ(h->forceAltitude, 0.8f);
    Config::Step = Config::stepPause;
    pm->Altitude(-1);
    EXPECT_FLOAT_EQ(h->forceAltitude, 0.8f);
}

TEST_F(HeliRig, SticksGoThroughTheirCurvesWithTheSignKept) {
    H* h = heli(Vector3(0, 50, 0));
    auto* pm = h->GetComponent<PlayerMoveCopter2>();
    pm->THRUST_CURVE = AnimationCurve::Linear(0, 0, 1, 0.5f);
    pm->FORWARD_CURVE = AnimationCurve::Linear(0, 0.2f, 1, 1);
    pm->GYRO_CURVE = AnimationCurve::Linear(0, 0, 1, 0.25f);
    Config::Step = Config::stepInGame;
    pm->Altitude(-0.6f);
    EXPECT_NEAR(h->forceAltitude, -0.3f, 1e-5f);
    pm->Forward(0);  // sign(0) = +1: the curve's value at 0
    EXPECT_NEAR(h->forceForward, 0.2f, 1e-5f);
    pm->Forward(-1);
    EXPECT_NEAR(h->forceForward, -1.0f, 1e-5f);
    Config::PadMode = 2;  // the wheel layout steers through the gyro curve
    pm->Forward(-1);
    EXPECT_NEAR(h->forceForward, -0.25f, 1e-5f);
    pm->Turn(1);
    EXPECT_NEAR(h->forceRight, 0.25f, 1e-5f);
    // A big altitude input (above one half) cancels strafing.
    pm->Altitude(0.5f);
    pm->Strafe(1);
    EXPECT_NEAR(h->forceStrafe, 1.0f, 1e-5f);
    pm->Altitude(1);
    pm->Strafe(1);
    EXPECT_EQ(h->forceStrafe, 0);
}

TEST_F(HeliRig, TheSecondButtonReachesOnlyTheRunningMissionsTool) {
    H* h = heli(Vector3(0, 50, 0));
    auto* pm = h->GetComponent<PlayerMoveCopter2>();
    GameObject* tool = GameObject::Create("Bucket");
    int presses = 0;
    pm->RegisterSecondButton(35, tool->AddComponent<MissionFlowProbe>(), [&] { ++presses; });

    pm->SecondBT();  // free flight: no mission
    EXPECT_EQ(presses, 0);
    runMission(45);  // another type
    pm->SecondBT();
    EXPECT_EQ(presses, 0);
    runMission(35);
    pm->SecondBT();
    EXPECT_EQ(presses, 1);
    Destroy(tool);
    steps(1);
    pm->SecondBT();  // its owner is gone
    EXPECT_EQ(presses, 1);
}

TEST_F(HeliRig, ResetAndRepairGoToTheHelicopter) {
    ground();
    H* h = flying(Vector3(0, 1.5f, 0));
    auto* pm = h->GetComponent<PlayerMoveCopter2>();
    h->body()->SetVelocity(Vector3(0, -21, 0));
    seconds(0.3f);
    ASSERT_TRUE(h->IsCrashing);
    pm->Repair();
    EXPECT_FALSE(h->IsCrashing);
    h->forceAltitude = h->forceForward = h->forceRight = h->forceStrafe = h->tempestRight = 0.5f;
    h->NbCollision = 3;
    pm->Reset();
    EXPECT_EQ(h->forceAltitude + h->forceForward + h->forceRight + h->forceStrafe + h->tempestRight, 0);
    EXPECT_EQ(h->NbCollision, 0);
}

}  // namespace sp::helitest

#include "air/HeliHud.h"
#include "air/HeliInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace sp::helitest {

TEST_F(HeliRig, TheTouchSticksFlyTheHelicopterThroughItsDevice) {
    InputModule::Install(*rt);
    H* h = heli(Vector3(0, 50, 0));
    GameObject* hudObj = GameObject::Create("HeliHud");
    auto* hud = hudObj->AddComponent<HeliHud>();
    hud->heli = h;
    Config::Step = Config::stepInGame;
    steps(1);
    // Left stick pushed fully up (altitude), right stick half right (strafe).
    const Vector2 l = hud->leftCentre() + Vector2(0, hud->radius());
    const Vector2 r = hud->rightCentre() + Vector2(hud->radius() * 0.5f, 0);
    Input::InjectTouch(1, TouchPhase::Began, l);
    Input::InjectTouch(2, TouchPhase::Began, r);
    steps(2);
    EXPECT_NEAR(h->forceAltitude, 1, 1e-4f);
    Input::InjectTouch(1, TouchPhase::Ended, l);
    steps(2);
    EXPECT_EQ(h->forceAltitude, 0);
    EXPECT_NEAR(h->forceStrafe, 0.5f, 1e-4f);  // strafe is no longer cancelled by the climb
    Input::InjectTouch(2, TouchPhase::Ended, r);
    steps(2);
    EXPECT_EQ(h->forceStrafe, 0);
}

}  // namespace sp::helitest
