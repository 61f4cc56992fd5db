// The follow-the-copter mission: the AI copter flies its route with the autopilot; the
// distance to the player is judged after a 3 s grace, a gap beyond the limit loses, the
// end of the route wins 2 s later with stars by the largest gap, and only while the
// mission still runs (a pause holds the win, a loss in between cancels it).
#include <cmath>

#include "HeliRig.h"
#include "air/FollowMeCopter.h"
#include "missions/ManageMission.h"
#include "missions/ParcoursInit.h"

namespace sp::helitest {

struct FollowRig : HeliRig {
    FollowMeCopter* f = nullptr;
    GameObject* player = nullptr;
    ManageMission* mm = nullptr;

    void build(int points = 2) {
        ground(1200);
        flow->gameObject()->SetActive(false);
        GameObject* missions = GameObject::Create("Missions2");
        mm = missions->AddComponent<ManageMission>();
        Config::myMissionManager = mm;
        auto m = std::make_shared<OneMission>();
        m->Id = 151;
        m->Type = Config::typeFollowMeCopter;
        m->star3 = 5;
        m->star2 = 10;
        m->opt3 = 20;  // lost beyond 20 (30 m)
        Config::currentMISSION = m;
        Config::MissionStep = Config::mstepInGame;
        Config::Step = Config::stepInGame;

        GameObject* root = GameObject::Create("FollowCopter");
        std::vector<ParcoursInit*> route;
        for (int i = 0; i < points; ++i) {
            GameObject* g = GameObject::Create("ParcoursPos" + std::to_string(i + 1), root->transform());
            g->transform()->SetPosition(Vector3(0, 20, 40.0f + 40.0f * float(i)));
            auto* p = g->AddComponent<ParcoursInit>();
            p->minDistanceOK = 8;
            if (!route.empty()) route.back()->nextId.push_back(p);
            route.push_back(p);
        }
        GameObject* ai = HelicopterPrefab::BuildAi(root->transform());
        ai->transform()->SetPosition(Vector3(0, 20, 0));
        f = ai->AddComponent<FollowMeCopter>();
        f->currentPos = route[0];
        player = GameObject::Create("PlayerStandIn");
        EventManager::OnPlayerSpawned.Raise(player);
        frame();
    }
    void frame() { rt->Tick(1.0f / 45); }
    // The player keeps `gap` metres to the side of the AI copter.
    void shadow(float gap) { player->transform()->SetPosition(f->transform()->position() + Vector3(gap, 0, 0)); }
};

TEST_F(FollowRig, StayingCloseWinsTwoSecondsAfterTheRouteEndsWithStarsByTheLargestGap) {
    build();
    int n = 0;
    while (!f->isFinnished && n < 45 * 60) {
        shadow(9);  // floor(9) / 1.5 = 6: above star3 (5), within star2 (10)
        frame();
        ++n;
    }
    ASSERT_TRUE(f->isFinnished);
    EXPECT_FLOAT_EQ(f->maxDistance, 6);
    EXPECT_EQ(Config::winNbStar, 2);
    EXPECT_EQ(Config::winScore, "6.0");
    EXPECT_EQ(Config::Step, Config::stepInGame);  // not yet
    for (int i = 0; i < 80; ++i) frame();         // 1.8 s
    EXPECT_EQ(Config::Step, Config::stepInGame);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

TEST_F(FollowRig, AGapBeyondTheLimitLosesButNotInTheFirstThreeSeconds) {
    build();
    for (int i = 0; i < 45 * 3 - 3; ++i) {
        player->transform()->SetPosition(f->transform()->position() + Vector3(60, 0, 0));  // 40 > 20
        frame();
    }
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FALSE(f->lost);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(f->lost);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, FollowMeCopter::FailedText);
}

TEST_F(FollowRig, APauseHoldsThePendingWinAndALossCancelsIt) {
    build(1);
    while (!f->isFinnished) {
        shadow(3);
        frame();
    }
    EXPECT_EQ(Config::winNbStar, 3);
    Config::Step = Config::stepPause;
    for (int i = 0; i < 45 * 4; ++i) frame();
    EXPECT_EQ(Config::Step, Config::stepPause);  // no win during the pause
    Config::Step = Config::stepInGame;
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(Config::Step, Config::stepWinMission);

    // Once more, with a crash (the loss) inside the 2 s window.
    TearDown();
    SetUp();
    build(1);
    while (!f->isFinnished) {
        shadow(3);
        frame();
    }
    for (int i = 0; i < 20; ++i) frame();
    mm->LostMission();
    EXPECT_LT(f->winIn(), 2.0f);
    for (int i = 0; i < 45 * 3; ++i) frame();
    EXPECT_LT(f->winIn(), 0);  // dropped, not waiting
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);  // the win never came
}

}  // namespace sp::helitest
