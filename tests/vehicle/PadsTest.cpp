// The on-screen pads and the touch device: a pad belongs to the finger that began inside
// it, the value each pad makes, the tilt reading, the three pad modes driving the real car
// through the touch device, the lights button, the camera drag and the left-hand layout.
#include <cmath>

#include "CarRig.h"
#include "engine/core/Application.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingButtons.h"
#include "vehicle/CameraMove.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiButton.h"
#include "vehicle/GuiButtonRect.h"
#include "vehicle/GuiPad.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadThrotle.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GuiPadXY.h"
#include "vehicle/GuiSteerWheel.h"
#include "vehicle/GuiTexture.h"
#include "vehicle/GyroManage.h"
#include "vehicle/InputGyro.h"
#include "vehicle/PlayerMove.h"
#include "vehicle/TouchControls.h"

using namespace sp;
using namespace sp::cartest;

namespace {

Touch touch(int finger, TouchPhase phase, float x, float y) {
    Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = Vector2(x, y);
    return t;
}

struct PadRig : CarRig {
    // A pad of type P on its own object, its picture covering `zone`, started.
    template <class P>
    P* pad(const Rect& zone) {
        GameObject* go = GameObject::Create("Pad");
        go->AddComponent<GuiTexture>()->pixelInset = zone;
        return go->AddComponent<P>();
    }
};

TEST_F(PadRig, APadBelongsToTheFingerThatBeganInsideIt) {
    auto* p = pad<GuiPadVertical>(Rect(0, 100, 100, 200));
    p->UpdateMe(touch(1, TouchPhase::Began, 50, 250));
    EXPECT_EQ(p->status, 0) << "not started: inactive";
    p->StartMe();
    EXPECT_TRUE(p->isActive);

    // Begins outside and slides in: never pressed.
    p->UpdateMe(touch(4, TouchPhase::Began, 300, 150));
    p->UpdateMe(touch(4, TouchPhase::Moved, 50, 150));
    p->UpdateMe(touch(4, TouchPhase::Stationary, 50, 150));
    EXPECT_EQ(p->status, 0);
    EXPECT_EQ(p->lastFingerId, -1);

    p->UpdateMe(touch(3, TouchPhase::Began, 50, 250));
    EXPECT_EQ(p->status, 1);
    EXPECT_EQ(p->lastFingerId, 3);
    // Another finger's moves change nothing; the owner keeps it wherever it slides.
    p->UpdateMe(touch(4, TouchPhase::Moved, 50, 110));
    EXPECT_EQ(p->status, 1);
    EXPECT_FLOAT_EQ(p->position.y, 1.0f);
    p->UpdateMe(touch(3, TouchPhase::Stationary, 50, 250));
    EXPECT_EQ(p->status, 2);
    p->UpdateMe(touch(3, TouchPhase::Moved, 400, 120));  // out of the zone, low
    EXPECT_EQ(p->status, 2);
    EXPECT_FLOAT_EQ(p->position.y, -1.0f);
    p->UpdateMe(touch(3, TouchPhase::Ended, 400, 120));
    EXPECT_EQ(p->status, 5);
    p->ResetPad();
    EXPECT_EQ(p->status, 0);
    EXPECT_EQ(p->lastFingerId, -1);
    EXPECT_FLOAT_EQ(p->position.y, 0.0f);
    // A cancelled touch ends the press the same way.
    p->UpdateMe(touch(2, TouchPhase::Began, 10, 290));
    p->UpdateMe(touch(2, TouchPhase::Canceled, 10, 290));
    EXPECT_EQ(p->status, 5);
    p->setActive(false);
    EXPECT_EQ(p->status, 0);
    p->UpdateMe(touch(5, TouchPhase::Began, 50, 250));
    EXPECT_EQ(p->status, 0);
}

TEST_F(PadRig, TheThrottlePadSplitsAtThirtyFivePercent) {
    auto* p = pad<GuiPadVertical>(Rect(0, 100, 100, 200));
    p->StartMe();
    EXPECT_FLOAT_EQ(p->PositionY0, 170.0f);
    struct Case {
        float y, value;
    } cases[] = {{170, 1}, {169.9f, -1}, {299, 1}, {101, -1}};
    for (const Case& c : cases) {
        p->UpdateMe(touch(1, TouchPhase::Began, 50, c.y));
        EXPECT_FLOAT_EQ(p->position.y, c.value) << c.y;
        p->ResetPad();
    }
}

TEST_F(PadRig, TheSidePadRampsRestartsOnASideChangeAndFallsBack) {
    auto* p = pad<GuiPadHorizontale>(Rect(400, 0, 300, 100));
    p->StartMe();
    p->UpdateMe(touch(1, TouchPhase::Began, 650, 50));  // right of the centre (550)
    frames(10);                                         // 0.2 s at 2.2 per second
    EXPECT_NEAR(p->position.x, 0.44f, 1e-4);
    frames(30);
    EXPECT_FLOAT_EQ(p->position.x, 1.0f);
    p->UpdateMe(touch(1, TouchPhase::Moved, 450, 50));  // over to the left
    EXPECT_FLOAT_EQ(p->targetPosition.x, -1.0f);
    EXPECT_FLOAT_EQ(p->position.x, 0.0f);
    frames(5);
    EXPECT_NEAR(p->position.x, -0.22f, 1e-4);
    p->UpdateMe(touch(1, TouchPhase::Ended, 450, 50));
    p->ResetPad();  // only the target goes
    EXPECT_NEAR(p->position.x, -0.22f, 1e-4);
    EXPECT_FLOAT_EQ(p->targetPosition.x, 0.0f);
    frames(1);
    EXPECT_NEAR(p->position.x, -0.06f, 1e-4);  // 8 per second
    frames(1);
    EXPECT_FLOAT_EQ(p->position.x, 0.0f);
}

TEST_F(PadRig, TheWheelTurnsWithTheFingerAndComesBackAlone) {
    auto* w = pad<GuiSteerWheel>(Rect(500, 50, 200, 200));
    w->wheelTexture = w->GetComponent<GuiTexture>();
    w->StartMe();
    EXPECT_FALSE(w->wheelTexture->drawn);                  // the wheel draws its picture itself
    EXPECT_FLOAT_EQ(w->wheelPosition.y, 480.0f - 250.0f);  // interface rect, y from the top
    // A finger at the top of the wheel sweeping a quarter turn clockwise, to its right side.
    w->UpdateMe(touch(1, TouchPhase::Began, 600, 240));
    for (int a = 80; a >= 0; a -= 10) {
        float r = 90 * Mathf::Deg2Rad * a / 90.0f;
        w->UpdateMe(touch(1, TouchPhase::Moved, 600 + 90 * std::cos(r), 150 + 90 * std::sin(r)));
    }
    EXPECT_NEAR(w->wheelAngle, 90.0f, 1e-2);
    EXPECT_NEAR(w->position, 90.0f / 200.0f, 1e-4);
    w->UpdateMe(touch(1, TouchPhase::Ended, 690, 150));
    w->ResetPad();
    frames(10);  // 0.2 s at 400 degrees per second
    EXPECT_NEAR(w->wheelAngle, 10.0f, 1e-2);
    frames(2);
    EXPECT_FLOAT_EQ(w->wheelAngle, 0.0f);
    EXPECT_FLOAT_EQ(w->position, 0.0f);
}

TEST_F(PadRig, DragAreaButtonsJoystickAndSlider) {
    auto* c = pad<GuiPad>(Rect(100, 100, 200, 100));
    c->StartMe();
    c->UpdateMe(touch(1, TouchPhase::Began, 250, 100));
    EXPECT_EQ(c->position, Vector2(250, 100));  // raw pixels
    c->ResetPad();
    c->Normalize = true;
    c->UpdateMe(touch(1, TouchPhase::Began, 250, 100));
    EXPECT_FLOAT_EQ(c->position.x, 0.5f);
    EXPECT_FLOAT_EQ(c->position.y, -1.0f);

    auto* b = pad<GuiButton>(Rect(0, 0, 100, 60));
    b->transform()->SetPosition(Vector3(0.5f, 0.25f, 0));
    b->StartMe();
    EXPECT_EQ(b->touchZone, Rect(400, 120, 100, 60));
    b->UpdateMe(touch(2, TouchPhase::Began, 420, 170));
    EXPECT_EQ(b->status, 1);
    EXPECT_TRUE(b->left);
    EXPECT_FALSE(b->up);
    b->UpdateMe(touch(2, TouchPhase::Moved, 490, 125));  // left/up are set when it begins
    EXPECT_TRUE(b->left);
    b->ResetButton();
    GameObject* go = GameObject::Create("Rect");
    auto* br = go->AddComponent<GuiButtonRect>();
    br->myRect = Rect(10, 10, 40, 40);
    br->StartMe();
    br->UpdateMe(touch(3, TouchPhase::Began, 45, 15));
    EXPECT_EQ(br->status, 1);
    EXPECT_FALSE(br->left);
    EXPECT_TRUE(br->up);

    auto* xy = pad<GuiPadXY>(Rect(0, 0, 200, 100));
    xy->StartMe(160);
    EXPECT_FLOAT_EQ(xy->knobSize, 40.0f);
    xy->UpdateMe(touch(4, TouchPhase::Began, 190, 50));  // 90 px right of the centre
    EXPECT_FLOAT_EQ(xy->position.x, 0.9f);
    EXPECT_FLOAT_EQ(xy->cercleMobilePad.x, 150.0f);  // held to a radius of 50
    xy->UpdateMe(touch(4, TouchPhase::Ended, 190, 50));
    EXPECT_EQ(xy->cercleMobilePad, Vector2(100, 50));

    auto* th = pad<GuiPadThrotle>(Rect(0, 0, 60, 200));
    th->StartMe();
    EXPECT_FLOAT_EQ(th->PositionY0, 30.0f);
    th->UpdateMe(touch(5, TouchPhase::Began, 30, 200));
    EXPECT_FLOAT_EQ(th->targetPosition.y, 1.0f);
    frames(10);  // 3 per second
    EXPECT_NEAR(th->position.y, 0.6f, 1e-4);
    th->UpdateMe(touch(5, TouchPhase::Moved, 30, 10));  // below the line: target kept
    EXPECT_FLOAT_EQ(th->targetPosition.y, 1.0f);
    th->ThrottleCmdSet(0.25f);
    EXPECT_FLOAT_EQ(th->position.y, 0.25f);
}

TEST_F(PadRig, TiltReadsSideTiltAbsoluteAndRollAgainstTheHeldNeutral) {
    GameObject* go = GameObject::Create("Phone");
    auto* g = go->AddComponent<InputGyro>();
    auto read = [&](Vector3 a) {
        Input::InjectAcceleration(a);
        frames(1);
        g->UpdateMe();
    };
    Config::Step = Config::stepInGameButNotReady;
    read(Vector3(std::sin(10 * Mathf::Deg2Rad), -0.3f, -0.9f));  // held at 10 degrees, tipped back
    EXPECT_NEAR(g->pitchReal, 90 * std::sin(10 * Mathf::Deg2Rad), 1e-3);
    EXPECT_FLOAT_EQ(g->roll, 0.0f);  // the neutral follows while waiting
    EXPECT_FLOAT_EQ(g->defaultRoll, 27.0f);
    Config::Step = Config::stepInGame;
    read(Vector3(std::sin(10 * Mathf::Deg2Rad), -0.3f, -0.9f));
    EXPECT_FLOAT_EQ(g->roll, 0.0f);  // kept there after the start: no roll
    EXPECT_GT(g->pitch, 0.4f);       // but the side tilt is absolute
    read(Vector3(50.0f / 90, -0.3f, -0.9f));
    EXPECT_FLOAT_EQ(g->pitch, 1.0f);  // 50 degrees: clamped
    read(Vector3(0, -0.5f, -0.8f));   // 18 degrees more roll than the neutral
    EXPECT_NEAR(g->roll, 18.0f / 20, 1e-4);
    read(Vector3(0, -0.3f, 0.9f));  // face down: mirrored about 180
    EXPECT_FLOAT_EQ(g->rollReal, 153.0f);
    g->ResetRoll();
    EXPECT_FLOAT_EQ(g->defaultRoll, g->rollReal);
}

// ----- the touch device on the real car -----

struct TouchRig : CarRig {
    GetButtons* gb = nullptr;
    GameObject* car = nullptr;
    CarController* vc = nullptr;
    CameraMove* cam = nullptr;

    void start(int padMode, bool leftHand = true) {
        Config::PadMode = padMode;
        Config::leftHand = leftHand;
        ground();
        GameObject* mc = GameObject::Create("Main Camera");
        cam = mc->AddComponent<CameraMove>();
        gb = TouchControls::Build()->GetComponent<GetButtons>();
        rt->BeginBuild();
        car = playerCar();
        car->GetComponent<MyPlayerManager>()->touchDevice = true;
        rt->EndBuild();
        vc = car->GetComponent<CarController>();
        frames(30);
        Config::Step = Config::stepInGameButNotReady;
    }
    static Vector2 at(const GuiTouchPad* p, float fx, float fy) {
        return Vector2(p->touchZone.x + p->touchZone.width * fx, p->touchZone.y + p->touchZone.height * fy);
    }
    void down(int f, Vector2 p) {
        Input::InjectTouch(f, TouchPhase::Began, p);
        frames(1);
    }
    void move(int f, Vector2 p) {
        Input::InjectTouch(f, TouchPhase::Moved, p);
        frames(1);
    }
    void up(int f, Vector2 p) {
        Input::InjectTouch(f, TouchPhase::Ended, p);
        frames(1);
    }
};

TEST_F(TouchRig, TheThrottlePadStartsTheGameThenDrivesAndBrakes) {
    start(1);
    Vector2 gas = at(gb->padLeftPad.get(), 0.5f, 0.8f);
    down(0, gas);
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    frames(1);
    EXPECT_FLOAT_EQ(vc->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 0.0f);
    move(0, at(gb->padLeftPad.get(), 0.5f, 0.1f));  // slid down to the brake part
    frames(1);
    EXPECT_FLOAT_EQ(vc->brakeInput, 1.0f);
    up(0, at(gb->padLeftPad.get(), 0.5f, 0.1f));
    frames(2);
    EXPECT_FLOAT_EQ(vc->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(vc->brakeInput, 0.0f);
    EXPECT_EQ(gb->padLeftPad->status, 0);
    // The handbrake button holds the rear wheels while pressed.
    Vector2 hb = at(gb->buttonHandbrake.get(), 0.5f, 0.5f);
    down(1, hb);
    frames(1);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
    up(1, hb);
    frames(2);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 0.0f);
}

TEST_F(TouchRig, ButtonsModeSteersWithTheSidePadEveryFrame) {
    start(1);
    Config::Step = Config::stepInGame;
    GuiPadHorizontale* side = gb->padRightPad.get();
    ASSERT_TRUE(side->gameObject()->activeInHierarchy());
    down(0, at(side, 0.9f, 0.5f));
    frames(20);
    EXPECT_NEAR(vc->steerInput, 0.7f, 1e-4);
    move(0, at(side, 0.1f, 0.5f));
    frames(20);
    EXPECT_NEAR(vc->steerInput, -0.7f, 1e-4);
    up(0, at(side, 0.1f, 0.5f));
    frames(20);
    EXPECT_NEAR(vc->steerInput, 0.0f, 1e-4);  // sent with no finger on the pad too
}

TEST_F(TouchRig, WheelModeSteersWithTheWheelAndItsReturnReachesTheCar) {
    start(2);
    Config::Step = Config::stepInGame;
    GuiSteerWheel* w = gb->padSteerPad.get();
    ASSERT_TRUE(w->gameObject()->activeInHierarchy());
    ASSERT_FALSE(gb->padRightPad->gameObject()->activeInHierarchy());
    Vector2 c = w->wheelCenter;
    float r = w->touchZone.width * 0.4f;
    down(0, c + Vector2(0, r));
    for (int a = 80; a >= -60; a -= 10) {
        float rad = a * Mathf::Deg2Rad;
        Input::InjectTouch(0, TouchPhase::Moved, c + Vector2(r * std::cos(rad), r * std::sin(rad)));
        frames(1);
    }
    frames(1);
    EXPECT_NEAR(w->wheelAngle, 150.0f, 0.5f);
    EXPECT_NEAR(vc->steerInput, 150.0f / 200.0f, 1e-3);  // identity wheel curve
    up(0, c + Vector2(r, 0));
    frames(30);
    EXPECT_FLOAT_EQ(w->wheelAngle, 0.0f);
    EXPECT_NEAR(vc->steerInput, 0.0f, 1e-5);
}

TEST_F(TouchRig, TiltModeSteersWithTheSideTilt) {
    start(0);
    EXPECT_FALSE(gb->padRightPad->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gb->padSteerPad->gameObject()->activeInHierarchy());
    Config::Step = Config::stepInGame;
    Input::InjectAcceleration(Vector3(-17.5f / 90, 0, -1));  // half of the full tilt, to the left
    frames(2);
    EXPECT_NEAR(vc->steerInput, -0.5f, 1e-4);
    Input::InjectAcceleration(Vector3(0.8f, 0, -0.6f));
    frames(2);
    EXPECT_NEAR(vc->steerInput, 1.0f, 1e-4);
    Input::ClearInjectedAcceleration();
}

TEST_F(TouchRig, TheLightsButtonActsOncePerTap) {
    start(1);
    GyroManage* g = car->GetComponent<GyroManage>();
    Vector2 p = at(gb->buttonBreak.get(), 0.5f, 0.5f);
    down(0, p);
    frames(10);  // held: no repeat
    EXPECT_TRUE(g->isActive);
    up(0, p);
    frames(1);
    EXPECT_EQ(gb->buttonBreak->status, 0);
    down(1, p);
    EXPECT_FALSE(g->isActive);
}

TEST_F(TouchRig, DraggingTheMiddleSwingsTheViewAndLettingGoSwingsItBack) {
    start(1);
    GuiPad* centre = gb->padCenterPad.get();
    Vector2 p = at(centre, 0.5f, 0.5f);
    down(0, p);
    EXPECT_FALSE(cam->isRetourAngleNormal);
    frames(1);
    move(0, p + Vector2(30, 20));
    EXPECT_NEAR(cam->rotateView.x, -4.0f, 1e-4);  // dragging up turns the view down
    EXPECT_NEAR(cam->rotateView.y, 6.0f, 1e-4);
    up(0, p + Vector2(30, 20));
    EXPECT_TRUE(cam->isRetourAngleNormal);
    EXPECT_EQ(centre->status, 0);
}

TEST_F(TouchRig, LeftHandLayoutPutsTheThrottleUnderTheLeftThumbAndMirrorsOtherwise) {
    start(1, true);
    const float half = float(Screen::width()) / 2;
    Rect centre = gb->padCenterPad->touchZone;
    auto sideOf = [&](const GuiTouchPad* p) { return p->touchZone.x + p->touchZone.width / 2 < half ? -1 : 1; };
    EXPECT_EQ(sideOf(gb->padLeftPad.get()), -1);
    EXPECT_EQ(sideOf(gb->buttonHandbrake.get()), -1);
    EXPECT_EQ(sideOf(gb->padRightPad.get()), 1);
    EXPECT_EQ(sideOf(gb->padSteerPad.get()), 1);
    Rect leftThrottle = gb->padLeftPad->touchZone;

    Config::leftHand = false;  // the option changes while playing
    frames(1);
    EXPECT_EQ(sideOf(gb->padLeftPad.get()), 1);
    EXPECT_EQ(sideOf(gb->buttonHandbrake.get()), 1);
    EXPECT_EQ(sideOf(gb->padRightPad.get()), -1);
    EXPECT_EQ(sideOf(gb->padSteerPad.get()), -1);
    EXPECT_EQ(gb->padCenterPad->touchZone, centre);  // the drag area does not move
    EXPECT_FLOAT_EQ(gb->padLeftPad->touchZone.width, leftThrottle.width);
    EXPECT_FLOAT_EQ(gb->padLeftPad->touchZone.x, float(Screen::width()) - leftThrottle.x - leftThrottle.width);
    // Where the throttle was no longer drives; the mirrored throttle does.
    Config::Step = Config::stepInGame;
    Vector2 oldThrottle(leftThrottle.x + leftThrottle.width / 2, leftThrottle.y + leftThrottle.height * 0.8f);
    down(0, oldThrottle);
    frames(2);
    EXPECT_FLOAT_EQ(vc->gasInput, 0.0f);
    up(0, oldThrottle);
    down(1, at(gb->padLeftPad.get(), 0.5f, 0.8f));
    frames(2);
    EXPECT_FLOAT_EQ(vc->gasInput, 1.0f);
    // The pads keep the design sizes times the interface scale.
    EXPECT_NEAR(gb->padSteerPad->touchZone.width, TouchControls::PadSize * Config::WidthRatio, 1e-3);
}

}  // namespace
