// Waypoints, laps and distance as a hover car counts them: the route's triggers, the
// passage bookkeeping (laps, lap times, distance over laps), the wrong way, and the
// triggers that are not waypoints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceRig.h"
#include "engine/core/Debug.h"
#include "engine/physics/SphereCollider.h"
#include "race/NosPickup.h"
#include "race/WaypointGroup.h"

using namespace sp;
using namespace sp::test;

namespace {

// Ten waypoints 20 m apart up the z axis, then back down at x = 40 (a long thin loop).
struct Laps : HoverRig {
    WaypointGroup* group = nullptr;
    GameObject* car = nullptr;
    Car* c = nullptr;
    std::vector<Car*> cleared;
    int sub = 0;

    void SetUp() override {
        HoverRig::SetUp();
        slab(Vector3::zero(), 0, 800);
        GameObject* g = GameObject::Create("WaypointGroup");
        group = g->AddComponent<WaypointGroup>();
        group->radius = 6;
        for (int i = 0; i < 5; ++i) group->waypointList.push_back(Vector3(0, 0.5f, float(i) * 20));
        for (int i = 4; i >= 0; --i) group->waypointList.push_back(Vector3(40, 0.5f, float(i) * 20));
        group->AddWaypointColliders();
        car = hoverCar(Vector3(-30, 0.5f, -30));
        c = car->GetComponent<Car>();
        sub = Car::OnLapCleared.Subscribe([this](Car* x) { cleared.push_back(x); });
        frames(1);
    }
    void TearDown() override {
        Car::OnLapCleared.Unsubscribe(sub);
        HoverRig::TearDown();
    }
    float lap() const { return 4 * 20 + 40 + 4 * 20; }  // first to last point
    void pass(std::initializer_list<int> ids) {
        for (int i : ids) c->PassWaypoint(i);
    }
    // Puts the car into the trigger of waypoint `i`, facing `yaw`, and lets physics see it.
    void driveInto(int i, float yaw) {
        Rigidbody* rb = car->GetComponent<Rigidbody>();
        rb->SetPosition(group->waypointList[size_t(i)]);
        rb->SetRotation(Quaternion::Euler(0, yaw, 0));
        frames(3);
        rb->SetPosition(Vector3(-30, 0.5f, -30));
        frames(3);
    }
};

TEST_F(Laps, TheRouteBecomesNamedFacingWaypointsAndALapLength) {
    ASSERT_EQ(c->wayPoints.size(), 10u);
    EXPECT_FLOAT_EQ(c->maxDistance, lap()) << "the closing stretch back to the first is not counted";
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(c->wayPointsTrans[i]->gameObject()->name, std::to_string(i));
    EXPECT_LT(Vector3::Angle(c->wayPointsTrans[0]->forward(), Vector3::forward()), 1.0f);
    EXPECT_LT(Vector3::Angle(c->wayPointsTrans[5]->forward(), Vector3::back()), 1.0f);
}

TEST_F(Laps, LapsAndDistanceCountOverTheWaypoints) {
    c->currentLapTime = 0;
    c->isActive = true;
    pass({1, 2, 3, 4, 5});
    EXPECT_FLOAT_EQ(c->myTotalDistance, 120);
    EXPECT_EQ(c->nextWayPoint, 6);
    seconds(2);
    pass({6, 7, 8, 9, 0});
    EXPECT_EQ(c->currentLap, 1);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0], c);
    EXPECT_NEAR(c->totalLapTime, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(c->currentLapTime, 0);
    EXPECT_FLOAT_EQ(c->lastLapDistance, lap());
    EXPECT_FLOAT_EQ(c->myTotalDistance, lap()) << "at the line: the lap so far plus nothing";
    pass({1, 2, 3, 4, 5});
    EXPECT_FLOAT_EQ(c->myTotalDistance, 120 + lap()) << "waypoint 5 of the second lap";
}

TEST_F(Laps, OnlyRealPassagesOfTheLineCountALap) {
    struct Case {
        const char* what;
        std::vector<int> passes;
        int laps;
    } cases[] = {
        {"back into the line's trigger with nothing between", {1, 9, 0, 0}, 1},
        {"a waypoint of another track (out of range)", {1, 99, 0}, 1},
        {"a negative index", {1, -1, 0}, 1},
        {"two laps", {5, 0, 3, 0}, 2},
        {"the first line crossing from the grid is the start", {0}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->currentLap = 0;
        c->currentWayPoint = 0;
        c->lastLapDistance = 0;
        for (int i : k.passes) c->PassWaypoint(i);
        EXPECT_EQ(c->currentLap, k.laps);
    }
}

TEST_F(Laps, TheWrongWayAndOtherTriggersDoNotMoveTheCount) {
    pass({1, 2, 3, 4, 5, 6, 7, 8, 9});
    {
        LogCapture log;
        driveInto(0, 180);  // against the track's direction
        EXPECT_TRUE(log.contains("Wrong way"));
        EXPECT_EQ(c->currentLap, 0);
        EXPECT_EQ(c->currentWayPoint, 9);
        EXPECT_EQ(c->wrongWayCount, 1);
    }
    // A boost pickup just past the line: not a waypoint, so no lap.
    pass({1});
    c->currentWayPoint = 0;
    GameObject* pickup = GameObject::Create("NosPickup");
    pickup->transform()->SetPosition(Vector3(0, 1, -40));
    pickup->AddComponent<SphereCollider>()->SetRadius(3);
    pickup->GetComponent<SphereCollider>()->SetIsTrigger(true);
    pickup->AddComponent<NosPickup>();
    Rigidbody* rb = car->GetComponent<Rigidbody>();
    rb->SetPosition(Vector3(0, 0.5f, -40));
    frames(3);
    EXPECT_FLOAT_EQ(car->GetComponent<VehicleMovement>()->nosAmount, 1.0f) << "the pickup was met";
    EXPECT_EQ(c->currentLap, 0);
    // Driven the right way through the line after the last waypoint: a lap.
    c->currentWayPoint = 9;
    driveInto(0, 0);
    EXPECT_EQ(c->currentLap, 1);
}

TEST_F(Laps, ACarWithNoRouteKeepsEmptyWaypointData) {
    GameObject* stray = hoverCar(Vector3(100, 0.5f, 100));
    Car* s = stray->GetComponent<Car>();
    s->wayPointContainer = nullptr;
    s->GetAllWayPoints();
    EXPECT_TRUE(s->wayPoints.empty());
    EXPECT_FLOAT_EQ(s->maxDistance, 0);
    s->PassWaypoint(0);
    s->PassWaypoint(3);
    EXPECT_EQ(s->currentLap, 0);
    EXPECT_FLOAT_EQ(s->myTotalDistance, 0);
    s->ResetCar();  // nowhere to go back to: stays, shown
    EXPECT_FALSE(s->destroyed);
}

}  // namespace
