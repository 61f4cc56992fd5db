// The helicopter's flight model on the real prefab: the engine's spin-up before any
// lift, the smoothing of the sticks, the derived limits, landing against crashing by
// collider tag and speed, the parts that break off, fire or splash, the lost report and
// the repair.
#include <cmath>

#include "HeliRig.h"
#include "engine/math/Mathf.h"

namespace sp::helitest {

using H = HelicopterController;

TEST_F(HeliRig, NoLiftBeforeHoverPowerThenClimbsToFullPower) {
    ground();
    H* h = heli();
    steps(5);
    const float rest = h->transform()->position().y;

    h->forceAltitude = 0.2f;  // not above 0.2: the engine stays off
    steps(5);
    EXPECT_EQ(h->EngineStatus, H::Engine_OFF);

    h->forceAltitude = 1;
    steps(1);
    EXPECT_EQ(h->EngineStatus, H::Engine_START);
    // Spinning up to idle power (half of gravity at 5 per second) keeps it on the ground.
    int n = 0;
    while (h->EngineStatus == H::Engine_START && n < 200) {
        steps(1);
        ++n;
        ASSERT_TRUE(h->IsOnGround);
        ASSERT_LT(h->transform()->position().y, rest + 0.05f);
    }
    EXPECT_EQ(h->EngineStatus, H::Engine_READY);
    EXPECT_NEAR(n * 0.02f, h->baseGravity * 0.5f / 5.0f, 0.05f);
    EXPECT_FLOAT_EQ(h->SpeedEngine, h->baseGravity * h->StatusEngineIdlePercent);

    steps(1);  // the next step above 0.2 lifts off
    EXPECT_FALSE(h->IsOnGround);
    EXPECT_TRUE(h->PropFast->activeSelf());
    EXPECT_FALSE(h->PropSlow->activeSelf());
    seconds(2.5f);
    EXPECT_EQ(h->EngineStatus, H::Engine_MAX);
    EXPECT_FLOAT_EQ(h->SpeedEngine, h->baseGravity);
    EXPECT_GT(h->transform()->position().y, rest + 4);
}

TEST_F(HeliRig, SticksRampUpAndDecayAtTheirRates) {
    H* h = flying(Vector3(0, 80, 0));
    h->forceForward = 1;
    h->forceStrafe = 1;
    seconds(0.1f);
    EXPECT_NEAR(h->hStrafe, 0.5f, 0.021f);  // 5 per second
    seconds(0.4f);
    EXPECT_NEAR(h->hMove.y, 0.5f, 0.021f);  // 1 per second
    EXPECT_GE(h->hStrafe, 0.96f - 1e-5f);   // at full stick it dithers one decay step below 1

    h->forceForward = 0;
    seconds(0.1f);
    EXPECT_NEAR(h->hMove.y, 0.3f, 0.021f);  // decays 2 per second

    // A partial stick: the value stops at the stick's size and dithers there.
    h->forceForward = 0.25f;
    seconds(1.0f);
    EXPECT_NEAR(h->hMove.y, 0.25f, 0.05f);

    // Altitude against its current sign ramps twice as fast.
    h->forceAltitude = 1;
    seconds(0.2f);
    const float up = h->hAltitude;
    EXPECT_NEAR(up, 0.4f, 0.021f);
    h->forceAltitude = -1;
    steps(1);
    EXPECT_NEAR(h->hAltitude, up - 0.02f * 2 * 2, 1e-4f);

    // Let go of everything: each value falls by one decay step per step, then dithers
    // around zero within one step.
    h->forceAltitude = h->forceForward = h->forceStrafe = 0;
    seconds(1.0f);
    EXPECT_LE(std::fabs(h->hMove.y), 0.04f + 1e-5f);
    EXPECT_LE(std::fabs(h->hStrafe), 0.04f + 1e-5f);
    EXPECT_LE(std::fabs(h->hAltitude), 0.04f + 1e-5f);
}

TEST_F(HeliRig, OnTheGroundTheForwardValueDoesNotBuild) {
    ground();
    H* h = heli();
    h->forceForward = 1;
    h->forceRight = 1;
    seconds(1);
    EXPECT_LE(std::fabs(h->hMove.y), 0.04f + 1e-5f);
    EXPECT_LE(std::fabs(h->hMove.x), 0.04f + 1e-5f);
    EXPECT_TRUE(h->IsOnGround);
}

TEST_F(HeliRig, DerivedLimitsFollowTheTopSpeed) {
    H* h = heli(Vector3(0, 50, 0));
    struct Row {
        float m, alt, fwd, turn, strafe, strafeMax, back, land;
    };
    for (Row r : {Row{30, 15.333f, 60, 15.667f, 18, 9, 9, 18}, Row{15, 7.667f, 30, 15, 9, 6, 4.5f, 15}}) {
        h->FORWARD_MAXSPEED = r.m;
        h->ChangeAllMaxspeed();
        EXPECT_NEAR(h->ALTITUDE_ACC, r.alt, 1e-3f) << r.m;
        EXPECT_NEAR(h->FORWARD_ACC, r.fwd, 1e-3f) << r.m;
        EXPECT_NEAR(h->TURN_ACC, r.turn, 1e-3f) << r.m;
        EXPECT_NEAR(h->STRAFE_ACC, r.strafe, 1e-3f) << r.m;
        EXPECT_NEAR(h->STRAFE_MAXSPEED, r.strafeMax, 1e-3f) << r.m;
        EXPECT_NEAR(h->BACKWARD_MAXSPEED, r.back, 1e-3f) << r.m;
        EXPECT_NEAR(h->LAND_MAXSPEED, r.land, 1e-3f) << r.m;
        EXPECT_NEAR(h->CRASH_MAXSPEED, r.land, 1e-3f) << r.m;
        EXPECT_EQ(h->CRASH_LAND_MAXSPEED, 17) << r.m;
    }
}

// Drops a flying helicopter onto the ground or into a wall at a set velocity.
struct ContactCase {
    const char* name;
    Vector3 velocity;
    float altitudeStick;
    bool canCrash;
    bool wall;  // into an obstacle (layer 11) instead of down onto the ground
    bool lands, crashes, sparks;
};

TEST_F(HeliRig, LandingSparksOrCrashByColliderTagAndSpeed) {
    const ContactCase cases[] = {
        {"gentle touch-down", {0, -3, 0}, 0, true, false, true, false, false},
        {"touch-down while still climbing on the stick", {0, -3, 0}, 0.5f, true, false, false, false, false},
        {"falling faster than 17 m/s", {0, -21, 0}, 0, true, false, false, true, false},
        // No crash: it bounces, then lands once slow enough.
        {"the same with crashes off", {0, -21, 0}, 0, false, false, true, false, false},
        {"rotor brushing a wall slowly", {0, 0, 6}, 0, true, true, false, false, true},
        {"into a wall at 24 m/s", {0, 0, 24}, 0, true, true, false, true, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ground();
        H* h;
        if (c.wall) {
            block("Wall", 11, Vector3(0, 10, 9), Vector3(40, 20, 1));
            h = flying(Vector3(0, 8, 2));
        } else {
            h = flying(Vector3(0, 1.2f, 0));
        }
        h->CanCrash = c.canCrash;
        h->forceAltitude = c.altitudeStick;
        h->body()->SetVelocity(c.velocity);
        bool sawSparks = false;
        for (int i = 0; i < 100 && !h->IsOnGround && !h->IsCrashing; ++i) {
            steps(1);
            if (h->IsPaleContact && h->SparksEffects->activeSelf()) sawSparks = true;
        }
        EXPECT_EQ(h->IsOnGround, c.lands);
        EXPECT_EQ(h->IsCrashing, c.crashes);
        EXPECT_EQ(sawSparks, c.sparks);
        if (c.lands) {
            EXPECT_EQ(h->EngineStatus, H::Engine_IDLEGROUND);
        }
    }
}

TEST_F(HeliRig, ALandingWithTheForcedStopWindsTheEngineDown) {
    ground();
    H* h = flying(Vector3(0, 1.2f, 0));
    h->ForceStopEngine = true;
    h->body()->SetVelocity(Vector3(0, -3, 0));
    seconds(1.5f);
    ASSERT_TRUE(h->IsOnGround);
    EXPECT_FALSE(h->ForceStopEngine);
    EXPECT_EQ(h->EngineStatus, H::Engine_STOP);
    seconds(5);
    EXPECT_EQ(h->EngineStatus, H::Engine_OFF);
    EXPECT_EQ(h->SpeedEngine, 0);
}

TEST_F(HeliRig, ACrashThrowsThePartsOffAndStartsAFireRepairPutsThemBack) {
    ground();
    H* h = flying(Vector3(0, 1.5f, 0));
    const int before = int(rt->objects().size());
    h->body()->SetVelocity(Vector3(0, -20, 0));
    seconds(0.3f);
    ASSERT_TRUE(h->IsCrashing);
    EXPECT_EQ(h->EngineStatus, H::Engine_OFF);
    EXPECT_FALSE(h->CrashWater);
    ASSERT_EQ(h->DetachDetailObjectClone.size(), h->DetachDetailObject.size());
    for (auto& part : h->DetachDetailObject) EXPECT_FALSE(part->activeSelf()) << part->name;
    for (auto& clone : h->DetachDetailObjectClone) {
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->transform()->parent(), nullptr);
        EXPECT_NE(clone->GetComponent<Rigidbody>(), nullptr);
    }
    ASSERT_TRUE(h->fireEffect);
    // The loose parts fly off.
    const Vector3 tailAt = h->DetachDetailObjectClone[0]->transform()->position();
    seconds(0.5f);
    EXPECT_GT((h->DetachDetailObjectClone[0]->transform()->position() - tailAt).magnitude(), 0.5f);
    // Fire (moved before each physics step) follows the wreck's centre.
    EXPECT_LT((h->fireEffect->transform()->position() - h->CenterMass->position()).magnitude(), 2.0f);

    h->RepairRespawnHeli();
    steps(1);
    EXPECT_FALSE(h->IsCrashing);
    EXPECT_EQ(h->EngineStatus, H::Engine_OFF);
    EXPECT_TRUE(h->DetachDetailObjectClone.empty());
    EXPECT_FALSE(h->fireEffect);
    for (auto& part : h->DetachDetailObject) EXPECT_TRUE(part->activeSelf()) << part->name;
    EXPECT_LE(int(rt->objects().size()), before);
    // Repaired, it starts and flies again.
    seconds(1);
    h->forceAltitude = 1;
    seconds(4);
    EXPECT_FALSE(h->IsCrashing);
    EXPECT_GT(h->transform()->position().y, 3);
}

TEST_F(HeliRig, WaterSplashesWithoutFireAndSaysWhy) {
    ground();
    block("Lake", 4, Vector3(0, 5, 0), Vector3(30, 4, 30), true);
    H* h = flying(Vector3(0, 9, 0));
    h->CanCrash = false;  // water crashes all the same
    runMission(45);
    h->body()->SetVelocity(Vector3(0, -6, 0));
    seconds(2);
    ASSERT_TRUE(h->IsCrashing);
    EXPECT_TRUE(h->CrashWater);
    EXPECT_FALSE(h->fireEffect);
    EXPECT_EQ(Config::failedExplication, H::WaterText);
    EXPECT_EQ(flow->lost, 1);
    h->RepairRespawnHeli();  // no fire to put out
    EXPECT_FALSE(h->CrashWater);
}

TEST_F(HeliRig, ACrashLosesOnlyARunningMission) {
    ground();
    block("Deadly", 13, Vector3(0, 20, 0), Vector3(10, 4, 10), true);
    H* h = flying(Vector3(0, 25, 0));
    h->body()->SetVelocity(Vector3(0, -8, 0));
    seconds(2);
    ASSERT_TRUE(h->IsCrashing);  // a deadly volume
    EXPECT_EQ(flow->lost, 0);    // free flight: nothing to lose, the wreck waits for a repair

    h->RepairRespawnHeli();
    h->transform()->SetPosition(Vector3(0, 1.5f, 0));
    h->StartAir();
    runMission(45);
    h->body()->SetVelocity(Vector3(0, -20, 0));
    seconds(0.3f);
    ASSERT_TRUE(h->IsCrashing);
    EXPECT_EQ(flow->lost, 1);
}

TEST_F(HeliRig, TheSpeedCapUsesTheTopSpeedFromCreation) {
    H* h = flying(Vector3(0, 200, 0));
    h->body()->SetVelocity(Vector3(0, 0, 40));
    steps(1);
    EXPECT_LE(h->body()->velocity().magnitude(), 30.01f);
    EXPECT_GT(h->body()->velocity().magnitude(), 28);
    // A lower top speed without the derived values: the cap only acts above the old 30.
    h->FORWARD_MAXSPEED = 15;
    h->body()->SetVelocity(Vector3(0, 0, 25));
    steps(1);
    EXPECT_GT(h->body()->velocity().magnitude(), 20);
    h->body()->SetVelocity(Vector3(0, 0, 35));
    steps(1);
    EXPECT_LE(h->body()->velocity().magnitude(), 15.01f);
    EXPECT_GT(h->body()->velocity().magnitude(), 14);
}

TEST_F(HeliRig, FlyingForwardAndTurningMovesAlongTheNose) {
    H* h = flying(Vector3(0, 100, 0));
    h->forceForward = 1;
    seconds(4);
    EXPECT_GT(h->SpeedForward, 10);
    EXPECT_GT(h->transform()->position().z, 20);
    EXPECT_NEAR(h->transform()->position().y, 100, 8);  // the altitude hold while steered
    EXPECT_GT(h->hTilt.y, 5);                           // nose down
    const float yaw0 = h->transform()->eulerAngles().y;
    h->forceRight = 1;
    seconds(2);
    EXPECT_GT(Mathf::DeltaAngle(yaw0, h->transform()->eulerAngles().y), 20);
    EXPECT_LE(std::fabs(h->SpeedTurn), h->TURN_MAXSPEED + 0.3f);
}

}  // namespace sp::helitest
