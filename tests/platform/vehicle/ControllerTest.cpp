// The controller's contract with the game: crash and drift reports, triggers around the
// car, reset, fuel, the driving buttons, the global preset and the effect values.
#include "VehicleFixture.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "platform/vehicle/DrivingButtons.h"

using namespace sp;
using namespace sp::test;

namespace {

using ControllerTest = VehicleFixture;

struct TriggerLog : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerExit(Collider*) override { ++exits; }
};

GameObject* block(const std::string& name, const Vector3& pos, const Vector3& size,
                  const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

TEST_F(ControllerTest, HittingAWallAtFiftyIsExactlyOneCrash) {
    ground();
    spawn(HandlingPreset::kRoad, Vector3(0, 0, -100));
    block("Wall", Vector3(0, 1.5f, 0), Vector3(30, 3, 1));
    ctl->speedCap = 50;
    accelerateTo(49.5f);
    float atImpact = 0;
    drive(400, [&](int) {
        inputs(car->transform()->position().z < -8 ? 1.0f : 0.0f, 0, 0, 0);
        if (probe->crashes == 0) atImpact = kmh();
    });
    EXPECT_NEAR(atImpact, 50, 2);
    EXPECT_EQ(probe->crashes, 1);
    EXPECT_EQ(ctl->crashCount(), 1);
    EXPECT_NEAR(ctl->lastCrashSpeed() * 3.6f, 50, 5);
    EXPECT_LT(car->transform()->position().z, -2.0f);  // it stayed on its side of the wall
}

TEST_F(ControllerTest, PropsAndGentleTouchesAreNoCrash) {
    ground();
    spawn(HandlingPreset::kRoad, Vector3(0, 0, -100));
    GameObject* cone = block("Cone", Vector3(0, 0.5f, -40), Vector3(0.6f, 1, 0.6f), "Props");
    cone->AddComponent<Rigidbody>()->SetMass(5);
    block("Barrier", Vector3(0, 1, 0), Vector3(30, 2, 1), "Props");
    ctl->speedCap = 50;
    drive(800, [&](int) { inputs(1, 0, 0, 0); });
    EXPECT_LT(car->transform()->position().z, -2.0f);                                          // it did hit the barrier
    EXPECT_GT(Vector3::Distance(cone->transform()->position(), Vector3(0, 0.5f, -40)), 2.0f);  // and the cone
    EXPECT_EQ(probe->crashes, 0);
    // Rolling into a plain wall at walking pace is not a crash either.
    block("Kerb", car->transform()->position() + Vector3(0, 1, -4), Vector3(30, 2, 1));
    ctl->reverseSpeed = 8;
    drive(400, [&](int) { inputs(0, 1, 0, 0); });
    EXPECT_EQ(probe->crashes, 0);
}

// Parked props ("RigidKine") are kinematic until hit (the game's car code then lets them
// go): hitting a light one is no crash, a body heavy enough to stop the car is one.
TEST_F(ControllerTest, KnockingAwayALightBodyIsNoCrashButAHeavyOneIs) {
    struct Case {
        float mass;
        int crashes;
    };
    ground();
    float lane = 0;
    for (Case k : {Case{4, 0}, Case{30, 0}, Case{1100, 1}}) {
        SCOPED_TRACE(k.mass);
        lane += 20;  // a fresh car in a lane of its own each time
        if (car) rt.DestroyImmediate(car);
        spawn(HandlingPreset::kRoad, Vector3(lane, 0, -100));
        GameObject* prop = block("Prop", Vector3(lane, 0.75f, -40), Vector3(2, 1.5f, 2), "RigidKine");
        Rigidbody* rb = prop->AddComponent<Rigidbody>();
        rb->SetMass(k.mass);
        rb->SetIsKinematic(true);
        ctl->speedCap = 50;
        drive(500, [&](int) { inputs(1, 0, 0, 0); });
        EXPECT_GT(car->transform()->position().z, -46.0f);  // it reached the prop at speed
        EXPECT_EQ(probe->crashes, k.crashes);
    }
}

TEST_F(ControllerTest, DriftStatusIsReportedEveryFixedStepFromTheRearRightTyre) {
    ground();
    spawn(HandlingPreset::kDrift);
    int before = probe->driftCalls;
    steps(40);
    EXPECT_EQ(probe->driftCalls - before, 40);
    EXPECT_EQ(probe->driftTrue, 0);
    // In the air the wheel touches nothing: never sliding.
    rb->SetPosition(Vector3(0, 30, 0));
    rb->SetAngularVelocity(Vector3(0, 6, 0));
    drive(20, [&](int) { inputs(0, 0, 0, 0); });
    EXPECT_FALSE(ctl->wheels[CarController::kRR]->isGrounded());
    EXPECT_FALSE(probe->last);
}

// A listener that is not a component: its owner tells whether it is still there.
struct PlainListener : IVehicleListener {
    int driftCalls = 0;
    void UpdateDriftStatus(bool) override { ++driftCalls; }
    void NewCarDamage() override {}
};

TEST_F(ControllerTest, AnExplicitListenerIsCalledOnlyWhileItExists) {
    ground();
    spawn(HandlingPreset::kRoad);
    // A listener component on an object of its own, handed over with an owner that outlives
    // it (or none); then the listener's object goes while the car drives on.
    for (bool withOwner : {true, false}) {
        SCOPED_TRACE(withOwner ? "owner beside it" : "no owner");
        GameObject* other = GameObject::Create("Adapter");
        auto* l = other->AddComponent<ListenerProbe>();
        int carProbe = probe->driftCalls;
        ctl->SetListener(l, withOwner ? static_cast<Component*>(rb) : nullptr);
        steps(5);
        EXPECT_EQ(l->driftCalls, 5);
        EXPECT_EQ(probe->driftCalls, carProbe);  // the explicit one replaces the one found
        DestroyImmediate(other);
        steps(5);  // nothing may reach the freed listener
        EXPECT_FALSE(ctl->driftStatus());
    }
    // Not a component: called while its owner lives, never after, and never without one.
    PlainListener plain;
    GameObject* holder = GameObject::Create("Holder");
    ctl->SetListener(&plain, holder->AddComponent<ListenerProbe>());
    steps(3);
    EXPECT_EQ(plain.driftCalls, 3);
    DestroyImmediate(holder);
    steps(3);
    EXPECT_EQ(plain.driftCalls, 3);
    LogCapture log;
    ctl->SetListener(&plain, nullptr);
    EXPECT_TRUE(log.contains("gets no reports"));
    steps(3);
    EXPECT_EQ(plain.driftCalls, 3);
}

TEST_F(ControllerTest, TriggersSeeTheCarOnceAndLetItGoWhenItIsDestroyedInside) {
    ground();
    spawn(HandlingPreset::kRoad, Vector3(0, 0, -60));
    GameObject* gate = block("Gate", Vector3(0, 1.5f, -30), Vector3(8, 3, 2));
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* gateLog = gate->AddComponent<TriggerLog>();
    GameObject* spot = block("Spot", Vector3(0, 1.5f, 20), Vector3(10, 3, 10));
    spot->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* spotLog = spot->AddComponent<TriggerLog>();
    ctl->speedCap = 40;
    drive(600, [&](int) {
        bool there = car->transform()->position().z >= 15;
        inputs(there ? 0.0f : 1.0f, there && kmh() > 0.5f ? 1.0f : 0.0f, 0, there ? 1.0f : 0.0f);
    });
    EXPECT_EQ(gateLog->enters, 1);
    EXPECT_EQ(gateLog->exits, 1);
    EXPECT_EQ(spotLog->enters, 1);
    EXPECT_EQ(spotLog->exits, 0);
    EXPECT_NEAR(car->transform()->position().z, 20, 6);  // parked in the spot
    Destroy(car);
    steps(1);
    EXPECT_EQ(spotLog->exits, 1);
    steps(5);
    EXPECT_EQ(spotLog->enters, 1);
}

TEST_F(ControllerTest, ResetKeepsTheYawLiftsThreeMetresAndStops) {
    ground();
    spawn(HandlingPreset::kRoad);
    Vector3 p(5, 0.6f, 7);
    rb->SetPosition(p);
    rb->SetRotation(Quaternion::Euler(25, 70, 150));  // on its roof, nose down
    rb->SetVelocity(Vector3(3, -2, 8));
    rb->SetAngularVelocity(Vector3(1, 2, 3));
    ctl->ResetCar();
    EXPECT_NEAR(car->transform()->position().y, p.y + 3, 1e-4f);
    EXPECT_NEAR(car->transform()->position().x, p.x, 1e-4f);
    Vector3 e = car->transform()->eulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0), 0, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0), 0, 0.01f);
    // The nose pointed along yaw 70 before; upside down it still does after.
    Vector3 f = Quaternion::Euler(25, 70, 150) * Vector3::forward();
    EXPECT_NEAR(Mathf::DeltaAngle(e.y, std::atan2(f.x, f.z) * Mathf::Rad2Deg), 0, 0.01f);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    steps(200);
    EXPECT_NEAR(car->transform()->position().y, 0, 0.02f);  // dropped back onto its wheels
    EXPECT_TRUE(car->transform()->up().y > 0.99f);
}

TEST_F(ControllerTest, FuelRunsOutOnlyWhenConsumptionIsOnAndFillsBack) {
    ground();
    spawn(HandlingPreset::kRoad);
    drive(100, [&](int) { inputs(1, 0, 0, 0); });
    EXPECT_FLOAT_EQ(ctl->fuel, ctl->fuelTankCapacity);  // off by default: the game has its own gauge
    ctl->useFuelConsumption = true;
    ctl->fuel = 0.01f;
    drive(300, [&](int) { inputs(1, 0, 0, 0); });
    EXPECT_EQ(ctl->fuel, 0);
    float coasting = kmh();
    drive(100, [&](int) { inputs(1, 0, 0, 0); });
    EXPECT_LT(kmh(), coasting);  // dry tank: no power
    int filled = 0;
    ctl->onFuelFilled = [&] { ++filled; };
    ctl->FillFuel();
    EXPECT_EQ(filled, 1);
    EXPECT_FLOAT_EQ(ctl->fuel, ctl->fuelTankCapacity);
    drive(100, [&](int) { inputs(1, 0, 0, 0); });
    EXPECT_GT(kmh(), coasting);
}

TEST_F(ControllerTest, DrivingButtonsYieldValuesAndFeedOnlyCarsThatAcceptThem) {
    ground();
    spawn(HandlingPreset::kRoad);
    GameObject* panel = GameObject::Create("DrivingButtons");
    auto* buttons = panel->AddComponent<DrivingButtons>();
    EXPECT_EQ(DrivingButtons::Instance(), buttons);
    buttons->SetPressed(DrivingButton::Gas, true);
    buttons->SetPressed(DrivingButton::Right, true);
    rt.RunFrames(1, 1.0f / 45);
    EXPECT_EQ(buttons->gasInput, 1);
    EXPECT_EQ(buttons->leftInput, 1);
    EXPECT_GT(buttons->rightInput, 0);
    EXPECT_LT(buttons->rightInput, 1);  // eases in
    rt.RunFrames(20, 1.0f / 45);
    EXPECT_EQ(buttons->rightInput, 1);
    EXPECT_EQ(ctl->gasInput, 0);  // the game's adapter drives this car, not the buttons
    ctl->acceptButtonInput = true;
    rt.RunFrames(1, 1.0f / 45);
    EXPECT_EQ(ctl->gasInput, 1);
    EXPECT_EQ(ctl->steerInput, 1);
    buttons->SetPressed(DrivingButton::Gas, false);
    buttons->SetPressed(DrivingButton::Brake, true);
    buttons->SetAxes(0, -2);  // out of range: clamped
    rt.RunFrames(1, 1.0f / 45);
    EXPECT_EQ(buttons->gasInput, -1);
    EXPECT_EQ(ctl->brakeInput, 1);
    EXPECT_EQ(ctl->gasInput, 0);
    // Hiding the panel lets go of everything.
    panel->SetActive(false);
    EXPECT_EQ(buttons->brakeInput, 0);
    EXPECT_FALSE(buttons->pressed(DrivingButton::Brake));
}

TEST_F(ControllerTest, GlobalPresetSwitchesEveryCar) {
    ground();
    spawn(HandlingPreset::kRoad);
    WheelCollider* rear = ctl->wheels[CarController::kRL].get();
    float roadRear = rear->sidewaysFriction.stiffness;
    EXPECT_EQ(ctl->handling().number, 5);
    VehicleSettings::SetBehaviorPreset(3);
    steps(1);
    EXPECT_EQ(ctl->handling().number, 3);
    EXPECT_LT(rear->sidewaysFriction.stiffness, roadRear);  // the drift preset's light rear
    LogCapture cap;
    VehicleSettings::SetBehaviorPreset(42);
    EXPECT_TRUE(cap.contains("no handling preset 42"));
    EXPECT_EQ(VehicleSettings::behaviorPreset(), 3);
}

TEST_F(ControllerTest, EffectValuesWheelSetsAndWheelMeshes) {
    ground();
    spawn(HandlingPreset::kDrift);
    ctl->useCounterSteering = true;
    accelerateTo(60);
    float rearSmoke = 0, frontSmoke = 0;
    drive(40, [&](int s) {
        inputs(0, 0, -1, s < 25 ? 1.0f : 0.0f);
        rearSmoke = std::max(rearSmoke, ctl->smokeEmission(CarController::kRR));
        frontSmoke = std::max(frontSmoke, ctl->smokeEmission(CarController::kFR));
    });
    EXPECT_GT(rearSmoke, 0.5f);  // a sliding rear smokes
    EXPECT_EQ(ctl->smokeEmission(7), 0);
    ctl->SetSmokeColor(0, Color(1, 0, 0, 1));
    EXPECT_EQ(ctl->smokeColor(0).g, 0);
    EXPECT_EQ(ctl->smokeColor(1).g, 1);
    LogCapture cap;
    ctl->SetSmokeColor(9, Color::black());
    EXPECT_TRUE(cap.contains("no tyre smoke slot 9"));

    int changed = -1;
    ctl->onWheelSetChanged = [&](int i) { changed = i; };
    ctl->SetWheelSet(2);
    EXPECT_EQ(ctl->wheelSet(), 2);
    EXPECT_EQ(changed, 2);
    ctl->SetWheelSet(99);
    EXPECT_EQ(ctl->wheelSet(), 2);
    EXPECT_TRUE(cap.contains("no wheel set 99"));

    ctl->useExhaustFlame = false;
    drive(10, [&](int) { inputs(1, 0, 0, 0); });
    EXPECT_EQ(ctl->exhaustFlame(), 0);

    // The wheel meshes sit at their colliders' poses after each frame.
    for (int i = 0; i < 4; ++i) {
        Transform* mesh = CarBuilder::WheelModel(car, i);
        ASSERT_NE(mesh, nullptr);
        Vector3 p;
        Quaternion q;
        ctl->wheels[size_t(i)]->GetWorldPose(p, q);
        EXPECT_LT(Vector3::Distance(mesh->position(), p), 1e-3f);
        EXPECT_TRUE(mesh->rotation() == q);
        EXPECT_NEAR(p.y, 0.34f, 0.05f);  // the tyre stands on the ground
    }
}

}  // namespace
