// The road traffic stand-in: how many cars it keeps for a density and a car count, where
// they appear around the player, how they follow their lane, slow down, change roads at
// joined ends and turn at dead ends, and how a car knocked loose is reported and recycled.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficRoad.h"
#include "platform/traffic/TrafficSystem.h"

using namespace sp;

namespace {

constexpr float kStep = 0.02f;

struct TrafficTest : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    TrafficSystem* sys = nullptr;

    void SetUp() override {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 17;
        rt = std::make_unique<Runtime>(o);
        GameObject* g = GameObject::Create("Ground");
        g->transform()->SetPosition(Vector3(-1000, 0, -1000));
        g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(2000, 2000, 3));
        sys = GameObject::Create("Traffic")->AddComponent<TrafficSystem>();
    }
    void TearDown() override { rt.reset(); }

    void frames(int n) { rt->RunFrames(n, kStep); }
    void seconds(float s) { frames(int(std::lround(s / kStep))); }

    // A square loop of 400 m sides around the origin.
    static TrafficRoad loop() {
        return TrafficRoad({{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}}, true);
    }
    GameObject* player(const Vector3& at) {
        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        p->transform()->SetPosition(at);
        return p;
    }
};

TEST(TrafficRoadTest, PointsAlongOpenAndClosedLines) {
    TrafficRoad open({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    open.Prepare();
    EXPECT_FLOAT_EQ(open.length(), 20);
    EXPECT_NEAR((open.PointAt(5) - Vector3(5, 0, 0)).magnitude(), 0, 1e-5f);
    EXPECT_NEAR((open.PointAt(15) - Vector3(10, 0, 5)).magnitude(), 0, 1e-5f);
    EXPECT_NEAR((open.PointAt(-3) - Vector3(0, 0, 0)).magnitude(), 0, 1e-5f);  // clamped
    EXPECT_NEAR((open.PointAt(99) - Vector3(10, 0, 10)).magnitude(), 0, 1e-5f);

    TrafficRoad ring({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    ring.Prepare();
    EXPECT_FLOAT_EQ(ring.length(), 40);
    EXPECT_NEAR((ring.PointAt(35) - Vector3(0, 0, 5)).magnitude(), 0, 1e-5f);  // closing side
    EXPECT_NEAR((ring.PointAt(45) - Vector3(5, 0, 0)).magnitude(), 0, 1e-5f);  // wraps
    EXPECT_NEAR((ring.PointAt(-5) - Vector3(0, 0, 5)).magnitude(), 0, 1e-5f);

    // Points changed after Prepare are still measured right.
    open.points.push_back({0, 0, 10});
    EXPECT_FLOAT_EQ(open.length(), 30);
}

TEST_F(TrafficTest, CarCountFollowsDensityAndCount) {
    sys->SetRoads({loop()});
    struct Case {
        float density;
        int count;
        int expected;
    };
    // round(count x density / 10), halves to even.
    for (const Case& c :
         {Case{10, 7, 7}, Case{5, 7, 4}, Case{5, 5, 2}, Case{0, 7, 0}, Case{10, 3, 3}, Case{10, 7, 7}}) {
        SCOPED_TRACE(testing::Message() << "density " << c.density << " count " << c.count);
        sys->SetDensity(c.density);
        sys->SetCarCount(c.count);
        EXPECT_EQ(sys->wantedCars(), c.expected);
        frames(c.expected + 3);  // cars are added one per frame, removed at once
        EXPECT_EQ(sys->activeCarCount(), c.expected);
        for (TrafficCar* car : sys->activeCars()) EXPECT_EQ(car->gameObject()->tag, "TrafficCar");
    }
    EXPECT_LE(sys->pooledCarCount(), 7);  // cars are reused, not rebuilt
}

TEST_F(TrafficTest, OutOfRangeSettingsAreClamped) {
    sys->SetDensity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(sys->density, 0);
    sys->SetDensity(25);
    EXPECT_EQ(sys->density, 10);
    sys->SetCarCount(-4);
    EXPECT_EQ(sys->carCount, 0);
    sys->SetNearRange(-1);
    EXPECT_EQ(sys->nearRange, 0);

    LogCapture cap;
    sys->SetRoads({TrafficRoad({{5, 0, 5}}), TrafficRoad()});
    EXPECT_TRUE(cap.contains("not driven"));
    sys->SetCarCount(5);
    sys->SetDensity(10);
    frames(10);
    EXPECT_EQ(sys->activeCarCount(), 0);  // nothing to drive on, nothing spawned
}

TEST_F(TrafficTest, CarsAppearBetweenNearRangeAndSpawnRadiusOfThePlayer) {
    sys->SetRoads({loop()});
    sys->SetNearRange(30);
    sys->spawnRadius = 250;
    GameObject* p = player(Vector3(-200, 0, -200));  // on a corner of the loop
    sys->SetCarCount(6);
    frames(10);
    ASSERT_EQ(sys->activeCarCount(), 6);
    for (TrafficCar* car : sys->activeCars()) {
        Vector3 d = car->transform()->position() - p->transform()->position();
        d.y = 0;
        EXPECT_GE(d.magnitude(), 29.0f);
        EXPECT_LE(d.magnitude(), 251.0f);
    }
    // The player moves far away: the cars left behind are brought near again.
    p->transform()->SetPosition(Vector3(200, 0, 200));
    frames(5);
    for (TrafficCar* car : sys->activeCars()) {
        Vector3 d = car->transform()->position() - p->transform()->position();
        d.y = 0;
        EXPECT_LE(d.magnitude(), 251.0f);
    }
}

TEST_F(TrafficTest, CarsKeepToTheRightOfTheirLaneAndCruise) {
    sys->SetRoads({TrafficRoad({{0, 0, 0}, {1000, 0, 0}})});
    sys->SetCarCount(1);
    sys->minCruise = sys->maxCruise = 12;
    frames(2);
    ASSERT_EQ(sys->activeCarCount(), 1);
    TrafficCar* car = sys->activeCars()[0];
    car->Place(0, 100, 1);
    seconds(4);
    Vector3 p = car->transform()->position();
    // Travelling along +X, the lane lies on the right, towards -Z.
    EXPECT_NEAR(p.z, -1.8f, 0.05f);
    EXPECT_NEAR(car->speed, 12, 0.1f);
    EXPECT_GT(p.x, 140);
    EXPECT_GT(car->transform()->forward().x, 0.99f);

    car->Place(0, 500, -1);
    seconds(2);
    EXPECT_NEAR(car->transform()->position().z, 1.8f, 0.05f);
    EXPECT_LT(car->transform()->forward().x, -0.99f);
}

TEST_F(TrafficTest, CarsStopBehindThePlayerInTheirLane) {
    sys->SetRoads({TrafficRoad({{0, 0, 0}, {1000, 0, 0}})});
    sys->SetCarCount(1);
    sys->SetNearRange(0);
    frames(2);
    TrafficCar* car = sys->activeCars()[0];
    GameObject* p = player(Vector3(300, 0, -1.8f));
    car->Place(0, 200, 1);
    seconds(20);
    float gap = p->transform()->position().x - car->transform()->position().x;
    EXPECT_GT(gap, 5.0f);
    EXPECT_LT(gap, 12.0f);
    EXPECT_NEAR(car->speed, 0, 0.05f);
    // The player leaves the lane: the car drives on past.
    p->transform()->SetPosition(Vector3(300, 0, 20));
    seconds(10);
    EXPECT_GT(car->transform()->position().x, 320);
}

TEST_F(TrafficTest, JoinedRoadsCarryCarsOnAndDeadEndsTurnThemRound) {
    // Road 0 ends where road 1 starts; road 1's far end is a dead end.
    sys->SetRoads({TrafficRoad({{0, 0, 0}, {100, 0, 0}}), TrafficRoad({{102, 0, 0}, {102, 0, 100}})});
    sys->SetCarCount(1);
    sys->SetNearRange(0);
    sys->minCruise = sys->maxCruise = 10;
    frames(2);
    TrafficCar* car = sys->activeCars()[0];
    car->Place(0, 80, 1);
    seconds(5);
    EXPECT_EQ(car->road, 1);
    EXPECT_EQ(car->dir, 1);
    seconds(12);  // past road 1's end
    EXPECT_EQ(car->road, 1);
    EXPECT_EQ(car->dir, -1);
    EXPECT_GT(car->transform()->position().z, 40);
}

TEST_F(TrafficTest, AKnockedLooseCarIsReportedOnceAndRecycledOutOfSight) {
    sys->SetRoads({TrafficRoad({{0, 0, 0}, {1000, 0, 0}})});
    sys->SetCarCount(1);
    sys->SetNearRange(20);
    sys->crashRecoverTime = 2;
    int reports = 0;
    GameObject* reported = nullptr;
    sys->onCarCrashed = [&](GameObject* c) {
        ++reports;
        reported = c;
    };
    GameObject* p = player(Vector3(480, 0, 12));  // beside the car, within the near range
    frames(2);
    TrafficCar* car = sys->activeCars()[0];
    car->Place(0, 480, 1);
    car->cruise = 0.01f;
    frames(2);

    // The player's car makes it non-kinematic (as the car physics does on contact).
    car->body()->SetIsKinematic(false);
    frames(2);
    EXPECT_TRUE(car->crashed);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, car->gameObject());
    float x = car->transform()->position().x;
    seconds(3);
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(car->transform()->position().x, x, 1.0f);  // a wreck drives nowhere
    // Past its recovery time but still within the player's near range: it lies there.
    EXPECT_TRUE(car->crashed);
    // Out of the near range it is recycled onto the road again.
    p->transform()->SetPosition(Vector3(100, 0, 40));
    frames(5);
    EXPECT_FALSE(car->crashed);
    EXPECT_TRUE(car->body()->isKinematic());
    EXPECT_EQ(reports, 1);
}

TEST_F(TrafficTest, APlayerHitKnocksTheCarLoose) {
    sys->SetRoads({TrafficRoad({{0, 0, 0}, {1000, 0, 0}})});
    sys->SetCarCount(1);
    sys->SetNearRange(0);
    int reports = 0;
    sys->onCarCrashed = [&](GameObject*) { ++reports; };
    frames(2);
    TrafficCar* car = sys->activeCars()[0];
    car->Place(0, 500, 1);
    car->cruise = 0.01f;
    car->speed = 0;
    frames(5);

    // A heavy box tagged "Player" drives into its side.
    GameObject* p = GameObject::Create("Player");
    p->tag = "Player";
    Vector3 at = car->transform()->position();
    p->transform()->SetPosition(at + Vector3(0, 0.9f, -8));
    p->AddComponent<BoxCollider>()->SetSize({1.8f, 1.2f, 4.4f});
    auto* rb = p->AddComponent<Rigidbody>();
    rb->SetMass(1400);
    rb->SetVelocity(Vector3(0, 0, 15));
    seconds(1.5f);
    EXPECT_TRUE(car->crashed);
    EXPECT_FALSE(car->body()->isKinematic());
    EXPECT_EQ(reports, 1);
}

}  // namespace

// Traffic stops for any car standing in its lane, not only the one it follows: the
// player's car left on the road while the player is elsewhere, a car knocked loose.
TEST_F(TrafficTest, CarsStopForAnyCarStoppedInTheirLane) {
    sys->SetRoads({TrafficRoad({{0, 0, 0}, {1000, 0, 0}})});
    sys->SetCarCount(1);
    sys->SetNearRange(0);
    frames(2);
    TrafficCar* car = sys->activeCars()[0];
    player(Vector3(330, 0, 40));  // the player, off the road (flying, say)
    GameObject* parked = GameObject::Create("PoliceCar");
    parked->transform()->SetPosition(Vector3(300, 0.8f, -1.8f));
    parked->AddComponent<BoxCollider>()->SetSize(Vector3(4.8f, 1.4f, 1.9f));
    auto* rb = parked->AddComponent<Rigidbody>();
    rb->SetMass(1400);
    car->Place(0, 200, 1);
    seconds(20);
    float gap = parked->transform()->position().x - car->transform()->position().x;
    EXPECT_GT(gap, 5.0f);
    EXPECT_LT(gap, 12.0f);
    EXPECT_NEAR(car->speed, 0, 0.05f);
    EXPECT_FALSE(car->crashed);
    EXPECT_NEAR(parked->transform()->position().x, 300, 0.05f);  // never touched
}
