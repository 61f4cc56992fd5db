// The pursuits' computer-driven car on flat ground: it follows its route to the end, the
// speed cut never speeds it up, a chasing ghost passes through scenery and turns solid on
// its own layers again, a car that gives up keeps 60 % of its speed, a brake zone of 0
// stops it cleanly, a car pinned against a wall backs out, and a car taken out of play
// reads as null to its mission.
#include <gtest/gtest.h>

#include <cmath>

#include "content/PursuitMissions.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "missions/AICarController.h"
#include "missions/ArrestMain.h"
#include "missions/ManageMission.h"
#include "missions/SimpleCarPhysic.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

struct AICar : test::GameTest {
    GameObject* player = nullptr;
    GameObject* car = nullptr;
    AICarController* ai = nullptr;
    Rigidbody* body = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        start();
        flatGround(1200);
        for (int l = 0; l < 32; ++l)
            if (l != 9) Physics::IgnoreLayerCollision(AICarController::GhostLayer, l, true);
        Config::Step = Config::stepInGame;
    }
    // An AI car at `at` facing +Z (built before its first frame, as the mission object does).
    void makeCar(const Vector3& at, int mode, std::vector<Vector3> route = {}) {
        rt->BeginBuild();
        GameObject* routeObj = object("Route");
        car = PursuitMissions::BuildCar("Fugitive", false, nullptr);
        car->transform()->SetPosition(at + Vector3(0, 0.2f, 0));
        ai = car->AddComponent<AICarController>();
        ai->_AIType = mode;
        ai->originalMaxSpeed = 90;
        ai->SteerATT = 4;
        ai->SteerACC = 2;
        ai->nextWaypointPassRadius = 14;
        for (size_t i = 0; i < route.size(); ++i) {
            GameObject* w = object(std::to_string(i + 1), routeObj->transform(), route[i]);
            ai->waypointsContainer.push_back(w->transform());
        }
        rt->EndBuild();
        body = car->GetComponent<Rigidbody>();
        Config::Step = Config::stepInGame;  // a spawned player car leaves the game in step 0
    }
    float flatSpeedKmh() const {
        Vector3 v = body->velocity();
        v.y = 0;
        return v.magnitude() * 3.6f;
    }
};

TEST_F(AICar, FollowsItsRouteToTheEndAndStops) {
    // 400 m north, a bend of 80 m radius, 200 m east.
    std::vector<Vector3> route;
    for (int i = 1; i <= 16; ++i) route.push_back({0, 0, 20.0f * float(i)});
    for (int k = 1; k <= 6; ++k) {
        float a = 90.0f * float(k) / 6.0f * 3.14159265f / 180.0f;
        route.push_back({80 - 80 * std::cos(a), 0, 320 + 80 * std::sin(a)});
    }
    for (int i = 1; i <= 8; ++i) route.push_back({80 + 20.0f * float(i), 0, 400});
    makeCar({0, 0, 0}, AICarController::FollowWaypoints, route);
    float worstOff = 0;
    for (int f = 0; f < 45 * 60 && !ai->IsFinnished; ++f) {
        frames(1);
        Vector3 p = car->transform()->position();
        if (getenv("AI_TRACE") && f % 45 == 0)
            printf("t %d pos %.1f %.1f v %.1f wp %d st %.2f step %d\n", f / 45, p.x, p.z, ai->Speed,
                   ai->currentWaypoint, ai->steerInput, Config::Step);
        if (p.z < 300) worstOff = std::max(worstOff, std::fabs(p.x));
    }
    EXPECT_TRUE(ai->IsFinnished);
    EXPECT_FALSE(ai->IsCrashed);
    EXPECT_LT(worstOff, 3.0f) << "it weaves on a straight road";
    Vector3 end = car->transform()->position();
    EXPECT_GT(end.x, 150);
    seconds(4);
    EXPECT_LT(flatSpeedKmh(), 2.0f) << "a finished car brakes to a stop";
}

TEST_F(AICar, TheSpeedCutTakesTheCurrentTopSpeedAndNeverSpeedsUp) {
    std::vector<Vector3> route;
    for (int i = 1; i <= 40; ++i) route.push_back({0, 0, 20.0f * float(i)});
    makeCar({0, 0, 0}, AICarController::FollowWaypoints, route);
    frames(2);
    ai->currentMaxSpeed = 60;
    body->SetVelocity(Vector3(0, 0, 70 / 3.6f));
    frames(1);
    EXPECT_LE(flatSpeedKmh(), 61.0f);
    EXPECT_GE(flatSpeedKmh(), 50.0f);
    body->SetVelocity(Vector3(0, 0, 30 / 3.6f));
    ai->currentMaxSpeed = 20;  // below 30: cut, never raised towards the original 90
    frames(1);
    EXPECT_LE(flatSpeedKmh(), 21.0f);
}

TEST_F(AICar, AGhostPassesThroughAndTurnsSolidOnItsOwnLayers) {
    player = playerCar({0, 0, 200});
    makeCar({0, 0, 0}, AICarController::ChasePlayer);
    ai->canTroughObject = true;
    ai->targetChase = player->transform();
    std::vector<int> before;  // each collider's own layer, in the order the car lists them
    for (Collider* c : car->GetComponentsInChildren<Collider>(true))
        if (!dynamic_cast<WheelCollider*>(c)) before.push_back(c->gameObject()->layer);
    ASSERT_FALSE(before.empty());
    frames(2);
    ASSERT_EQ(ai->allCollider.size(), before.size());
    for (int l : before) EXPECT_NE(l, 8);
    frames(1);
    EXPECT_TRUE(ai->IsTransparent) << "200 m behind its target";
    EXPECT_FLOAT_EQ(ai->currentMaxSpeed, 90 * 1.5f);
    for (const Ref<Collider>& c : ai->allCollider) EXPECT_EQ(c->gameObject()->layer, AICarController::GhostLayer);
    // The target comes back within 70 m.
    player->transform()->SetPosition(car->transform()->position() + Vector3(0, 0, 30));
    frames(2);
    EXPECT_FALSE(ai->IsTransparent);
    EXPECT_FLOAT_EQ(ai->currentMaxSpeed, 90);
    for (size_t i = 0; i < ai->allCollider.size(); ++i)
        EXPECT_EQ(ai->allCollider[i]->gameObject()->layer, before[i]) << "not the player's layer 8";
}

TEST_F(AICar, AChaseGivesUpForGoodAtSixtyPercent) {
    player = playerCar({0, 0, 40});
    makeCar({0, 0, 0}, AICarController::ChasePlayer);
    ai->targetChase = player->transform();
    ai->TimeBeforeGiveUp = 3;
    seconds(2.5f);
    EXPECT_FALSE(ai->IsGiveUp);
    seconds(1);
    EXPECT_TRUE(ai->IsGiveUp);
    EXPECT_NEAR(ai->currentMaxSpeed, 54, 0.01f);
    seconds(3);
    EXPECT_NEAR(ai->currentMaxSpeed, 54, 0.01f) << "for the rest of the mission";
}

TEST_F(AICar, ABrakeZoneOfZeroStopsWithoutDividingByZero) {
    std::vector<Vector3> route;
    for (int i = 1; i <= 40; ++i) route.push_back({0, 0, 20.0f * float(i)});
    makeCar({0, 0, 0}, AICarController::FollowWaypoints, route);
    seconds(4);
    ai->EnterBrakeZone(0);
    frames(1);
    EXPECT_TRUE(std::isfinite(ai->gasInput));
    EXPECT_TRUE(std::isfinite(ai->brakeInput));
    EXPECT_FLOAT_EQ(ai->gasInput, 0);
    EXPECT_FLOAT_EQ(ai->brakeInput, 1);
    ai->ExitBrakeZone();
    ai->EnterBrakeZone(40);
    seconds(6);
    EXPECT_LT(flatSpeedKmh(), 46.0f);
}

TEST_F(AICar, PinnedAgainstAWallItBacksOutThenGoesOn) {
    std::vector<Vector3> route{{0, 0, 200}, {0, 0, 400}};
    makeCar({0, 0, 0}, AICarController::FollowWaypoints, route);
    ai->AvoidObject = false;
    GameObject* wall = object("Wall", nullptr, {0, 1.5f, 4.2f});
    wall->AddComponent<BoxCollider>()->SetSize({20, 3, 1});
    // Against the wall within a second; the stuck timer runs from then (and a little
    // before, while it was still slow off the line).
    float t = 0, reversedAt = -1, forwardAt = -1;
    while (t < 8 && forwardAt < 0) {
        frames(1);
        t += kGameFrame;
        const int dir = ai->carController()->direction;
        if (dir == -1 && reversedAt < 0) reversedAt = t;
        if (dir == 1 && reversedAt >= 0) forwardAt = t;
    }
    ASSERT_GT(reversedAt, 0) << "it never backed out";
    EXPECT_GT(reversedAt, 2.0f);
    EXPECT_LT(reversedAt, 3.2f);
    ASSERT_GT(forwardAt, 0) << "it never went forward again";
    // Forward again at 4 s of being stuck, or once it backs away at 20 km/h.
    EXPECT_LE(forwardAt - reversedAt, 3.5f);
    EXPECT_FLOAT_EQ(ai->resetTime, 0);
}

TEST_F(AICar, ACarTakenOutOfPlayReadsAsNullToItsMission) {
    auto m = std::make_shared<OneMission>(101, Config::typeArrest, 40, 20, 0, 60, 0, 0, "Arrest", 100, 101);
    Config::currentMISSION = m;
    rt->BeginBuild();
    GameObject::Create("Missions")->AddComponent<ManageMission>();
    GameObject* mo = object("Mission");
    auto* arrest = mo->AddComponent<ArrestMain>();
    rt->EndBuild();
    makeCar({0, 0, 0}, AICarController::FollowWaypoints, {{0, 0, 300}});
    arrest->aiCar = ai;
    frames(2);
    ASSERT_TRUE(arrest->aiCar);
    Destroy(car);
    frames(2);
    EXPECT_FALSE(arrest->aiCar);
    EXPECT_EQ(arrest->outcome(), -1) << "a fugitive gone from play has escaped";
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
}

}  // namespace
