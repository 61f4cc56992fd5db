// Boarding the helicopter from the car at the helipad and leaving it again: when it is
// allowed, who reads the devices, who the camera follows, what a mission changed on the
// helicopter being put back, and the car brought beside a helicopter landed far away.
#include "HeliRig.h"
#include "air/HeliInput.h"
#include "air/VehicleSwitch.h"
#include "content/PlayerCar.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/InputClavier.h"
#include "vehicle/MyPlayerManager.h"

namespace sp::helitest {

using H = HelicopterController;

struct SwitchRig : HeliRig {
    VehicleSwitch* sw = nullptr;
    H* h = nullptr;
    MyPlayerManager* car = nullptr;
    void build(const Vector3& carAt) {
        ground(1200);
        GameObject* pad = block("Helipad", 9, Vector3(0, 0.2f, 0), Vector3(16, 0.4f, 16));
        h = heli(Vector3(0, 0.45f, 0));
        sw = pad->AddComponent<VehicleSwitch>();
        sw->heli = h;
        GameObject* car3d = Instantiate(PlayerCar::PrefabOf(0), carAt, Quaternion::identity());
        car = car3d->GetComponent<MyPlayerManager>();
        Config::MyPlayer = car;
        EventManager::OnPlayerSpawned.Raise(car3d);
        seconds(1);
        Config::Step = Config::stepInGame;
    }
};

TEST_F(SwitchRig, BoardingNeedsTheCarStoppedAtThePadInFreeDrive) {
    build(Vector3(60, 0.5f, 0));
    EXPECT_FALSE(sw->CanBoard());  // too far
    EXPECT_FALSE(sw->Board());
    car->GetComponent<Rigidbody>()->SetPosition(Vector3(11, 0.6f, 0));
    seconds(1);
    ASSERT_TRUE(sw->CanBoard());
    Config::MissionStep = Config::mstepInGame;  // a mission runs: not from here
    EXPECT_FALSE(sw->CanBoard());
    Config::MissionStep = Config::mstepNone;
    Config::Step = Config::stepPause;
    EXPECT_FALSE(sw->CanBoard());
    Config::Step = Config::stepInGame;
    EXPECT_FALSE(h->GetComponent<HeliInput>()->readDevices);  // parked: keys do not reach it

    ASSERT_TRUE(sw->Board());
    EXPECT_TRUE(sw->inHeli);
    EXPECT_TRUE(h->GetComponent<HeliInput>()->readDevices);
    EXPECT_EQ(car->inClavier.get(), nullptr);  // the car is parked
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), h->gameObject());
    EXPECT_FALSE(sw->CanBoard());
}

TEST_F(SwitchRig, LeavingPutsBackWhatAMissionChangedAndOnlyOnTheGround) {
    build(Vector3(11, 0.6f, 0));
    seconds(0.5f);
    ASSERT_TRUE(sw->Board());
    h->FORWARD_MAXSPEED = 15;  // a slow mode, a drag and an engine stop set by a mission
    h->ChangeAllMaxspeed();
    h->ForceDrag = 6;
    h->ForceStopEngine = true;
    h->StartAir();
    h->transform()->SetPosition(Vector3(0, 12, 0));
    steps(2);
    EXPECT_FALSE(sw->CanLeave());  // flying
    EXPECT_FALSE(sw->Leave());
    h->ForceStopEngine = false;
    h->GetComponent<HeliInput>()->readDevices = false;
    h->forceAltitude = -1;                                      // sink onto the ground
    for (int i = 0; i < 1500 && !h->IsOnGround; ++i) steps(1);  // slowly, against the drag
    h->forceAltitude = 0;
    h->GetComponent<HeliInput>()->readDevices = true;
    ASSERT_TRUE(h->IsOnGround);
    ASSERT_TRUE(sw->Leave());
    EXPECT_FALSE(sw->inHeli);
    EXPECT_EQ(h->FORWARD_MAXSPEED, 30);
    EXPECT_NEAR(h->LAND_MAXSPEED, 18, 1e-4f);
    EXPECT_EQ(h->ForceDrag, 0);
    EXPECT_FALSE(h->ForceStopEngine);
    EXPECT_EQ(h->EngineStatus, H::Engine_STOP);  // winding down
    EXPECT_FALSE(h->GetComponent<HeliInput>()->readDevices);
    EXPECT_NE(car->inClavier.get(), nullptr);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), car->gameObject());
}

TEST_F(SwitchRig, ACarLeftFarAwayIsBroughtBesideTheHelicopter) {
    build(Vector3(11, 0.6f, 0));
    seconds(0.5f);
    ASSERT_TRUE(sw->Board());
    h->body()->SetPosition(Vector3(300, 0.2f, 200));  // landed far from the pad
    seconds(1);
    ASSERT_TRUE(h->IsOnGround);
    ASSERT_TRUE(sw->Leave());
    steps(1);
    Vector3 d = car->transform()->position() - h->transform()->position();
    d.y = 0;
    EXPECT_LT(d.magnitude(), 12);
    EXPECT_GT(d.magnitude(), 5);  // beside it, not inside it
}

}  // namespace sp::helitest

namespace sp::helitest {

TEST_F(SwitchRig, ACarMissionStartedWhileFlyingPutsThePlayerBackInTheCar) {
    build(Vector3(11, 0.6f, 0));
    seconds(0.5f);
    ASSERT_TRUE(sw->Board());
    h->StartAir();
    h->transform()->SetPosition(Vector3(100, 40, 0));
    steps(2);
    Config::MissionStep = Config::mstepLoading;  // the mission list launched a drift track
    steps(2);
    EXPECT_FALSE(sw->inHeli);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), car->gameObject());
    EXPECT_TRUE(h->IsOnGround);
    EXPECT_LT((h->transform()->position() - sw->parkPosition()).magnitude(), 0.5f);  // back on its pad
}

}  // namespace sp::helitest
