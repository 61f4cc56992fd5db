// The player car's physics adapter, frame by frame: the drift gauge (rate, level, scoring
// threshold, multiplier, banking, lock-out), the wrong-way timer, the speed record, the
// commands to the controller, crash and drift relays, and the water failure.
#include <cmath>

#include "CarRig.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/CarController.h"

using namespace sp;
using namespace sp::cartest;

namespace {

constexpr float kFrame45 = 1.0f / 45.0f;

struct CarPhysicsRig : CarRig {
    CarPhysics* cp = nullptr;
    DriftManager* dm = nullptr;
    void SetUp() override {
        CarRig::SetUp();
        DataHandler::GetOrCreate()->data.balance = 100;
        dm = panel();
        cp = bareCar();
        frames(1);
    }
    void slide(bool on) { cp->UpdateDriftStatus(on); }
};

TEST_F(CarPhysicsRig, FindsAndShowsThePanelAndStartsAtTheReferenceRate) {
    EXPECT_EQ(cp->driftManager.get(), dm);
    EXPECT_TRUE(dm->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(cp->speedDelayDrift, 0.055f);
    EXPECT_EQ(cp->sensDrift, -1);
    EXPECT_TRUE(cp->isInCity);
    EXPECT_FALSE(dm->canvasWheelAll->activeSelf());
}

TEST_F(CarPhysicsRig, GaugeRateAndLevelWhileSlidingAndAfter) {
    slide(true);
    EXPECT_TRUE(cp->isDrifting);
    EXPECT_TRUE(dm->canvasWheelAll->activeSelf());
    // At 45 frames a second the gauge rises by the rate each frame; the rate climbs 0.1/s
    // from 0.055 and stops at 0.0605.
    rt->Tick(kFrame45);
    EXPECT_NEAR(cp->speedDelayDrift, 0.055f + 0.1f / 45, 1e-6);
    EXPECT_NEAR(cp->delayDrift, 0.055f + 0.1f / 45, 1e-5);
    rt->Tick(kFrame45);
    rt->Tick(kFrame45);
    EXPECT_NEAR(cp->speedDelayDrift, 0.0605f, 1e-6);
    EXPECT_NEAR(cp->delayDrift, 0.0572222f + 0.0594444f + 0.0605f, 1e-4);
    // No points below 1: that is reached on frame 17.
    for (int f = 4; f <= 16; ++f) rt->Tick(kFrame45);
    EXPECT_LT(cp->delayDrift, 1.0f);
    EXPECT_FALSE(cp->isDriftScoring);
    EXPECT_EQ(cp->driftFactor, 0);
    EXPECT_EQ(cp->driftPoint, 0);
    rt->Tick(kFrame45);
    EXPECT_NEAR(cp->delayDrift, 1.0241667f, 1e-4);
    EXPECT_TRUE(cp->isDriftScoring);
    // The first scoring frame raises the multiplier from 0; its points are 0 x 100 x dt.
    EXPECT_EQ(cp->driftFactor, 1);
    EXPECT_EQ(cp->driftPoint, 0);
    EXPECT_EQ(dm->textFactor->text, "1X");
    rt->Tick(kFrame45);
    EXPECT_NEAR(cp->driftPoint, 100.0f / 45, 1e-4);
    // The gauge stops at its top on frame 20 and the rate is zeroed there.
    rt->Tick(kFrame45);
    rt->Tick(kFrame45);
    EXPECT_FLOAT_EQ(cp->delayDrift, 1.2f);
    EXPECT_FLOAT_EQ(cp->speedDelayDrift, 0.0f);
    for (int f = 0; f < 45; ++f) rt->Tick(kFrame45);
    EXPECT_FLOAT_EQ(cp->delayDrift, 1.2f);
    float points = cp->driftPoint;
    EXPECT_GT(points, 100.0f);

    // Sliding stops: the rate falls by 0.1/s to its floor of -0.0264, so the gauge drains
    // at 1.188 per second at most; points still accrue while it stays at 1 or more.
    slide(false);
    rt->Tick(kFrame45);
    EXPECT_NEAR(cp->speedDelayDrift, -0.1f / 45, 1e-6);
    EXPECT_TRUE(cp->isDriftScoring);
    EXPECT_GT(cp->driftPoint, points);
    for (int f = 0; f < 12; ++f) rt->Tick(kFrame45);
    EXPECT_NEAR(cp->speedDelayDrift, -0.0264f, 1e-6);
    float g0 = cp->delayDrift;
    rt->Tick(kFrame45);
    EXPECT_NEAR(g0 - cp->delayDrift, 0.0264f, 1e-5);
    // A short return to sliding refills it.
    slide(true);
    for (int f = 0; f < 45; ++f) rt->Tick(kFrame45);
    EXPECT_GT(cp->delayDrift, g0);
    EXPECT_TRUE(cp->isDrifting);
    // Drained to 0, the drift is banked.
    slide(false);
    int frames = 0;
    while (cp->isDrifting && frames < 400) {
        rt->Tick(kFrame45);
        ++frames;
    }
    EXPECT_FALSE(cp->isDrifting);
    EXPECT_EQ(cp->delayDrift, 0.0f);
    EXPECT_EQ(cp->driftPoint, 0.0f);
    EXPECT_EQ(cp->driftFactor, 0);
    EXPECT_FLOAT_EQ(cp->speedDelayDrift, 0.055f);
    EXPECT_GT(cp->driftPointTotal, 100);
    EXPECT_FALSE(dm->canvasWheelAll->activeSelf());
    EXPECT_EQ(dm->textPoint->text, "");
    EXPECT_EQ(dm->textFactor->text, "");
    // Free drive: the points became coins, one per ten.
    EXPECT_EQ(balance(), 100 + cp->driftPointTotal / 10);
}

TEST_F(CarPhysicsRig, MultiplierRisesAtMostOneStepPerFrame) {
    slide(true);
    cp->delayDrift = 1.1f;
    cp->driftFactor = 1;
    // One frame takes the points from below 1200 to above it: the factor goes to 2 only.
    cp->driftPoint = 1300.0f - 100.0f * kFrame45 + 0.01f;
    rt->Tick(kFrame45);
    EXPECT_GT(cp->driftPoint, 1300.0f);
    EXPECT_EQ(cp->driftFactor, 2);
    EXPECT_EQ(dm->textFactor->text, "2X");
    rt->Tick(kFrame45);
    EXPECT_EQ(cp->driftFactor, 3);
    rt->Tick(kFrame45);
    EXPECT_EQ(cp->driftFactor, 3);  // 3200 not reached
    cp->driftPoint = 3300;
    rt->Tick(kFrame45);
    EXPECT_EQ(cp->driftFactor, 4);
    EXPECT_NEAR(cp->driftPoint, 3300 + 3 * 100 * kFrame45, 1e-2);  // scored at 3x, then raised
    rt->Tick(kFrame45);
    EXPECT_EQ(cp->driftFactor, 4);  // the top
    EXPECT_EQ(dm->textFactor->text, "4X");
}

TEST_F(CarPhysicsRig, BankedPointsRoundHalvesToEvenAndBecomeCoinsInFreeDrive) {
    struct Case {
        float points;
        int banked;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {0.4f, 0}, {9.5f, 10}, {10.5f, 10}, {126.5f, 126}};
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        int before = balance();
        slide(true);
        cp->driftPoint = c.points;
        cp->DriftEnd(true);
        total += c.banked;
        EXPECT_EQ(cp->driftPointTotal, total);
        EXPECT_EQ(balance(), before + c.banked / 10);
        EXPECT_FALSE(cp->isDrifting);
        EXPECT_EQ(cp->waitDriftFailed, 0.0f);
    }
}

TEST_F(CarPhysicsRig, ATrackSubscriberTakesOverTheBankedDrift) {
    int calls = 0, seenTotal = -1;
    float seenPoints = -1;
    GameObject* track = GameObject::Create("Track");
    auto* owner = track->AddComponent<PauseProbe>();  // any component owns the handler
    cp->GetDriftPointFunc.Subscribe(
        [&] {
            ++calls;
            seenTotal = cp->driftPointTotal;
            seenPoints = cp->driftPoint;
        },
        owner);
    cp->driftPoint = 250;
    cp->DriftEnd(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenTotal, 250);
    EXPECT_EQ(seenPoints, 250.0f);  // still readable during the call
    EXPECT_EQ(balance(), 100);      // no coins while a track counts
    // Once the track is gone the panel converts again.
    Destroy(track);
    frames(1);
    cp->driftPoint = 250;
    cp->DriftEnd(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(balance(), 125);
    cp->StartRace();
    EXPECT_EQ(cp->driftPointTotal, 0);
    EXPECT_TRUE(dm->Race->activeSelf());
    cp->StopRace();
    EXPECT_TRUE(dm->FreeFlight->activeSelf());
}

TEST_F(CarPhysicsRig, AShortSlideBanksADriftOfNoPoints) {
    // The rate carries the gauge on after the slide stops (about 0.8 more from the top
    // rate), so two frames of sliding stay short of 1.
    slide(true);
    frames(2, kFrame45);
    slide(false);
    for (int f = 0; f < 200 && cp->isDrifting; ++f) rt->Tick(kFrame45);
    EXPECT_FALSE(cp->isDrifting);
    EXPECT_EQ(cp->driftPointTotal, 0);
    EXPECT_EQ(balance(), 100);
    EXPECT_TRUE(dm->textPointEnd->gameObject()->activeSelf());  // the end of drift still shows
}

TEST_F(CarPhysicsRig, AFailedDriftLocksNewDriftsOutForOneSecond) {
    slide(true);
    cp->driftPoint = 80;
    cp->delayDrift = 0.6f;
    cp->DriftEnd(false);
    EXPECT_FALSE(cp->isDrifting);
    EXPECT_EQ(cp->driftPointTotal, 0);  // nothing banked
    EXPECT_EQ(balance(), 100);
    EXPECT_FLOAT_EQ(cp->waitDriftFailed, 1.0f);
    EXPECT_FLOAT_EQ(cp->delayDrift, 0.6f);  // the gauge keeps its value
    // 0.96 s later sliding still starts nothing.
    for (int f = 0; f < 48; ++f) {
        rt->Tick(0.02f);
        slide(true);
        ASSERT_FALSE(cp->isDrifting) << "frame " << f;
    }
    frames(3);
    slide(true);
    EXPECT_TRUE(cp->isDrifting);
}

TEST_F(CarPhysicsRig, WrongWayGraceWarningAndPutBackFacingTheNode) {
    Config::MissionStep = Config::mstepInGame;
    const Vector3 node(30, 0, 0);  // to the right of the car, which faces +Z
    Vector3 start = cp->transform()->position();
    slide(true);
    cp->delayDrift = 1.1f;
    cp->driftFactor = 1;
    float t = 0;
    float shownAt = -1;
    float pointsAtWarning = -1;
    while (t < 4.4f) {
        cp->UpdateWrongWay(true, t < 1 ? node : Vector3(-99, 0, 0));  // the first node is kept
        rt->Tick(0.02f);
        t += 0.02f;
        if (cp->isWrongWay && shownAt < 0) {
            shownAt = t;
            pointsAtWarning = cp->driftPoint;
        }
    }
    EXPECT_NEAR(shownAt, 1.5f, 0.021f);
    EXPECT_TRUE(dm->imgWrongWay->activeSelf());
    EXPECT_EQ(cp->driftPoint, pointsAtWarning);  // no points while the warning shows
    EXPECT_TRUE(cp->isDrifting);                 // but the gauge keeps running
    for (int i = 0; i < 10 && cp->isWrongWay; ++i) {
        cp->UpdateWrongWay(true, node);
        rt->Tick(0.02f);
        t += 0.02f;
    }
    EXPECT_NEAR(t, 4.5f, 0.041f);
    EXPECT_FALSE(cp->isWrongWay);
    EXPECT_FALSE(dm->imgWrongWay->activeSelf());
    Transform* tr = cp->transform();
    EXPECT_NEAR(tr->position().y, start.y + 1, 1e-3);
    EXPECT_NEAR(Vector3::Dot(tr->forward(), Vector3(1, 0, 0)), 1.0f, 1e-3);
}

TEST_F(CarPhysicsRig, WrongWayShorterThanTheGraceNeverWarns) {
    Config::MissionStep = Config::mstepInGame;
    for (int i = 0; i < 70; ++i) {  // 1.4 s
        cp->UpdateWrongWay(true, Vector3(0, 0, 50));
        rt->Tick(0.02f);
    }
    cp->UpdateWrongWay(false, Vector3::zero());
    frames(200);
    EXPECT_FALSE(cp->isWrongWay);
    EXPECT_EQ(cp->timeWrongWay, 0.0f);
    EXPECT_FALSE(dm->imgWrongWay->activeSelf());
    // Turning back while warned clears the warning at once.
    for (int i = 0; i < 80; ++i) {
        cp->UpdateWrongWay(true, Vector3(0, 0, 50));
        rt->Tick(0.02f);
    }
    ASSERT_TRUE(cp->isWrongWay);
    cp->UpdateWrongWay(false, Vector3::zero());
    EXPECT_FALSE(cp->isWrongWay);
    EXPECT_FALSE(dm->imgWrongWay->activeSelf());
    // Outside a running mission the timer does not run.
    Config::MissionStep = Config::mstepNone;
    cp->UpdateWrongWay(true, Vector3(0, 0, 50));
    frames(300);
    EXPECT_FALSE(cp->isWrongWay);
    EXPECT_FLOAT_EQ(cp->timeWrongWay, 1.5f);
}

TEST_F(CarPhysicsRig, SpeedRecordOnlyInFreeDrive) {
    Rigidbody* rb = cp->thisRigidbody.get();
    struct Case {
        int missionStep;
        bool raised;
    } cases[] = {{Config::mstepLoading, false},
                 {Config::mstepInGame, false},
                 {Config::mstepEnd, false},
                 {Config::mstepNone, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missionStep);
        Config::MissionStep = c.missionStep;
        Config::MaxSpeed = 5;
        rb->SetVelocity(Vector3(0, 0, 20));
        frames(2);
        EXPECT_NEAR(cp->Speed, 20, 1e-3);
        EXPECT_NEAR(cp->Speed01, 20.0f / 30, 1e-4);
        EXPECT_NEAR(Config::MaxSpeed, c.raised ? 20.0f : 5.0f, 1e-3);
    }
    rb->SetVelocity(Vector3(0, 0, -45));  // reversing: signed speed, full effect speed
    frames(1);
    EXPECT_NEAR(cp->Speed, -45, 1e-3);
    EXPECT_FLOAT_EQ(cp->Speed01, 1.0f);
}

TEST_F(CarPhysicsRig, CrashesReachEverySubscriberAndNothingWithoutOne) {
    cp->NewCarDamage();  // no subscriber: nothing happens
    int a = 0, b = 0;
    GameObject* m = GameObject::Create("Mission");
    auto* owner = m->AddComponent<PauseProbe>();
    int ida = cp->GetCarDamageFunc.Subscribe([&] { ++a; }, owner);
    cp->GetCarDamageFunc.Subscribe([&] { ++b; });
    cp->NewCarDamage();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    cp->GetCarDamageFunc.Unsubscribe(ida);
    cp->NewCarDamage();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // A handler that removes another during the call: the removed one is not called.
    int c = 0;
    int idc = 0;
    cp->GetCarDamageFunc.Clear();
    cp->GetCarDamageFunc.Subscribe([&] { cp->GetCarDamageFunc.Unsubscribe(idc); });
    idc = cp->GetCarDamageFunc.Subscribe([&] { ++c; });
    cp->NewCarDamage();
    EXPECT_EQ(c, 0);
    cp->UpdateCarDamage(0.25f);
    EXPECT_FLOAT_EQ(cp->CarDamage, 0.25f);
    EXPECT_FLOAT_EQ(dm->imgDamageFill->fillAmount, 0.25f);
}

TEST_F(CarPhysicsRig, WaterFailureSinksTheCarAndReportsTheLossOnce) {
    GameObject* missions = GameObject::Create("Missions");
    auto* flow = missions->AddComponent<MissionFlowProbe>();
    int splashes = 0;
    cp->heliSplash = Prefab{"Splash", [&] {
                                ++splashes;
                                return GameObject::Create("Splash");
                            }};
    Rigidbody* rb = cp->thisRigidbody.get();
    rb->SetConstraints(RigidbodyConstraintsNone);
    cp->FailedWater();
    EXPECT_EQ(Config::failedExplication, "Don't fall in the water !");
    ASSERT_EQ(flow->calls.size(), 1u);
    EXPECT_EQ(flow->calls[0], "LostMission");
    EXPECT_EQ(splashes, 1);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_FLOAT_EQ(rb->drag(), 5.0f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.8f);
    frames(1);
    EXPECT_GT(rb->angularVelocity().magnitude(), 1.0f);  // the twist
    // Another collider of the car entering the water changes nothing.
    cp->FailedWater();
    EXPECT_EQ(flow->calls.size(), 1u);
    EXPECT_EQ(splashes, 1);
    // It sinks slowly: 1 m/s^2 against heavy drag.
    float y0 = cp->transform()->position().y;
    frames(100);
    float y1 = cp->transform()->position().y;
    EXPECT_LT(y1, y0 - 0.1f);
    EXPECT_GT(y1, y0 - 2.0f);
    cp->ResetPhysics();
    EXPECT_TRUE(rb->useGravity());
    EXPECT_FLOAT_EQ(rb->drag(), 0.05f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.5f);
}

TEST_F(CarPhysicsRig, WaterFailureWithoutAMissionFlowStillFails) {
    LogCapture cap;
    cp->FailedWater();
    EXPECT_EQ(Config::failedExplication, "Don't fall in the water !");
    EXPECT_TRUE(cap.contains("no mission flow"));
}

// ----- with the real controller -----

struct CarPhysicsOnController : CarRig {};

TEST_F(CarPhysicsOnController, CommandsReachTheController) {
    ground();
    GameObject* car = playerCar(Vector3(0, 0, 0));
    auto* cp = car->GetComponent<CarPhysics>();
    auto* vc = car->GetComponent<CarController>();
    ASSERT_TRUE(cp && vc);
    EXPECT_EQ(cp->vehicleController.get(), vc);
    struct Case {
        float force, gas, brake;
    } cases[] = {{1, 1, 0}, {0, 0, 0}, {-1, -1, 1}, {-0.3f, -0.3f, 0.3f}, {-4, -4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        cp->InputMotor(c.force);
        EXPECT_FLOAT_EQ(vc->gasInput, c.gas);
        EXPECT_FLOAT_EQ(vc->brakeInput, c.brake);
    }
    cp->InputSteer(2.5f);
    EXPECT_FLOAT_EQ(vc->steerInput, 1.0f);
    cp->InputSteer(-0.4f);
    EXPECT_FLOAT_EQ(vc->steerInput, -0.4f);
    cp->InputSteer(std::nanf(""));
    EXPECT_FLOAT_EQ(vc->steerInput, 0.0f);
    cp->InputBreak(1);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
    cp->AddInertie(true);
    EXPECT_FLOAT_EQ(cp->thisRigidbody->drag(), 0.2f);
    cp->AddInertie(false);
    EXPECT_FLOAT_EQ(cp->thisRigidbody->drag(), 0.05f);
    cp->SetMaxspeed(80);
    EXPECT_FLOAT_EQ(vc->speedCap, 80.0f);
    EXPECT_FLOAT_EQ(cp->GetMaxspeed(), 80.0f);
    cp->SetRealMaxspeed(150);
    EXPECT_FLOAT_EQ(vc->topSpeed, 150.0f);
    EXPECT_FLOAT_EQ(cp->GetRealMaxspeed(), 150.0f);
}

TEST_F(CarPhysicsOnController, SetUpFollowsTheHandlingModeTheSmokeAndTheTyres) {
    ground();
    Config::COLORSMOKE = Color(0.2f, 0.4f, 0.9f, 1);
    Config::TIRE = 3;
    Config::MODE_DRIFT = false;
    GameObject* road = playerCar(Vector3(-20, 0, 0));
    Config::MODE_DRIFT = true;
    GameObject* drift = playerCar(Vector3(20, 0, 0));
    frames(1);
    auto* r = road->GetComponent<CarController>();
    auto* d = drift->GetComponent<CarController>();
    CarController plain;
    EXPECT_FALSE(r->useExhaustFlame);
    EXPECT_FALSE(r->useCounterSteering);
    EXPECT_FLOAT_EQ(r->antiRollFrontHorizontal, plain.antiRollFrontHorizontal);
    EXPECT_TRUE(d->useExhaustFlame);
    EXPECT_TRUE(d->useCounterSteering);
    EXPECT_FLOAT_EQ(d->antiRollFrontHorizontal, plain.antiRollFrontHorizontal / 1.5f);
    EXPECT_FLOAT_EQ(d->antiRollRearHorizontal, plain.antiRollRearHorizontal / 1.5f);
    for (CarController* c : {r, d}) {
        Color s = c->smokeColor(0);
        EXPECT_FLOAT_EQ(s.b, 0.9f);
        EXPECT_FLOAT_EQ(s.a, 1.0f);
        EXPECT_EQ(c->wheelSet(), 3);
    }
    // The controller reports its slides to the car's own adapter.
    auto* cp = drift->GetComponent<CarPhysics>();
    cp->sensDrift = 1;
    frames(1);
    EXPECT_EQ(cp->sensDrift, -1);  // standing still: not sliding
}

}  // namespace

namespace {

struct CarOnTheRoad : CarRig {
    GameObject* car = nullptr;
    CarPhysics* cp = nullptr;
    CarController* vc = nullptr;
    void SetUp() override {
        CarRig::SetUp();
        ground();
        car = playerCar(Vector3(0, 0, -100));
        cp = car->GetComponent<CarPhysics>();
        vc = car->GetComponent<CarController>();
        frames(40);  // settled, and the command layer has put the handbrake on
    }
    GameObject* block(const char* name, const char* tag, Vector3 at, Vector3 size, bool body, bool kinematic = false) {
        GameObject* b = GameObject::Create(name);
        b->tag = tag;
        b->transform()->SetPosition(at);
        b->AddComponent<BoxCollider>()->SetSize(size);
        if (body) {
            auto* rb = b->AddComponent<Rigidbody>();
            rb->SetMass(60);
            rb->SetIsKinematic(kinematic);
        }
        return b;
    }
    // Full throttle straight on until `z` is passed (or time runs out).
    void driveTo(float z, int limit = 1500) {
        cp->InputBreak(0);
        for (int i = 0; i < limit && car->transform()->position().z < z; ++i) {
            cp->InputMotor(1);
            frames(1);
        }
    }
};

TEST_F(CarOnTheRoad, ParkedPropsAreKnockedLooseWithoutSlowingTheCar) {
    GameObject* prop = block("Crate", "RigidKine", Vector3(0, 0.6f, -20), Vector3(1, 1.2f, 1), true, true);
    driveTo(-30);
    float before = cp->Speed;
    ASSERT_GT(before, 12.0f);
    driveTo(-17, 60);
    EXPECT_FALSE(prop->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_GT(cp->Speed, before * 0.95f);
    EXPECT_GT(prop->transform()->position().z, -19.0f);  // it flew off ahead
}

TEST_F(CarOnTheRoad, CrashesAreRelayedButNotHitsOnProps) {
    int crashes = 0;
    cp->GetCarDamageFunc.Subscribe([&] { ++crashes; });
    block("Cone", "Props", Vector3(0, 0.5f, -40), Vector3(0.6f, 1, 0.6f), true);
    block("Wall", "Untagged", Vector3(0, 1.5f, 20), Vector3(12, 3, 1), false);
    driveTo(-36);
    EXPECT_EQ(crashes, 0);
    driveTo(30, 400);
    EXPECT_EQ(crashes, 1);
    EXPECT_LT(car->transform()->position().z, 20.0f);  // stopped by the wall
}

}  // namespace
