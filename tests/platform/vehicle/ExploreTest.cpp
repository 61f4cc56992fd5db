/*
 * Prints how the sedan drives rather than asserting anything: one run goes flat out along a
 * straight, the other makes handbrake turns under two presets and three throttle modes. Both build
 * on VehicleFixture, which supplies the ground and the car and advances time in steps of 0.02 s,
 * so inputs go in before a step and readings are taken after it. Environment variables narrow the
 * runs and switch on the detailed output.
 */
#include <cstdio>
#include <cstdlib>

#include "VehicleFixture.h"

using namespace sp;
using namespace sp::test;

namespace {
using Explore = VehicleFixture;

TEST_F(Explore, TopSpeed) {
    ground();
    spawn(5, Vector3(0, 0, -1450));
    // TOP sets the top speed and the cap to the same number. Text that atof cannot parse gives 0.
    if (std::getenv("TOP")) ctl->topSpeed = ctl->speedCap = std::atof(std::getenv("TOP"));
    std::printf("rest y %.3f comp %.3f\n", car->transform()->position().y, ctl->wheels[0]->compression());
    float maxK = 0;
    for (int s = 0; s < 3000; ++s) {
        inputs(1, 0, 0, 0);
        steps(1);
        maxK = std::max(maxK, kmh());
        // One line every 100 steps (2 s), and every 10 steps (0.2 s) between steps 200 and 500,
        // that is from 4 s to 10 s.
        if (s % 100 == 0 || (s > 200 && s < 500 && s % 10 == 0)) {
            WheelHit h; ctl->wheels[3]->GetGroundHit(h);
            std::printf("t %.1f kmh %.1f gear %d rpm %.0f slipF %.3f x %.2f yaw %.2f\n", s * 0.02f, kmh(), ctl->gear(),
                        ctl->engineRpm(), h.forwardSlip, car->transform()->position().x, car->transform()->eulerAngles().y);
        }
    }
    std::printf("max %.2f\n", maxK);
}

// Gets the car to a steady 60, then pulls the handbrake at full lock for 25 steps (0.5 s) and
// centres the steering. Mode 0 then coasts, mode 1 holds half throttle and mode 2 sets the
// throttle from the drift angle.
void turn(VehicleFixture& f, int preset, bool counter, int mode, bool verbose) {
    f.ground();
    f.spawn(preset);
    f.ctl->useCounterSteering = counter;
    f.accelerateTo(60);
    f.holdSpeed(60, 50);
    int firstTrue = -1, lastTrue = -1;
    int longest = 0, run = 0;
    float minK = 999;
    for (int s = 0; s < 400; ++s) {
        float hb = s < 25 ? 1.0f : 0.0f;
        float steer = s < 25 ? -1.0f : 0.0f;
        float gas = 0;
        if (mode == 1) gas = s >= 25 ? 0.5f : 0.0f;
        if (mode == 2 && s >= 25) {
            // a player holding the slide: throttle to keep the angle near 35 degrees
            float a = std::fabs(f.ctl->driftAngle());
            // At 30 degrees this gives 0.9, at 40 it gives 0.2. From step 201 on the angle no
            // longer matters and the throttle stays at 0.3.
            gas = a < 35 ? 0.9f : 0.2f;
            if (s > 200) gas = 0.3f;
        }
        f.inputs(gas, 0, steer, hb);
        f.steps(1);
        if (f.ctl->driftStatus()) {
            if (firstTrue < 0) firstTrue = s;
            lastTrue = s;
            ++run;
            // The longest unbroken slide, which can be shorter than the span from firstTrue to
            // lastTrue when the tyre grips in between.
            longest = std::max(longest, run);
        } else {
            run = 0;
        }
        minK = std::min(minK, f.kmh());
        if (verbose && s % 10 == 0) {
            WheelHit h; f.ctl->wheels[3]->GetGroundHit(h);
            std::printf("  s %d kmh %.1f angle %.1f slip %.3f yawrate %.2f drift %d gear %d\n", s, f.kmh(), f.ctl->driftAngle(),
                        h.sidewaysSlip, f.rb->angularVelocity().y, int(f.ctl->driftStatus()), f.ctl->gear());
        }
    }
    std::printf("preset %d mode %d counter %d: first %d last %d longest %.2f s, min speed %.1f, end %.1f angle %.1f\n", preset, mode,
                int(counter), firstTrue, lastTrue, longest * 0.02f, minK, f.kmh(), f.ctl->driftAngle());
}

TEST_F(Explore, Turns) {
    int mode = std::getenv("MODE") ? std::atoi(std::getenv("MODE")) : -1;
    int preset = std::getenv("PRESET") ? std::atoi(std::getenv("PRESET")) : -1;
    bool verbose = std::getenv("V") != nullptr;
    for (int p : {3, 5})
        for (int m : {0, 1, 2}) {
            // A value of -1 means no filter. MODE=1 with PRESET=3 leaves one of the six
            // combinations.
            if ((mode >= 0 && m != mode) || (preset >= 0 && p != preset)) continue;
            RuntimeOptions o; o.persistent = false; o.seed = 1;
            Runtime r(o);
            VehicleFixture* fx = nullptr; (void)fx;
            struct F : VehicleFixture { void TestBody() override {} } f;
            // Counter-steering is on for preset 3 only.
            turn(f, p, p == 3, m, verbose);
        }
}

}  // namespace
