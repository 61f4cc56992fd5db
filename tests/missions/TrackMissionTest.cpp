// The drift track mission on a small fixture course: node passing and laps with the
// panel and the LED sign, the verdict and its stars, the drift banked while the verdict
// waits, counted crashes, the wrong-way rule, the countdown, the radar arrow, the course
// helper, the bearing calculator and the help overlay.
#include <gtest/gtest.h>

#include <cmath>

#include "TrackRig.h"
#include "engine/core/Debug.h"
#include "missions/Param2Point.h"

using namespace sp;
using namespace sp::test;

namespace {

// Drives a scripted car around a course and checks the mission's state, its panel and sign, and
// the win and lost boxes. The tests put their rules into setup before launch() or build() and then
// move the car with driveTo(), driveLap() or place(). Points come in through bank(), and crashes
// through the car's physics. Because results appear after fixed delays, many checks sit in pairs,
// one just before and one just after the moment with seconds() in between. The course helper and
// the bearing calculator are tested at the end without a mission.
struct TrackMission : TrackRig {};

TEST_F(TrackMission, ThreeLapsCountOnPanelAndSignAndTheLastLapReadsFinish) {
    setup.laps = 3;
    setup.goal = 500;
    launch();
    TrackMain* t = track();
    ASSERT_TRUE(t->firstNode);
    EXPECT_EQ(t->firstNode->gameObject()->name, "1");
    // The goal starts on the first node itself, so that node has to be passed before it counts.
    // The radar target is the goal plus two: goal 1 gives 3, goal 2 gives 4.
    EXPECT_EQ(t->goalNode.get(), t->firstNode.get());
    ASSERT_TRUE(t->goalRadar);
    EXPECT_EQ(t->goalRadar->gameObject()->name, "3");
    EXPECT_EQ(t->NbLap, 3);
    EXPECT_EQ(panelText(panel->textRaceLap), "1/3");
    EXPECT_EQ(sign()->text(), "Docker Track");
    EXPECT_FALSE(panel->FreeFlight->activeSelf());
    EXPECT_TRUE(panel->Race->activeSelf());
    EXPECT_EQ(panelText(panel->textPointTotalRace), "500");
    EXPECT_EQ(panelText(panel->raceDriftPointLeft), "DRIFTPOINT LEFT");

    // The name stays 10 s, then the laps.
    seconds(10.1f);
    EXPECT_EQ(sign()->text(), "LAP|1/3");

    // Nodes are passed one after the other, the radar target two ahead.
    driveTo(NodePositions()[0] + Vector3(1, 0, 0));
    EXPECT_EQ(t->goalNode->gameObject()->name, "2");
    EXPECT_EQ(t->goalRadar->gameObject()->name, "4");
    driveTo(NodePositions()[1] + Vector3(1, 0, 1));
    EXPECT_EQ(t->goalNode->gameObject()->name, "3");
    // Indices 0 and 1 were driven above, so this passes the rest of the lap. The goal is then node
    // 9, which is not among NodePositions() and needs the separate drive below.
    for (size_t i = 2; i < NodePositions().size(); ++i) driveTo(NodePositions()[i]);
    EXPECT_EQ(t->goalNode->gameObject()->name, "9");
    EXPECT_FALSE(t->goalRadar);  // nothing two beyond node 8 on this lap
    EXPECT_EQ(t->currentLap, 1);
    // Reaching this spot closes the lap: the lap count rises and the goal goes back to the first
    // node. Later tests use the same point as the finish line.
    driveTo(Vector3(-26, 0.5f, 60));
    EXPECT_EQ(t->currentLap, 2);
    EXPECT_EQ(t->goalNode.get(), t->firstNode.get());
    EXPECT_EQ(panelText(panel->textRaceLap), "2/3");
    EXPECT_EQ(sign()->text(), "LAP|2/3");

    driveLap();
    EXPECT_EQ(t->currentLap, 3);
    EXPECT_EQ(panelText(panel->textRaceLap), "3/3");
    EXPECT_EQ(sign()->text(), "Finish!");  // from the start of the last lap
    EXPECT_FALSE(t->isFinished);
    EXPECT_EQ(Config::Step, Config::stepInGame);

    // The points must be in before the last lap closes, since the verdict is taken from the total
    // at that moment.
    bank(600);
    driveLap();
    EXPECT_TRUE(t->isFinished);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepEnd);
    EXPECT_FALSE(allControl->activeSelf());
    // At the finish the controls go at once but the box does not. It opens about half a second
    // later, which the 0.6 s step covers.
    EXPECT_FALSE(winBox->activeSelf());
    seconds(0.6f);
    EXPECT_TRUE(winBox->activeSelf());
    EXPECT_EQ(Config::winNbStar, 3);  // 600 for 500 is 20 % above
    EXPECT_FLOAT_EQ(Config::currentScore, 600);
    // The forced pose of the track is handed to the flow for the win dialog's close.
    EXPECT_NEAR(Config::ForcePositionCopter.x, -60, 1e-3f);
    EXPECT_NEAR(Config::ForcePositionCopter.z, 40, 1e-3f);
}

// One total banked against a goal of 10000, with the panel texts and the number of stars it must
// lead to.
struct VerdictCase {
    float points;
    int stars;            // 0: lost
    const char* label;    // panel label beside the total after the bank
    const char* percent;  // panel percentage text
};

struct TrackVerdict : TrackRig, ::testing::WithParamInterface<VerdictCase> {};

// The setup leaves the lap count alone, so a single driveLap() ends the course and brings the
// verdict.
TEST_P(TrackVerdict, StarsFollowThePointsAboveTheGoal) {
    const VerdictCase& c = GetParam();
    setup.goal = 10000;
    // Both bonuses are percentages above the goal: 20 puts the second star at 12000 points and 50
    // puts the third at 15000.
    setup.bonus2 = 20;
    setup.bonus3 = 50;
    launch();
    bank(c.points);
    EXPECT_EQ(panelText(panel->raceDriftPointLeft), c.label);
    EXPECT_EQ(panelText(panel->textPointPercent), c.percent);
    // During the run the score holds what is still missing, and it goes negative past the goal:
    // 12000 points give -2000. After a win it holds the points themselves, as checked below.
    EXPECT_FLOAT_EQ(Config::currentScore, 10000 - c.points);
    driveLap();
    seconds(0.6f);
    if (c.stars == 0) {
        EXPECT_TRUE(lostBox->activeSelf());
        EXPECT_FALSE(winBox->activeSelf());
        // The whole string is compared, colour tag included. The 1 is 10000 - 9999, so another
        // losing case in the table would need its own number here.
        EXPECT_EQ(Config::failedExplication, "Not enought Drift Points : <color=orange>1</color> DP left");
        EXPECT_EQ(Config::Step, Config::stepFinFailed);
    } else {
        EXPECT_TRUE(winBox->activeSelf());
        EXPECT_EQ(Config::winNbStar, c.stars);
        EXPECT_FLOAT_EQ(Config::currentScore, c.points);
    }
}

// The values sit on both sides of each limit, and the limits themselves count as reached. 11999 is
// 19.99 % above the goal: the panel rounds it to +20%, yet the second star is withheld because the
// stars follow the unrounded value.
INSTANTIATE_TEST_SUITE_P(Goal10000, TrackVerdict,
                         ::testing::Values(VerdictCase{9999, 0, "DRIFTPOINT LEFT", ""},
                                           // Exactly the goal: 0 % above, still "left", one star.
                                           VerdictCase{10000, 1, "DRIFTPOINT LEFT", ""},
                                           VerdictCase{11999, 1, "DRIFTPOINT OK !", "+20%"},
                                           VerdictCase{12000, 2, "DRIFTPOINT OK !", "+20%"},
                                           VerdictCase{15000, 3, "DRIFTPOINT OK !", "+50%"}));

// The banked 1000 points alone would lose against 1500. Only the 600 still in the drift lift the
// total to 1600, so a win proves they were added before the verdict.
TEST_F(TrackMission, ADriftRunningAtTheFinishIsBankedBeforeTheVerdict) {
    setup.goal = 1500;
    launch();
    bank(1000);
    CarPhysics* cp = physics();
    // The nodes are passed before the drift is set up, so its values are fresh when the car
    // crosses the line.
    for (size_t i = 0; i + 1 < NodePositions().size(); ++i) driveTo(NodePositions()[i]);
    driveTo(NodePositions().back());
    // Sliding over the line with 600 points in the drift: the verdict waits 3.5 s.
    cp->isDrifting = true;
    cp->driftPoint = 600;
    cp->delayDrift = 0.9f;  // below the scoring level and draining: no more points
    cp->speedDelayDrift = cp->maxspeedDelayDrift * -0.48f;
    driveTo(Vector3(-26, 0.5f, 60));
    ASSERT_TRUE(track()->isFinished);
    // Without a drift 0.6 s is enough for a verdict, so two closed boxes show the longer wait. The
    // 3 s step below brings the total to 3.6 s, just past the 3.5 s.
    seconds(0.6f);
    EXPECT_FALSE(winBox->activeSelf());
    EXPECT_FALSE(lostBox->activeSelf());
    // The car stops sliding; the gauge drains and the drift is banked in the wait.
    seconds(3.0f);
    EXPECT_FALSE(cp->isDrifting);
    EXPECT_EQ(cp->driftPointTotal, 1600);
    EXPECT_TRUE(winBox->activeSelf());
    EXPECT_EQ(Config::winNbStar, 1);
    EXPECT_FLOAT_EQ(Config::currentScore, 1600);
}

TEST_F(TrackMission, NotDriftingTheVerdictComesAfterHalfASecond) {
    setup.goal = 1500;
    launch();
    bank(900);
    driveLap();
    ASSERT_TRUE(track()->isFinished);
    // 0.4 s and then 0.2 s more enclose the half second from both sides. The 600 in the message is
    // 1500 - 900.
    seconds(0.4f);
    EXPECT_FALSE(lostBox->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(lostBox->activeSelf());
    EXPECT_EQ(Config::failedExplication, "Not enought Drift Points : <color=orange>600</color> DP left");
}

TEST_F(TrackMission, TwoCountedCrashesTwoSecondsApartWreckTheCar) {
    setup.damage = 1;
    launch();
    CarPhysics* cp = physics();
    // A full value of 1 is an undamaged car. Each counted crash takes 0.5, so the second one
    // reaches 0 and ends the mission.
    EXPECT_FLOAT_EQ(cp->CarDamage, 1);
    EXPECT_TRUE(panel->carDamage->activeSelf());
    cp->NewCarDamage();
    EXPECT_FLOAT_EQ(cp->CarDamage, 0.5f);
    EXPECT_NEAR(panel->imgDamageFill->fillAmount, 0.5f, 1e-6f);
    seconds(1.5f);
    cp->NewCarDamage();  // within the cooldown: ignored
    EXPECT_FLOAT_EQ(cp->CarDamage, 0.5f);
    EXPECT_FALSE(lostBox->activeSelf());
    // This makes 2.1 s since the first crash but only 0.6 s since the ignored one. The next crash
    // counts, so an ignored crash must not restart the cooldown.
    seconds(0.6f);
    cp->NewCarDamage();
    EXPECT_FLOAT_EQ(cp->CarDamage, 0);
    EXPECT_TRUE(track()->isFinished);
    // No time passes between the crash and this check: a wreck opens the lost box at once, without
    // the delay of the finish-line verdict.
    EXPECT_TRUE(lostBox->activeSelf());
    EXPECT_EQ(Config::failedExplication, "Your car is badly damaged...");
    GameObject* smoke = track()->CrashedSmokes.get();
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->activeSelf());
}

TEST_F(TrackMission, CrashesDoNotCountOnATrackWithoutDamage) {
    launch();
    CarPhysics* cp = physics();
    EXPECT_FALSE(panel->carDamage->activeSelf());
    EXPECT_FALSE(cp->GetCarDamageFunc.hasSubscribers());
    // Three crashes are more than the two that wreck a car, and 2.1 s between them keeps the
    // cooldown from being the reason they have no effect.
    for (int i = 0; i < 3; ++i) {
        cp->NewCarDamage();
        seconds(2.1f);
    }
    EXPECT_FALSE(lostBox->activeSelf());
    EXPECT_FALSE(track()->isFinished);
}

struct WrongWayCase {
    // The sign gives the side of the turn and only its size matters: -118 is still allowed, -170
    // is not.
    float turn;  // degrees away from the goal node's heading
    bool wrong;
};
struct TrackWrongWay : TrackRig, ::testing::WithParamInterface<WrongWayCase> {};

TEST_P(TrackWrongWay, MoreThan120DegreesOffShowsTheWarningAfterTheGrace) {
    launch();
    CarPhysics* cp = physics();
    // The goal is node 1, facing +X; the car stands before it turned by `turn`.
    place(StartPosition(), Quaternion::Euler(0, 90 + GetParam().turn, 0) * Vector3::forward());
    // 1.3 s lies within the grace, so even a car facing the wrong way is not flagged yet. The next
    // 0.4 s take it past the grace.
    seconds(1.3f);
    EXPECT_FALSE(cp->isWrongWay);
    seconds(0.4f);
    EXPECT_EQ(cp->isWrongWay, GetParam().wrong);
    EXPECT_EQ(panel->imgWrongWay->activeSelf(), GetParam().wrong);
    // Turning back clears it at once.
    place(StartPosition(), Vector3(1, 0, 0));
    frames(2);
    EXPECT_FALSE(cp->isWrongWay);
    EXPECT_FALSE(panel->imgWrongWay->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Turns, TrackWrongWay,
                         ::testing::Values(WrongWayCase{110, false}, WrongWayCase{-118, false}, WrongWayCase{125, true},
                                           WrongWayCase{-170, true}));

TEST_F(TrackMission, TheClockRunsOnlyWhileDrivingAndTimeUpLoses) {
    setup.time = 5;
    // The launch is done step by step here instead of with launch(), so the test can stop while
    // the car is placed and still waiting for the throttle.
    build();
    mm->SpawnCar(nullptr, false);
    seconds(0.6f);
    mm->PreLaunchMission(anchor, 1);
    seconds(1.1f);
    mm->onClickLaunchMission();
    seconds(3);  // placed, waiting for the throttle: the clock does not run
    ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FLOAT_EQ(track()->TimeLeft, 5);
    EXPECT_EQ(panelText(panel->textRaceTime), "00:05");
    // One frame of throttle is enough to start the clock, and it keeps running after the release.
    // The checks at 4.5 s and 5.1 s enclose the 5 s limit.
    move()->Forward(1);
    frames(1);
    move()->Forward(0);
    seconds(4.5f);
    EXPECT_FALSE(lostBox->activeSelf());
    seconds(0.6f);
    EXPECT_TRUE(lostBox->activeSelf());
    EXPECT_EQ(Config::failedExplication, "Time is up !");
    // The clock stops at exactly 0 although about 0.1 s more than the limit has passed.
    EXPECT_FLOAT_EQ(track()->TimeLeft, 0);
}

TEST_F(TrackMission, ACompleteCourseNeverTurnsIntoTimeUp) {
    setup.goal = 100;
    launch();
    bank(150);
    for (const Vector3& p : NodePositions()) driveTo(p);
    // Set only after the nodes are driven, since the clock runs during the drive. It must still
    // outlast the short move over the line.
    track()->TimeLeft = 0.05f;  // the finish line crossed with a whisker left
    driveTo(Vector3(-26, 0.5f, 60));
    ASSERT_TRUE(track()->isFinished);
    seconds(2);
    EXPECT_TRUE(winBox->activeSelf());
    EXPECT_NE(Config::failedExplication, "Time is up !");
    // Two seconds later some of the 0.05 s is still left, so the clock stands still once the
    // course is finished.
    EXPECT_GT(track()->TimeLeft, 0);
}

TEST_F(TrackMission, RadarArrowTurnsTowardsTheNodeTwoAhead) {
    launch();
    // From the start facing +X, node 3 (40, 80) lies about 15.5 degrees to the left.
    seconds(12);
    // A target to the left gives a positive angle. The car has passed no node, so the radar still
    // points at node 3.
    EXPECT_NEAR(panel->myRadar->rotationZ(), 15.5f, 0.5f);
}

TEST_F(TrackMission, LeavingTheMissionPutsThePanelBackAndDropsTheHandlers) {
    // Damage has to be on, otherwise no crash handler would be subscribed and its removal could
    // not be seen.
    setup.damage = 1;
    launch();
    CarPhysics* cp = physics();
    EXPECT_TRUE(cp->GetDriftPointFunc.hasSubscribers());
    EXPECT_TRUE(cp->GetCarDamageFunc.hasSubscribers());
    mm->onClickAbortMission();
    frames(2);
    EXPECT_EQ(track(), nullptr);
    // The car outlives the mission, so a handler left on it would remain after its track is gone.
    EXPECT_FALSE(cp->GetDriftPointFunc.hasSubscribers());
    EXPECT_FALSE(cp->GetCarDamageFunc.hasSubscribers());
    EXPECT_TRUE(panel->FreeFlight->activeSelf());
    EXPECT_FALSE(panel->Race->activeSelf());
}

TEST_F(TrackMission, TheHelpOverlayShowsOnTheFirstTwoTrackMissionsOnly) {
    build();
    mm->SpawnCar(nullptr, false);
    seconds(0.6f);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        mm->PreLaunchMission(anchor, 1);
        seconds(1.1f);
        mm->onClickLaunchMission();
        frames(2);
        GameObject* tuto = GameObject::Find("M1-prefab/TrackTuto");
        if (run <= 2) {
            ASSERT_NE(tuto, nullptr);
            Graphic* g = tuto->GetComponentInChildren<Graphic>();
            EXPECT_FLOAT_EQ(g->GetAlpha(), 0);  // hidden for its first 2 s
            seconds(2.2f);
            EXPECT_GT(g->GetAlpha(), 0.4f);
            seconds(0.3f);
            EXPECT_FLOAT_EQ(g->GetAlpha(), 1);
            // The steps of 2.2, 0.3 and 11.6 s add up to 14.1 s, just past the overlay's lifetime.
            seconds(11.6f);
            EXPECT_EQ(GameObject::Find("M1-prefab/TrackTuto"), nullptr);  // gone after 14 s
        } else {
            EXPECT_EQ(tuto, nullptr);
        }
        // The count is kept in the preferences and stops at 2: the three runs leave 1, 2 and 2.
        EXPECT_EQ(PlayerPrefs::GetInt("tutorial", 0), std::min(run, 2));
        mm->onClickAbortMission();
        frames(2);
    }
}

TEST_F(TrackMission, TheHelpOverlayGoesWhenTheGamePauses) {
    build();
    mm->SpawnCar(nullptr, false);
    seconds(0.6f);
    mm->PreLaunchMission(anchor, 1);
    seconds(1.1f);
    mm->onClickLaunchMission();
    frames(2);
    ASSERT_NE(GameObject::Find("M1-prefab/TrackTuto"), nullptr);
    // The step is set directly, and two frames are far less than the 14 s lifetime, so only the
    // pause can have removed the overlay.
    Config::Step = Config::stepPause;
    frames(2);
    EXPECT_EQ(GameObject::Find("M1-prefab/TrackTuto"), nullptr);
}

using TrackPathHelper = test::GameTest;

TEST_F(TrackPathHelper, NamesLinksAndTurnsTheNodes) {
    start();
    GameObject* path = GameObject::Create("trackPath");
    const Vector3 at[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}};
    // The children are called n7, n6 and n5, so sorting by old name would reverse them. The new
    // names 1 to 3 must follow the order of creation.
    for (int i = 0; i < 3; ++i)
        GameObject::Create("n" + std::to_string(7 - i), path->transform())->transform()->SetPosition(at[i]);
    std::vector<TrackNode*> nodes = path->AddComponent<TrackPath>()->Refresh();
    ASSERT_EQ(nodes.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nodes[size_t(i)]->gameObject()->name, std::to_string(i + 1));
    EXPECT_FALSE(nodes[0]->previousNode);
    EXPECT_EQ(nodes[0]->nextNode.get(), nodes[1]->transform());
    EXPECT_EQ(nodes[1]->previousNode.get(), nodes[0]->transform());
    EXPECT_EQ(nodes[1]->nextNode.get(), nodes[2]->transform());
    EXPECT_FALSE(nodes[2]->nextNode);
    // A dot product above 0.9999 allows less than one degree of error. Each node but the last
    // faces the next one: from (0, 0, 10) to (10, 0, 20) is the direction (1, 0, 1).
    EXPECT_GT(Vector3::Dot(nodes[0]->transform()->forward(), Vector3(0, 0, 1)), 0.9999f);
    EXPECT_GT(Vector3::Dot(nodes[1]->transform()->forward(), Vector3(1, 0, 1).normalized()), 0.9999f);
    // The last node looks away from the one before it.
    EXPECT_GT(Vector3::Dot(nodes[2]->transform()->forward(), Vector3(1, 0, 1).normalized()), 0.9999f);
    EXPECT_EQ(path->GetComponent<TrackPath>()->PathLine().size(), 4u);
}

// An offset to the target and a heading in degrees, with the two angles expected. angleXZ is
// measured from the heading, positive to the right; angleXY is negative for a target above.
struct BearingCase {
    Vector3 to;
    float heading;
    float angleXZ, angleXY;
};

TEST(TrackBearing, BearingElevationAndDistancesFollowTheHeading) {
    // The heading is subtracted from the ground bearing and the result wrapped: offset (5, 0, 5)
    // bears 45, and 45 - 350 = -305 becomes 55.
    const BearingCase cases[] = {
        {{0, 0, 5}, 0, 0, 0},    {{5, 0, 0}, 0, 90, 0},   {{-5, 0, 0}, 0, -90, 0},  {{0, 0, -5}, 0, 180, 0},
        {{0, 0, -5}, 90, 90, 0}, {{5, 0, 5}, 350, 55, 0}, {{-5, 0, 5}, 10, -55, 0}, {{0, 3, 3}, 0, 0, -45},
        {{0, -3, 3}, 0, 0, 45},  {{0, 7, 0}, 40, 0, 0},  // straight above: no ground distance, both angles 0
    };
    for (const BearingCase& c : cases) {
        Param2Point p;
        // Starting from (1, 1, 1) instead of the origin shows that only the difference of the two
        // points matters.
        p.calculParam(Vector3(1, 1, 1), Vector3(1, 1, 1) + c.to, c.heading);
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y) + "," + std::to_string(c.to.z));
        EXPECT_NEAR(p.angleXZ, c.angleXZ, 1e-3f);
        EXPECT_NEAR(p.angleXY, c.angleXY, 1e-3f);
        // The range is open at -180 and closed at 180, so a target straight behind reads 180.
        EXPECT_GT(p.angleXZ, -180.0f);
        EXPECT_LE(p.angleXZ, 180.0f);
    }
    Param2Point p;
    p.calculParam(Vector3(0, 0, 0), Vector3(3, -12, 4), 0);
    EXPECT_FLOAT_EQ(p.distanceXZ, 5);
    EXPECT_FLOAT_EQ(p.distanceY, -12);
    // The larger of the ground distance 5 and the height 12 without its sign, not the
    // straight-line distance, which would be 13.
    EXPECT_FLOAT_EQ(p.maxDistance(), 12);
    EXPECT_FLOAT_EQ(p.difference.z, 4);
}

}  // namespace
