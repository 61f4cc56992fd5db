// Drive feel on the real car in its drift handling, through the whole input chain: a
// player can throw the car into a slide with the handbrake and hold it through a long
// corner on the throttle, steering into the corner and catching it (the car's
// counter-steer assist helps), on the keyboard and on a gamepad; the held slide scores,
// raises the multiplier and banks into coins once it ends.
#include <cmath>
#include <functional>

#include "CarRig.h"
#include "platform/vehicle/CarController.h"

using namespace sp;
using namespace sp::cartest;

namespace {

struct DriveFeel : CarRig {
    GameObject* car = nullptr;
    CarController* vc = nullptr;
    CarPhysics* cp = nullptr;

    // What happened during the held part of the slide.
    struct Hold {
        float headingChange = 0;  // degrees turned
        float minKmh = 1e9f;
        float maxSlide = 0;    // degrees between heading and travel
        int startedAt = -1;    // hold frame at which the drift was running
        int brokenFrames = 0;  // frames it was not running after that
        int factor = 0;
    };

    void SetUp() override {
        CarRig::SetUp();
        Config::MODE_DRIFT = true;
        Config::PadMode = 1;
        VehicleSettings::SetBehaviorPreset(3);
        DataHandler::GetOrCreate()->data.balance = 0;
        panel();
        ground(3000);
        car = playerCar(Vector3(0, 0, -1200));
        vc = car->GetComponent<CarController>();
        cp = car->GetComponent<CarPhysics>();
        frames(40);
        Config::Step = Config::stepInGameButNotReady;
    }
    float yaw() const { return car->transform()->eulerAngles().y; }

    // `entry` frames of throwing it in, then `hold` frames of holding; `control(frame, slide)`
    // plays the player's hands.
    Hold drive(int entry, int hold, const std::function<void(int, float)>& control) {
        Hold h;
        float y0 = yaw();
        for (int i = 0; i < entry + hold; ++i) {
            float slide = vc->driftAngle();
            control(i, slide);
            frames(1);
            if (i < entry) continue;
            h.minKmh = std::min(h.minKmh, vc->speedKmh());
            h.maxSlide = std::max(h.maxSlide, std::fabs(slide));
            if (cp->isDrifting && h.startedAt < 0) h.startedAt = i - entry;
            if (h.startedAt >= 0) h.brokenFrames += !cp->isDrifting;
            h.factor = std::max(h.factor, cp->driftFactor);
        }
        h.headingChange = -Mathf::DeltaAngle(y0, yaw());  // a left-hand corner
        return h;
    }
    void expectHeld(const Hold& h) {
        EXPECT_GT(h.headingChange, 70.0f);  // through a long corner
        EXPECT_GE(h.startedAt, 0);
        EXPECT_LT(h.startedAt, 20);    // the slide starts at once
        EXPECT_EQ(h.brokenFrames, 0);  // one unbroken drift
        EXPECT_GT(h.minKmh, 40.0f);    // it keeps its speed
        EXPECT_LT(h.maxSlide, 60.0f);  // never a spin
        EXPECT_GE(h.factor, 2);
        // Straightened up, the drift drains and banks into coins.
        for (int i = 0; i < 500 && cp->isDrifting; ++i) frames(1);
        EXPECT_FALSE(cp->isDrifting);
        EXPECT_GT(cp->driftPointTotal, 300);
        EXPECT_EQ(balance(), cp->driftPointTotal / 10);
    }
    void accelerateTo(float kmh, const std::function<void()>& gas) {
        for (int i = 0; i < 2000 && vc->speedKmh() < kmh; ++i) {
            gas();
            frames(1);
        }
        ASSERT_GE(vc->speedKmh(), kmh);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
};

TEST_F(DriveFeel, KeyboardHoldsASlideThroughACorner) {
    Input::InjectKey(KeyCode::W, true);
    accelerateTo(70, [] {});
    bool left = false, right = false;
    auto steer = [&](bool l, bool r) {
        if (l != left) Input::InjectKey(KeyCode::A, left = l);
        if (r != right) Input::InjectKey(KeyCode::D, right = r);
    };
    Hold h = drive(18, 230, [&](int i, float slide) {
        if (i == 0) Input::InjectKey(KeyCode::Space, true);  // throw it in
        if (i == 18) Input::InjectKey(KeyCode::Space, false);
        // Into the corner on full throttle; a tap of opposite lock if it swings too wide.
        steer(slide<40, slide> 45);
    });
    steer(false, false);
    expectHeld(h);
}

TEST_F(DriveFeel, GamepadHoldsASlideThroughACorner) {
    Input::InjectGamepadConnected(0, true);
    Input::InjectGamepadAxis(0, GamepadAxis::RightTrigger, 1);
    accelerateTo(70, [] {});
    Hold h = drive(18, 230, [&](int i, float slide) {
        Input::InjectGamepadButton(0, GamepadButton::South, i < 18);
        // The stick holds the slide near 30 degrees: into the corner below, opposite lock above.
        float stick = i < 18 ? -1.0f : Mathf::Clamp((slide - 30) / 15, -1.0f, 1.0f);
        Input::InjectGamepadAxis(0, GamepadAxis::LeftX, stick);
    });
    Input::InjectGamepadAxis(0, GamepadAxis::LeftX, 0);
    expectHeld(h);
}

}  // namespace
