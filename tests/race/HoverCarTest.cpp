// The hover car's forces as the game's own car prefab feels them: the hover spring on flat
// ground and slopes, the gear shifts with their drag surge, the drift with its short grace
// below the sideways-speed threshold, the boost and its pickup.
#include <gtest/gtest.h>

#include <cmath>

#include "RaceRig.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "race/DestroyedCar.h"
#include "race/NosPickup.h"

using namespace sp;
using namespace sp::test;

namespace {

struct HoverCar_ : HoverRig {};

// Distance from the hover ray's origin down to the ground, as the car measures it.
float groundDistance(GameObject* car) {
    RaycastHit hit;
    Transform* t = car->transform();
    if (!Physics::Raycast(t->position() + Vector3::up(), -t->up(), hit, 10, 1 << 9)) return -1;
    return hit.distance;
}

TEST_F(HoverCar_, HoldsItsHeightAndLiesAlongFlatAndSlopedGround) {
    for (float pitch : {0.0f, -12.0f, 15.0f}) {
        SCOPED_TRACE(pitch);
        start();
        GameObject* ground = slab(Vector3::zero(), pitch);
        const Vector3 normal = ground->transform()->up();
        GameObject* car = hoverCar(Vector3(0, 2.5f, 0));
        seconds(4);
        // Held on the grid (not released): it brakes, so it neither slides nor drifts off.
        Car* c = car->GetComponent<Car>();
        ASSERT_FALSE(c->isActive);
        const float d = groundDistance(car);
        EXPECT_GT(d, 1.2f);
        EXPECT_LT(d, 1.6f);
        EXPECT_LT(Vector3::Angle(car->transform()->up(), normal), 3.0f);
        EXPECT_LT(Vector3::Distance(Vector3::ProjectOnPlane(car->transform()->position(), normal), Vector3::zero()),
                  1.5f);
        EXPECT_TRUE(car->GetComponent<VehicleMovement>()->isOnGround);
    }
}

TEST_F(HoverCar_, FallsWhenNothingIsUnderIt) {
    GameObject* car = hoverCar(Vector3(0, 50, 0));
    seconds(0.5f);
    auto* m = car->GetComponent<VehicleMovement>();
    EXPECT_FALSE(m->isOnGround);
    EXPECT_EQ(m->groundNormal, Vector3::up());
    EXPECT_LT(car->GetComponent<Rigidbody>()->velocity().y, -30.0f);  // 80 m/s² airborne
}

// The parts are ticked by hand here (the car's input switched off), so each frame sees
// exactly the speeds the test sets.
struct Manual : HoverCar_ {
    GameObject* car = nullptr;
    VehicleMovement* m = nullptr;
    Rigidbody* rb = nullptr;
    void SetUp() override {
        HoverCar_::SetUp();
        slab(Vector3::zero());
        car = hoverCar(Vector3(0, 0.5f, 0));
        frames(1);
        car->GetComponent<PlayerInput>()->SetEnabled(false);
        m = car->GetComponent<VehicleMovement>();
        rb = car->GetComponent<Rigidbody>();
        ASSERT_NEAR(Time::deltaTime(), kGameFrame, 1e-6f);
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) m->Tick();
    }
};

TEST_F(Manual, ShiftsUpAtEachGearSpeedWithADragSurgeThatRelaxes) {
    const float rest = m->driveForce / m->terminalVelocity;
    EXPECT_NEAR(m->drag, rest, 1e-5f);
    EXPECT_EQ(m->gear, 1);
    m->speed = 39.9f;
    tick();
    EXPECT_EQ(m->gear, 1) << "gear 1 holds below the second gear's speed";
    m->speed = 40;
    tick();
    EXPECT_EQ(m->gear, 2);
    EXPECT_FLOAT_EQ(m->drag, 1.0f) << "the surge";
    tick(3);  // back towards the rest value at 5 a second
    EXPECT_NEAR(m->drag, 1.0f - 5 * 3 * kGameFrame, 1e-4f);
    tick(20);
    EXPECT_NEAR(m->drag, rest, 1e-5f);
    m->speed = 5;
    tick();
    EXPECT_EQ(m->gear, 2) << "gears only go up";
    struct Step {
        float speed;
        int gear;
    } steps[] = {{60, 3}, {80, 4}, {100, 4}, {200, 4}};  // no shift beyond the last speed
    for (const Step& s : steps) {
        m->speed = s.speed;
        tick();
        EXPECT_EQ(m->gear, s.gear) << s.speed;
    }
}

TEST_F(Manual, ADriftSurvivesAShortDipAndEndsAfterItsTime) {
    const Vector3 right = car->transform()->right();
    auto sideways = [&](float s) { rb->SetVelocity(right * s); };
    m->nosAmount = 0.5f;
    m->onNOS = true;
    sideways(15);
    tick();
    ASSERT_TRUE(m->drifting);
    tick();  // the first drifting frame cancels the boost
    EXPECT_FALSE(m->onNOS);
    sideways(5);
    tick(11);  // 0.244 s below the threshold
    EXPECT_TRUE(m->drifting);
    sideways(15);
    tick();
    EXPECT_FLOAT_EQ(m->driftEndTimer, 0.0f);
    const float amount = m->driftAmount;
    EXPECT_NEAR(amount, 20 * 13 * kGameFrame, 1e-3f);
    EXPECT_GT(m->nosAmount, 0.5f) << "a drift builds the boost reserve";
    sideways(5);
    tick(13);  // 0.289 s: still on
    EXPECT_TRUE(m->drifting);
    tick(1);  // 0.311 s: over
    EXPECT_FALSE(m->drifting);
    tick();
    EXPECT_FLOAT_EQ(m->driftAmount, 0.0f) << "the next drift counts from 0";
    EXPECT_FLOAT_EQ(m->driftMultiplier, 5.0f);
}

TEST_F(HoverCar_, BoostRunsOnTheReserveAndStopsWhenItRunsLow) {
    slab(Vector3::zero());
    GameObject* car = hoverCar(Vector3(0, 0.5f, 0));
    Car* c = car->GetComponent<Car>();
    auto* m = car->GetComponent<VehicleMovement>();
    seconds(1);
    c->EnableCar();
    m->nosAmount = 1;
    Input::InjectButton("Jump", true);
    frames(1);
    Input::InjectButton("Jump", false);
    frames(1);
    ASSERT_TRUE(m->onNOS);
    seconds(1);
    EXPECT_TRUE(m->onNOS);
    EXPECT_NEAR(m->nosAmount, 0.5f, 0.05f);  // half a unit a second
    seconds(1);
    EXPECT_FALSE(m->onNOS);
    EXPECT_GT(m->nosAmount, 0.1f);
    c->DisableCar();
    EXPECT_FALSE(m->onNOS);
}

TEST_F(HoverCar_, APickupSetsTheReserveToOneAndTellsThePlayer) {
    slab(Vector3::zero());
    GameObject* pickup = GameObject::Create("NosPickup");
    pickup->transform()->SetPosition(Vector3(0, 1, 30));
    SphereCollider* s = pickup->AddComponent<SphereCollider>();
    s->SetRadius(4);
    s->SetIsTrigger(true);
    pickup->AddComponent<NosPickup>();
    GameObject* car = hoverCar(Vector3(0, 0.5f, 0));
    GameObject* rival = hoverCar(Vector3(0, 0.5f, 60), 180, true);
    seconds(0.5f);
    auto* m = car->GetComponent<VehicleMovement>();
    auto* rm = rival->GetComponent<VehicleMovement>();
    m->nosAmount = 1.5f;
    rm->nosAmount = 0;
    LogCapture log;
    for (GameObject* g : {car, rival}) g->GetComponent<Rigidbody>()->SetPosition(Vector3(0, 0.5f, 30));
    frames(3);
    // Set, not added to (the two cars meeting in the pickup may drift a little after).
    EXPECT_NEAR(m->nosAmount, 1.0f, 0.02f);
    EXPECT_NEAR(rm->nosAmount, 1.0f, 0.02f);
    EXPECT_EQ(log.count("NOS Picked"), 2);
}

TEST_F(HoverCar_, AWreckTumblesFreeAndScrapesSparksWhereItTouches) {
    slab(Vector3::zero());
    GameObject* car = hoverCar(Vector3(0, 3, 0));
    Car* c = car->GetComponent<Car>();
    Ref<GameObject> wreck = c->DestroyCarReturn();
    ASSERT_TRUE(wreck);
    EXPECT_TRUE(c->destroyed);
    auto* grind = wreck->GetComponent<DestroyedCar>();
    ASSERT_NE(grind, nullptr);
    ASSERT_TRUE(grind->wallGrind);
    EXPECT_FALSE(grind->wallGrind->isPlaying());
    seconds(1.5f);
    ASSERT_TRUE(wreck) << "the wreck lasts two seconds";
    EXPECT_TRUE(grind->wallGrind->isPlaying()) << "on the ground: sparks";
    const Vector3 at = grind->wallGrind->transform()->position();
    EXPECT_LT(at.y, 1.0f) << "at the contact, down by the slab";
    EXPECT_LT(Vector3::Distance(at, wreck->transform()->position()), 2.5f) << "on the wreck";
    seconds(1);
    EXPECT_FALSE(wreck) << "gone after two seconds";
}

}  // namespace
