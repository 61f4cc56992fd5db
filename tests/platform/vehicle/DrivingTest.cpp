// How the police sedan drives: top speed and speed cap, gears and reverse, the handbrake
// turn under the drift and the road presets, and a steady corner on the road preset.
#include "VehicleFixture.h"

using namespace sp;
using namespace sp::test;

namespace {

using DrivingTest = VehicleFixture;

TEST_F(DrivingTest, FullThrottleReachesTopSpeedAndNeverPassesTheCap) {
    ground();
    spawn(HandlingPreset::kRoad, Vector3(0, 0, -1450));
    float maxKmh = 0;
    int gearsSeen = 0, lastGear = ctl->gear();
    float t100 = -1;
    for (int s = 0; s < 2500; ++s) {  // 50 s
        inputs(1, 0, 0, 0);
        steps(1);
        maxKmh = std::max(maxKmh, kmh());
        if (t100 < 0 && kmh() >= 100) t100 = float(s) * 0.02f;
        if (ctl->gear() > lastGear) ++gearsSeen;
        lastGear = ctl->gear();
        ASSERT_LE(ctl->engineRpm(), ctl->engine.maxRpm + 1);
        ASSERT_GE(ctl->enginePitch(), ctl->engine.minPitch);
        ASSERT_LE(ctl->enginePitch(), ctl->engine.maxPitch);
    }
    EXPECT_GE(maxKmh, 179.0f);
    EXPECT_LE(maxKmh, 180.0f);
    EXPECT_GE(gearsSeen, 3);
    EXPECT_GT(t100, 4.0f);  // a heavy sedan, not a rocket
    EXPECT_LT(t100, 10.0f);
    EXPECT_LT(std::fabs(car->transform()->position().x), 1.0f);  // it runs straight

    // A mission cap lowered on the move: the car slows down to it and stays under.
    ctl->speedCap = 90;
    drive(600, [&](int) { inputs(1, 0, 0, 0); });
    EXPECT_LE(kmh(), 90.0f);
    EXPECT_GT(kmh(), 88.0f);
}

TEST_F(DrivingTest, SpeedCapHoldsFromAStandstill) {
    ground();
    spawn(HandlingPreset::kRoad, Vector3(0, 0, -1450));
    ctl->speedCap = 80;  // what GetMaxspeed / SetMaxspeed work on
    float maxKmh = 0;
    drive(1500, [&](int) {
        inputs(1, 0, 0, 0);
        maxKmh = std::max(maxKmh, kmh());
    });
    maxKmh = std::max(maxKmh, kmh());
    EXPECT_LE(maxKmh, 80.0f);
    EXPECT_GE(maxKmh, 79.0f);
    EXPECT_EQ(ctl->speedLimit(), 80.0f);
}

TEST_F(DrivingTest, HoldingTheBrakeAtAStandstillReverses) {
    ground();
    spawn(HandlingPreset::kRoad);
    drive(300, [&](int) { inputs(0, 1, 0, 0); });
    EXPECT_EQ(ctl->gear(), -1);
    EXPECT_LT(kmh(), -20.0f);
    EXPECT_GE(kmh(), -ctl->reverseSpeed - 0.5f);
    // Gas while rolling backwards brakes first, then drives forward.
    drive(250, [&](int) { inputs(1, 0, 0, 0); });
    EXPECT_GT(ctl->gear(), 0);
    EXPECT_GT(kmh(), 10.0f);
    // And the brakes stop it (held on, it then backs away again).
    float slowest = 1e9f;
    drive(200, [&](int) {
        inputs(0, 1, 0, 0);
        slowest = std::min(slowest, std::fabs(kmh()));
    });
    EXPECT_LT(slowest, 1.5f);
    EXPECT_EQ(ctl->gear(), -1);
}

// A handbrake turn at 60 km/h: handbrake and full lock for half a second, then the
// handbrake off, still steering into the turn with a little throttle. Returns how long the
// rear-right tyre kept sliding (s).
float handbrakeTurn(VehicleFixture& f, int preset, bool counterSteer, float* minKmh = nullptr) {
    f.ground();
    f.spawn(preset);
    f.ctl->useCounterSteering = counterSteer;
    f.accelerateTo(60);
    f.holdSpeed(60, 50);
    EXPECT_NEAR(f.kmh(), 60, 3);
    int longest = 0, run = 0;
    float lowest = 1e9f;
    for (int s = 0; s < 300; ++s) {
        bool pull = s < 25;
        f.inputs(pull ? 0.0f : 0.3f, 0, s < 150 ? -1.0f : 0.0f, pull ? 1.0f : 0.0f);
        f.steps(1);
        run = f.probe->last ? run + 1 : 0;
        longest = std::max(longest, run);
        lowest = std::min(lowest, f.kmh());
        EXPECT_EQ(f.probe->last, f.ctl->driftStatus());
    }
    if (minKmh) *minKmh = lowest;
    return float(longest) * 0.02f;
}

TEST(HandbrakeTurn, DriftPresetSlidesLongAndRoadPresetRegainsGripSooner) {
    struct F : VehicleFixture {
        void TestBody() override {}
    };
    float drift, road, driftLow;
    {
        F f;
        drift = handbrakeTurn(f, HandlingPreset::kDrift, true, &driftLow);
        // The slide ends: by the end it drives on straight, gripping.
        EXPECT_FALSE(f.ctl->driftStatus());
        EXPECT_LT(std::fabs(f.ctl->driftAngle()), 5.0f);
    }
    {
        F f;
        road = handbrakeTurn(f, HandlingPreset::kRoad, false);
    }
    EXPECT_GE(drift, 1.0f);
    EXPECT_LT(road, drift);
    EXPECT_LT(road, 0.75f * drift);
    EXPECT_GT(driftLow, 15.0f);  // a slide, not a stop
}

TEST_F(DrivingTest, RoadPresetTakesASteadyCornerWithoutSliding) {
    ground();
    spawn(HandlingPreset::kRoad);
    accelerateTo(80);
    float yaw0 = car->transform()->eulerAngles().y;
    int slides = 0;
    drive(200, [&](int) {
        inputs(kmh() < 80 ? 0.5f : 0.1f, 0, 0.5f, 0);
        slides += ctl->driftStatus();
    });
    float turned = Mathf::DeltaAngle(yaw0, car->transform()->eulerAngles().y);
    EXPECT_EQ(slides, 0);
    EXPECT_GT(turned, 30.0f);  // it did turn right
    EXPECT_GT(kmh(), 60.0f);
    EXPECT_LT(std::fabs(car->transform()->eulerAngles().z - (car->transform()->eulerAngles().z > 180 ? 360 : 0)),
              6.0f);  // the anti-roll bars keep the body fairly level
}

}  // namespace
