// Keeping the car drivable: roll-over recovery, the reset button, the water spray and the
// fixed-orientation helper.
#include <cmath>

#include "CarRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/FlipHelper.h"
#include "vehicle/KeepUpright.h"
#include "vehicle/Ombre.h"
#include "vehicle/ResetCar.h"

using namespace sp;
using namespace sp::cartest;

namespace {

// Steps the runtime a fixed number of frames at a time and compares car poses, spray and sound
// with exact expected values. The roll-over tests get their body from flipper() and let
// Config::Step decide whether the helper may act, while the reset test uses full cars from CarRig.
// The spray test has a rig of its own, whose SetUp spawns the player car and keeps pointers to its
// spray parts for the test body. The last test needs only a parent and a child object.
struct RecoveryRig : CarRig {
    // A body that stays exactly where it is put (kinematic), with the roll-over helper.
    FlipHelper* flipper(const Quaternion& pose, Vector3 at = Vector3(0, 5, 0)) {
        rt->BeginBuild();
        GameObject* car = GameObject::Create("Flipped");
        car->transform()->SetPositionAndRotation(at, pose);
        car->AddComponent<BoxCollider>();
        // With gravity out of play, height changes only when the helper lifts the body, so the
        // tests can read y = 5, 7 and 9 as no lift, one lift and two lifts of 2 units.
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* f = car->AddComponent<FlipHelper>();
        rt->EndBuild();
        return f;
    }
};

TEST_F(RecoveryRig, AFlippedCarIsRightedAfterOneAndAHalfSecondsKeepingItsHeading) {
    // The 80 and 90 degree rows bracket the tilt at which the car counts as flipped: the first
    // must be left alone, the second righted.
    struct Case {
        const char* name;
        Vector3 euler;
        bool flipped;
    } cases[] = {{"upright", {0, 40, 0}, false},
                 {"leaning", {0, 40, 80}, false},
                 {"on its side", {0, 40, 90}, true},
                 {"on its roof", {0, 40, 180}, true},
                 {"nose down", {90, 40, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already run SetUp once, so it is torn down first; each case then starts
        // with a new scene and no upside-down time carried over from the case before.
        TearDown();
        SetUp();
        Config::Step = Config::stepInGame;
        FlipHelper* f = flipper(Quaternion::Euler(c.euler));
        Transform* t = f->transform();
        // Read while the car is still flipped, because righting it changes the pose that the
        // heading is compared with.
        Vector3 fwd = t->forward();
        frames(74);  // 1.48 s
        EXPECT_NEAR(t->position().y, 5, 1e-4) << "too early";
        // Brings the total to 78 frames, or 1.56 s, so the lift has to fall between 1.48 s and
        // here.
        frames(4);
        if (!c.flipped) {
            EXPECT_NEAR(t->position().y, 5, 1e-4);
            continue;
        }
        EXPECT_NEAR(t->position().y, 7, 1e-3);
        EXPECT_NEAR(t->up().y, 1, 1e-4);
        // Rolling turns the car about its own forward axis, so the flattened forward still shows
        // the heading. Nose down, forward is (0, -1, 0) and flattens to almost nothing, which
        // cannot be normalized; that case compares the yaw with 40 degrees instead.
        Vector3 flat = Vector3(fwd.x, 0, fwd.z);
        if (flat.sqrMagnitude() > 1e-4f) EXPECT_NEAR(Vector3::Dot(t->forward(), flat.normalized()), 1, 1e-3);
        else EXPECT_NEAR(t->eulerAngles().y, 40, 0.1);  // nose down: the roof told the heading
    }
}

TEST_F(RecoveryRig, FlipRecoveryWaitsWhileTheGameIsNotDriving) {
    for (int step :
         {Config::stepLoadingMission, Config::stepPause, Config::stepFinFailed, Config::stepInGameButNotReady}) {
        SCOPED_TRACE(step);
        TearDown();
        SetUp();
        Config::Step = step;
        FlipHelper* f = flipper(Quaternion::Euler(0, 0, 180));
        // 150 frames are 3 s, twice the usual wait, so a helper that ignored the step would have
        // lifted the car by now.
        frames(150);
        EXPECT_NEAR(f->transform()->position().y, 5, 1e-4);
        // The time upside down counts from the last upright moment, long gone by now:
        // once driving resumes it is righted at once.
        Config::Step = Config::stepInGame;
        frames(1);
        EXPECT_NEAR(f->transform()->position().y, 7, 1e-3);
    }
}

TEST_F(RecoveryRig, ARolledCarLandsAgainAndAgainIsLiftedEachTime) {
    Config::Step = Config::stepInGame;
    FlipHelper* f = flipper(Quaternion::Euler(0, 0, 180));
    // 1.6 s covers the first lift and leaves a few frames upright after it, which restart the
    // count for the second roll.
    frames(80);
    ASSERT_NEAR(f->transform()->position().y, 7, 1e-3);
    f->transform()->SetRotation(Quaternion::Euler(0, 0, 170));
    // 1.4 s after the new roll is still too soon; the next 10 frames bring it to 1.6 s and the
    // second lift, from 7 to 9.
    frames(70);
    EXPECT_NEAR(f->transform()->position().y, 7, 1e-3);
    frames(10);
    EXPECT_NEAR(f->transform()->position().y, 9, 1e-3);
}

TEST_F(RecoveryRig, TheResetButtonResetsThePlayersCarOnly) {
    ground();
    GameObject* player = playerCar(Vector3(0, 0, 0), 30);
    rt->BeginBuild();
    // A second car in a bad pose of its own: a reset that reached beyond the player's car would
    // change its rotation.
    GameObject* ai = Instantiate(CarBuilder::PoliceSedan(), Vector3(20, 0, 0), Quaternion::Euler(0, 0, 90));
    rt->EndBuild();
    frames(5);
    player->GetComponent<Rigidbody>()->SetRotation(Quaternion::Euler(20, 30, 150));
    auto* reset = GameObject::Create("ResetButton")->AddComponent<ResetCar>();
    frames(1);
    // Nobody hands the button a car, so it must have picked the player's controller by itself with
    // the police sedan also in the scene.
    ASSERT_EQ(reset->carControllerRef.get(), player->GetComponent<CarController>());
    float y = player->transform()->position().y;
    // No frame runs between this reading and the comparison, so physics cannot turn the sedan and
    // the rotations can be compared exactly.
    Quaternion aiPose = ai->transform()->rotation();
    reset->ResetPlayerCar();
    EXPECT_NEAR(player->transform()->position().y, y + 3, 0.05);
    EXPECT_NEAR(player->transform()->up().y, 1, 1e-3);
    EXPECT_EQ(ai->transform()->rotation(), aiPose);
}

struct SprayRig : CarRig {
    Ombre* ombre = nullptr;
    CarPhysics* cp = nullptr;
    GameObject* slip = nullptr;
    AudioSource* sound = nullptr;
    ParticleSystem* left = nullptr;
    ParticleSystem* right = nullptr;
    void SetUp() override {
        CarRig::SetUp();
        ground();
        // Placed off the origin and turned, so a spray rig left behind at the origin would fail
        // the later position check.
        GameObject* car = playerCar(Vector3(5, 0, 7), 60);
        frames(2);
        ombre = car->GetComponent<Ombre>();
        cp = car->GetComponent<CarPhysics>();
        slip = GameObject::Find("SlipWater");
        // A fatal failure here leaves SetUp before slip is dereferenced, and GoogleTest then does
        // not run the test body.
        ASSERT_NE(slip, nullptr);
        sound = slip->GetComponent<AudioSource>();
        left = ombre->waterSlipL.get();
        right = ombre->waterSlipR.get();
        ASSERT_TRUE(sound && left && right);
    }
};

TEST_F(SprayRig, SprayAndSoundFollowTheSpeed) {
    EXPECT_FALSE(left->isPlaying());
    EXPECT_FALSE(sound->isPlaying());
    // The first argument picks the side, true for right and false for left; the second switches
    // that side on or off.
    ombre->UpdateSlipWater(true, true);
    EXPECT_TRUE(right->isPlaying());
    EXPECT_FALSE(left->isPlaying());
    EXPECT_TRUE(sound->isPlaying());
    // The expected values lie on straight lines: volume is 0.1 + 0.4 * speed01 and spray speed is
    // 6 * speed01, so 0.5 gives 0.3 and 3.
    struct Case {
        float speed01, volume, spray;
    } cases[] = {{0, 0.1f, 0}, {1, 0.5f, 6}, {0.5f, 0.3f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed01);
        // Hold the car's speed reading; the frame recomputes it, so run the update directly.
        cp->SetEnabled(false);
        cp->Speed01 = c.speed01;
        frames(1);
        EXPECT_NEAR(sound->volume, c.volume, 1e-5);
        EXPECT_NEAR(right->startSpeed, c.spray, 1e-5);
    }
    // The rig rides with the car.
    EXPECT_NEAR((slip->transform()->position() - cp->transform()->position()).magnitude(), 0, 1e-4);
    ombre->UpdateSlipWater(false, true);
    EXPECT_TRUE(left->isPlaying());
    ombre->UpdateSlipWater(true, false);
    EXPECT_FALSE(right->isPlaying());
    EXPECT_FALSE(sound->isPlaying());  // switching a side off stops the sound
    // A lost mission stops everything.
    ombre->UpdateSlipWater(true, true);
    // Both sides were last switched on, the left by an earlier call, so a single frame has to
    // clear both flags and stop both emitters and the sound.
    Config::Step = Config::stepFinFailed;
    frames(1);
    EXPECT_FALSE(ombre->activeWaterSlipL);
    EXPECT_FALSE(ombre->activeWaterSlipR);
    EXPECT_FALSE(left->isPlaying());
    EXPECT_FALSE(right->isPlaying());
    EXPECT_FALSE(sound->isPlaying());
}

// The parent turns about all three axes, reaching 40, 132 and 28 degrees, and a child would
// normally turn with it. The component has to restore the world rotation within the one frame that
// follows each turn.
TEST_F(CarRig, KeepUprightHoldsItsWorldOrientation) {
    GameObject* parent = GameObject::Create("Spinner");
    GameObject* child = GameObject::Create("Upright", parent->transform());
    auto* k = child->AddComponent<KeepUpright>();
    EXPECT_EQ(k->WantedRot, Quaternion::Euler(0, 180, 90));
    for (int i = 0; i < 5; ++i) {
        parent->transform()->SetRotation(Quaternion::Euler(10.0f * i, 33.0f * i, 7.0f * i));
        frames(1);
        EXPECT_LT(Quaternion::Angle(child->transform()->rotation(), k->WantedRot), 0.01f);
    }
}

}  // namespace
