// The police pursuits' rules, scenario by scenario: the arrest gauge and its clock, the
// shake-off's distance, arrest bar and safe place, the follow mission's gap and crashes, the
// chauffeur's limits and violations, the no-escape count. Every mission reports exactly one
// outcome, latched the moment it is decided.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "missions/AICarController.h"
#include "missions/ArrestMain.h"
#include "missions/DriverMain.h"
#include "missions/FollowCar.h"
#include "missions/ManageMission.h"
#include "missions/NoescapeMain.h"
#include "missions/ShakeoffMain.h"
#include "support/game/GameTest.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/IPauseMenu.h"

using namespace sp;

namespace {

// Plays short scenarios against five mission controllers and reads the result from Config. A
// scenario creates its cars first, then calls mission(), which wires them into the controller and
// puts the game in its in-game step; simulated time, contact and direct calls do the rest. An
// arrest or follow win is decided 0.8 s before it shows, and two tests place a rival loss inside
// that gap. The text here is the log message that must not appear when they do.
constexpr const char* kSecond = "a second mission result";

// Calls its hook every physics step while `on`: the contact of two cars, step by step.
class Contact : public Component {
public:
    std::function<void()> hook;
    bool on = false;
    void FixedUpdate() override {
        // Calling an empty std::function throws, so a contact switched on before its hook is set
        // does nothing.
        if (on && hook) hook();
    }
};

struct Pursuit : test::GameTest {
    GameObject* missionObj = nullptr;
    // Each mission() call replaces this pointer, so a test sets the hook and the switch after that
    // call.
    Contact* contact = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        start();
    }
    std::shared_ptr<OneMission> record(int type, float s2, float s3, float o1, float o2 = 0, float o3 = 0) {
        // The record takes the three-star limit before the two-star one, the reverse of this
        // helper's order: record(type, 20, 40, 60) means more than 20 s left for two stars and
        // more than 40 s for three in an arrest.
        return std::make_shared<OneMission>(101, type, s3, s2, 0, o1, o2, o3, "Pursuit", 1000, 101);
    }
    // The mission flow, and the controller on "Mission" filled by `fill` before it wakes.
    template <class T>
    T* mission(std::shared_ptr<OneMission> m, const std::function<void(T*)>& fill = {}) {
        // Set before the build, so the record is already in place when the controller wakes at
        // EndBuild.
        Config::currentMISSION = m;
        rt->BeginBuild();
        // A second mission in the same world reuses the existing flow object instead of adding
        // another.
        if (!GameObject::Find("Missions")) GameObject::Create("Missions")->AddComponent<ManageMission>();
        missionObj = object("Mission");
        T* c = missionObj->AddComponent<T>();
        contact = missionObj->AddComponent<Contact>();
        if (fill) fill(c);
        rt->EndBuild();
        // Both steps are set after the build so that waking components cannot leave the mission in
        // another phase. A test that needs the fly-by sets its own step afterwards.
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepInGame;
        return c;
    }
    // An AI car that stays where the test puts it (its driver switched off).
    AICarController* heldCar(const Vector3& at) {
        GameObject* g = object("AICar", nullptr, at);
        auto* ai = g->AddComponent<AICarController>();
        // Only the component's own updates stop. The tests still write its fields and call methods
        // such as ForceFinnish on it directly.
        ai->SetEnabled(false);
        return ai;
    }
    // A car's physics adapter whose speed the test sets (no body to measure it from).
    CarPhysics* carAt(const Vector3& at) {
        GameObject* g = object("Car", nullptr, at);
        return g->AddComponent<CarPhysics>();
    }
};

// ---------------------------------------------------------------- arrest

TEST_F(Pursuit, ArrestGaugeFillsWithContactAndKeepsItsLevelWithout) {
    AICarController* fugitive = heldCar({0, 0, 20});
    auto* a = mission<ArrestMain>(record(Config::typeArrest, 20, 40, 60), [&](ArrestMain* c) { c->aiCar = fugitive; });
    contact->hook = [a] { a->SetCarDamage(); };
    frames(1);
    ASSERT_FALSE(a->StepIntro) << "no fly-by anchors: straight to the chase";
    contact->on = true;
    seconds(3);
    EXPECT_NEAR(a->CarDamage, 0.45f, 0.02f);
    contact->on = false;
    seconds(2);
    EXPECT_NEAR(a->CarDamage, 0.45f, 0.02f) << "breaking contact keeps the gauge";
    contact->on = true;
    // The gauge gains 0.15 per second of contact, so it is full after 1 / 0.15 = 6.67 s. The
    // earlier 3 s plus these 3.75 s pass that point by less than 0.1 s, which leaves the 0.8 s
    // delay before the win still running at the checks below.
    seconds(3.75f);  // 6.75 s of contact in all
    EXPECT_GE(a->CarDamage, 1.0f);
    EXPECT_TRUE(fugitive->IsCrashed) << "an arrested fugitive is crashed";
    EXPECT_EQ(Config::Step, Config::stepInGame) << "the win shows 0.8 s later";
    seconds(1);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    // 60 s, of which about 8.7 had gone by at the arrest: more than star3 (40) left.
    EXPECT_EQ(Config::winNbStar, 3);
    // The score is the time left at the arrest, not when the win shows: 3 s of contact, 2 s
    // without and 3.67 s more make 8.67 s, and 60 - 8.67 = 51.33.
    EXPECT_NEAR(std::stof(Config::winScore), 51.3f, 0.4f);
}

TEST_F(Pursuit, ArrestTimeOutAndAFugitiveCrashedByItself) {
    {
        AICarController* fugitive = heldCar({0, 0, 20});
        auto* a =
            mission<ArrestMain>(record(Config::typeArrest, 20, 40, 10), [&](ArrestMain* c) { c->aiCar = fugitive; });
        seconds(9.5f);
        EXPECT_EQ(Config::Step, Config::stepInGame);
        seconds(1);
        EXPECT_EQ(Config::Step, Config::stepFinFailed);
        EXPECT_EQ(Config::failedExplication, "The traitor escaped...");
        EXPECT_EQ(a->outcome(), -1);
    }
    // A second scenario in the same test needs a fresh world, because the first one has already
    // ended in a loss.
    start();
    AICarController* fugitive = heldCar({0, 0, 20});
    auto* a = mission<ArrestMain>(record(Config::typeArrest, 20, 40, 60), [&](ArrestMain* c) { c->aiCar = fugitive; });
    seconds(35);
    fugitive->ForceFinnishCrashed();  // rammed hard, or into a wall
    // One second covers the 0.8 s between the decision and the win screen.
    seconds(1);
    EXPECT_FLOAT_EQ(a->CarDamage, 1);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 2) << "about 25 s left: more than star2 (20), not star3 (40)";
}

TEST_F(Pursuit, AnArrestDecidedJustBeforeTheTimeRunsOutIsAWinOnly) {
    AICarController* fugitive = heldCar({0, 0, 20});
    auto* a = mission<ArrestMain>(record(Config::typeArrest, 20, 40, 7), [&](ArrestMain* c) { c->aiCar = fugitive; });
    contact->hook = [a] { a->SetCarDamage(); };
    contact->on = true;  // the gauge fills at 6.7 s, the clock runs out at 7 s, the win shows at 7.5 s
    LogCapture log;
    seconds(9);
    EXPECT_EQ(a->outcome(), 1);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_FALSE(log.contains(kSecond));
    // The arrest comes at 6.67 s of 7, so about 0.33 s is left, below both star limits.
    EXPECT_EQ(Config::winNbStar, 1);
}

// A pause dialog that counts the back key's requests.
class CountingPause : public Component, public IPauseMenu {
public:
    int asked = 0;
    void askForPause() override { ++asked; }
};

TEST_F(Pursuit, TheFlyByIgnoresTapsForFiveSecondsAndItsBackKeyOpensNoPause) {
    auto* pause = object("PauseBox")->AddComponent<CountingPause>();
    GameObject* cam = object("Main Camera", nullptr, {0, 5, -10});
    cam->AddComponent<CameraMove>();
    AICarController* fugitive = heldCar({0, 0, 30});
    // The mission wakes before the car here, so its frame comes first: the key that ends the
    // fly-by must not be seen again by the car in the same frame.
    auto* a = mission<ArrestMain>(record(Config::typeArrest, 20, 40, 60), [&](ArrestMain* c) {
        c->aiCar = fugitive;
        c->CameraFirstPos = object("IntroCamera", nullptr, {20, 15, 0})->transform();
        c->CameraFirstLook = object("IntroLook", nullptr, {0, 0, 30})->transform();
    });
    // Created after the mission on purpose, since the order of creation gives the mission the
    // first look at the key in each frame.
    playerCar({0, 0, 0});
    frames(2);
    ASSERT_TRUE(a->StepIntro);
    Config::Step = Config::stepIntroCam;  // the spawn left step 0 behind the fly-by's 7
    seconds(2);
    Input::InjectKey(KeyCode::Escape, true);
    frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    frames(1);
    EXPECT_TRUE(a->StepIntro) << "the first 5 s cannot be cut short";
    // Together with the 2 s above this passes the 5 s limit, so the next press is allowed to end
    // the fly-by.
    seconds(3.5f);
    // Taken just before the key that ends the fly-by, so the comparison at the end covers that
    // press alone.
    const int before = pause->asked;
    Input::InjectKey(KeyCode::Escape, true);
    frames(1);
    EXPECT_FALSE(a->StepIntro);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    Input::InjectKey(KeyCode::Escape, false);
    frames(2);
    EXPECT_EQ(pause->asked, before) << "the key that ended the fly-by opened no pause";
}

// ---------------------------------------------------------------- shake-off

TEST_F(Pursuit, ShakeOffNeedsTheDistanceThenTheSafePlace) {
    AICarController* police = heldCar({0, 0, -20});
    GameObject* safe = object("SafePlace");
    auto* s = mission<ShakeoffMain>(record(Config::typeShakeOff, 40, 15, 80), [&](ShakeoffMain* c) {
        c->aiCar = police;
        c->Endmission = safe;
    });
    frames(1);
    EXPECT_FALSE(safe->activeSelf()) << "hidden until the police are shaken off";
    EXPECT_FLOAT_EQ(s->DistanceWin, 80);
    // The real gap is divided by 1.5 before it is compared with the mission's 80, so the border
    // lies at 120: 119 is still too close and 121 shakes the police off.
    police->myParam2Point.distanceXZ = 80 * 1.5f - 1;
    frames(2);
    EXPECT_FALSE(s->shaken);
    police->myParam2Point.distanceXZ = 80 * 1.5f + 1;
    frames(1);
    EXPECT_TRUE(s->shaken);
    EXPECT_TRUE(police->IsFinnished) << "the police car stops";
    EXPECT_TRUE(safe->activeSelf());
    EXPECT_FALSE(s->decided()) << "won only at the safe place";
    EXPECT_EQ(Config::Step, Config::stepInGame);
    // The stars are already stored when the police are shaken off, although the mission is not yet
    // won.
    EXPECT_EQ(Config::winNbStar, 3) << "never touched: 0 % <= star3";
}

TEST_F(Pursuit, ShakeOffContactFillsTheArrestBarToALoss) {
    AICarController* police = heldCar({0, 0, -5});
    auto* s =
        mission<ShakeoffMain>(record(Config::typeShakeOff, 40, 15, 80), [&](ShakeoffMain* c) { c->aiCar = police; });
    contact->hook = [s] { s->GetCarDamage(); };
    // 5 / 1.5 is far below the 80 needed, so the shake-off cannot happen while the bar fills.
    police->myParam2Point.distanceXZ = 5;
    EXPECT_TRUE(Config::ShowCarDamage);
    contact->on = true;
    seconds(3.4f);
    EXPECT_NEAR(Config::CarDamage, 0.51f, 0.02f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    // The bar also fills at 0.15 per second and is full at 6.67 s. The run ends at 6.9 s, so the
    // loss has to show sooner than the 0.8 s an arrest win takes.
    seconds(3.5f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, "You have been arrested...");
}

// ---------------------------------------------------------------- follow

TEST_F(Pursuit, FollowOutrunAndWreckedLosses) {
    struct Case {
        float gap;  // m ahead of the player
        int crashes;
        const char* why;
    } cases[] = {
        {91, 0, "You have been outrun..."},  // 91 / 1.5 > 60
        {30, 10, "Your car is badly damaged..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        start();
        CarPhysics* me = carAt({0, 0, 0});
        AICarController* lead = heldCar({0, 0, c.gap});
        auto* f = mission<FollowCar>(record(Config::typeFollowMe, 30, 0, 30, 60), [&](FollowCar* fc) {
            fc->aiCar = lead;
            fc->myCar = me;
            fc->waitBegin = 1;
        });
        frames(1);
        for (int i = 0; i < c.crashes; ++i) f->GetCarDamage();
        // Runs past the one-second wait at the start, after which the mission must have reported
        // its loss.
        seconds(1.5f);
        EXPECT_EQ(Config::Step, Config::stepFinFailed);
        EXPECT_EQ(Config::failedExplication, c.why);
    }
}

TEST_F(Pursuit, FollowWinIsLatchedBeforeAnOutrunInItsWindow) {
    CarPhysics* me = carAt({0, 0, 0});
    AICarController* lead = heldCar({0, 0, 30});
    auto* f = mission<FollowCar>(record(Config::typeFollowMe, 30, 0, 30, 60), [&](FollowCar* fc) {
        fc->aiCar = lead;
        fc->myCar = me;
        fc->waitBegin = 0.5f;
    });
    seconds(2);
    EXPECT_NEAR(f->maxDistance, 20, 0.01f);
    f->GetCarDamage();  // one crash: 0.9 of the car left
    lead->ForceFinnish();
    frames(1);
    // 200 / 1.5 = 133 would be an outrun against the limit of 60 if the win were not already
    // latched. The score of 20.0 below shows that the largest gap is no longer updated either.
    lead->transform()->SetPosition({0, 0, 200});  // far off, inside the 0.8 s before the win shows
    LogCapture log;
    seconds(1.5f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_FALSE(log.contains(kSecond));
    EXPECT_EQ(Config::winNbStar, 3) << "gap 20 <= 30 and 0.9 of the car";
    EXPECT_EQ(Config::winScore, "20.0");
}

// ---------------------------------------------------------------- chauffeur

TEST_F(Pursuit, DriverLimitsTownAndOpenRoad) {
    CarPhysics* me = carAt({0, 0, 0});
    auto* d = mission<DriverMain>(record(Config::typeDriveBoss, 2, 0, 0), [&](DriverMain* c) {
        c->myCar = me;
        c->cityZones = {Rect(-100, -100, 200, 200)};
    });
    // The dashboard shows four times this value, so 26 gives 104: above the town limit of 100,
    // below the open road's 150.
    me->Speed = 26;  // 104 on the dashboard
    frames(1);
    EXPECT_TRUE(me->isInCity);
    EXPECT_FLOAT_EQ(Config::currentScore2, 100);
    EXPECT_EQ(d->violations, 1) << "104 in town";
    seconds(2.5f);
    EXPECT_EQ(d->violations, 1) << "no second one within the 3 s window";
    // The zone spans -100 to 100 on both axes, so this is outside it. About 0.5 s of the 3 s
    // window remains, and the limit has to change within that time or 104 would count a second
    // time.
    me->transform()->SetPosition({300, 0, 0});
    seconds(1);
    EXPECT_FALSE(me->isInCity);
    EXPECT_FLOAT_EQ(Config::currentScore2, 150);
    seconds(4);
    EXPECT_EQ(d->violations, 1) << "104 is fine outside town";
    me->Speed = 38;  // 152
    frames(1);
    EXPECT_EQ(d->violations, 2);
}

TEST_F(Pursuit, DriverEighthViolationFailsAndCrashesCount) {
    CarPhysics* me = carAt({0, 0, 0});
    auto* d = mission<DriverMain>(record(Config::typeDriveBoss, 2, 0, 0), [&](DriverMain* c) { c->myCar = me; });
    frames(1);
    me->GetCarDamageFunc.Invoke();  // a crash is a violation
    EXPECT_EQ(d->violations, 1);
    me->GetCarDamageFunc.Invoke();
    EXPECT_EQ(d->violations, 1) << "within the window";
    // 30 shows as 120, which breaks the limit of 100 but not 150. The count therefore relies on
    // the town limit applying although this mission has no city zones.
    me->Speed = 30;
    // Each round outlasts the 3 s window by a little and so adds one violation: the crash plus
    // seven rounds make eight. The step check stops the loop once the mission has failed.
    for (int i = 0; i < 7 && Config::Step == Config::stepInGame; ++i) seconds(3.05f);
    EXPECT_EQ(d->violations, 8);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, "You have committed 8 violations");
}

TEST_F(Pursuit, DriverStarsAtTheFinish) {
    for (int v : {0, 2, 3}) {
        start();
        CarPhysics* me = carAt({0, 0, 0});
        auto* d = mission<DriverMain>(record(Config::typeDriveBoss, 2, 0, 0), [&](DriverMain* c) { c->myCar = me; });
        frames(1);
        // Written directly to reach the star limits without driving: none gives three stars, 2 is
        // still within the two-star limit of 2, and 3 falls to one star.
        d->violations = v;
        d->MissionOK();
        EXPECT_EQ(Config::winNbStar, v == 0 ? 3 : v <= 2 ? 2 : 1) << v;
        EXPECT_EQ(Config::winScore, std::to_string(v));
    }
}

// ---------------------------------------------------------------- no escape

TEST_F(Pursuit, NoEscapeCountsStoppedAndEscaped) {
    struct Case {
        int out, escaped;
        int step, stars;
        const char* score;
    } cases[] = {
        {2, 2, Config::stepWinMission, 2, "2"},
        {4, 0, Config::stepWinMission, 3, "4"},
        {1, 3, Config::stepWinMission, 1, "1"},
        {0, 4, Config::stepFinFailed, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        start();
        // The 4 is the number of opponents, and 2 and 3 are the stopped cars needed for two and
        // three stars. The two counts in each case add up to 4, because the mission ends only when
        // all opponents are accounted for.
        auto* n = mission<NoescapeMain>(record(Config::typeNoEscape, 2, 3, 0, 4, 1));
        frames(1);
        // Despite its name, finishOK counts a car that got away. In the last case the fourth of
        // these calls alone decides the loss.
        for (int i = 0; i < c.escaped; ++i) n->finishOK();
        for (int i = 0; i < c.out; ++i) n->isOUT(true);
        EXPECT_FLOAT_EQ(Config::currentScore, float(c.out));
        EXPECT_FLOAT_EQ(Config::currentScore2, 4);
        // No frame runs between the last call and this check, so the result has to be set inside
        // that call.
        EXPECT_EQ(Config::Step, c.step);
        if (c.stars) EXPECT_EQ(Config::winNbStar, c.stars);
        else EXPECT_EQ(Config::failedExplication, "All opponents are escaped...");
        EXPECT_EQ(Config::winScore, c.score);
    }
}

}  // namespace
