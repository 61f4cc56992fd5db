// Finish lines and their blinking markers: the marker's 1 s / 0.6 s rhythm and its
// restart, the line reporting the win 0.8 s after the player's car crosses it, and the
// crossings that must do nothing (another object, a marker that is not blinking, a
// mission already lost when the wait ends).
#include <gtest/gtest.h>

#include "LifecycleWorld.h"
#include "engine/render/MeshRenderer.h"
#include "missions/Clignote.h"
#include "missions/EndMission.h"

using namespace sp;
using namespace sp::test;

namespace {

struct LifecycleFinishLine : LifecycleWorld {
    static constexpr float kTick = 1.0f / 32.0f;  // exact: the marker's times land on frames
    GameObject* line = nullptr;
    EndMission* fin = nullptr;
    Clignote* marker = nullptr;

    void makeLine(bool withMarker) {
        rt->BeginBuild();
        line = object("Finish", nullptr, Vector3(0, 1, 300));
        auto* box = line->AddComponent<BoxCollider>();
        box->SetSize({10, 4, 2});
        box->SetIsTrigger(true);
        if (withMarker) {
            line->AddComponent<MeshRenderer>();
            marker = line->AddComponent<Clignote>();
            marker->colorWarn = Color(1, 0, 0, 1);
        }
        fin = line->AddComponent<EndMission>();
        rt->EndBuild();
        frames(1);
    }
    void cross() {
        car->transform()->SetPosition(Vector3(0, 0.1f, 300));
        body->SetVelocity(Vector3::zero());
        frames(3);
    }
    // A running mission in step 1.
    void running() {
        freeDrive();
        launchFromSpot(spot1);
        throttle();
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
};

TEST_F(LifecycleFinishLine, MarkerBlinksOneSecondWarnAndSixTenthsWhite) {
    makeLine(true);
    const Color warn(1, 0, 0, 1), white = Color::white();
    EXPECT_EQ(marker->currentColor(), warn);  // a warning marker starts in its colour
    rt->RunFrames(30, kTick);                 // 0.97 s
    EXPECT_EQ(marker->currentColor(), warn);
    rt->RunFrames(3, kTick);  // past 1 s
    EXPECT_EQ(marker->currentColor(), white);
    rt->RunFrames(17, kTick);  // 1.56 s
    EXPECT_EQ(marker->currentColor(), white);
    rt->RunFrames(3, kTick);  // past 1.6 s
    EXPECT_EQ(marker->currentColor(), warn);

    marker->setWarning(false);
    EXPECT_EQ(marker->currentColor(), white);
    rt->RunFrames(200, kTick);
    EXPECT_EQ(marker->currentColor(), white);

    // Restarting drops the pending switch and starts again with a full second of warning.
    marker->setWarning(true);
    EXPECT_EQ(marker->currentColor(), warn);
    rt->RunFrames(30, kTick);
    EXPECT_EQ(marker->currentColor(), warn);
    rt->RunFrames(3, kTick);
    EXPECT_EQ(marker->currentColor(), white);
}

TEST_F(LifecycleFinishLine, CrossingWinsAfterTheWait) {
    makeLine(true);
    running();
    cross();
    EXPECT_TRUE(fin->isFin);
    EXPECT_FALSE(marker->isWarning);
    EXPECT_EQ(marker->currentColor(), Color::white());
    EXPECT_EQ(Config::Step, Config::stepInGame);
    seconds(0.6f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    seconds(0.3f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepEnd);
    EXPECT_FALSE(fin->isFin);
}

TEST_F(LifecycleFinishLine, CrossingsThatDoNothing) {
    // Another object than the player's car.
    makeLine(false);
    running();
    GameObject* box = object("Crate", nullptr, Vector3(0, 1, 300));
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    seconds(1.5f);
    EXPECT_FALSE(fin->isFin);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    Destroy(box);
    frames(1);

    // The car outside step 1 (paused).
    Config::Step = Config::stepPause;
    cross();
    EXPECT_FALSE(fin->isFin);
    Config::Step = Config::stepInGame;
    car->transform()->SetPosition(Vector3(0, 0.1f, 250));
    frames(3);

    // The mission is lost while the line waits: no win, and the line stays finished.
    cross();
    ASSERT_TRUE(fin->isFin);
    mm->LostMission();
    seconds(1);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_TRUE(fin->isFin);
}

TEST_F(LifecycleFinishLine, AMarkerThatIsNotBlinkingKeepsTheLineShut) {
    makeLine(true);
    running();
    marker->setWarning(false);
    cross();
    seconds(1.5f);
    EXPECT_FALSE(fin->isFin);
    EXPECT_EQ(Config::Step, Config::stepInGame);
}

}  // namespace

// The running mission's type decides who reports the win: a meeting's controller does it
// itself, so its finish line only stops; a type with no registration gets the plain win.
TEST_F(LifecycleFinishLine, TheRunningTypeDecidesWhoReportsTheWin) {
    struct Case {
        int type;
        int stepAfter;
    };
    const Case cases[] = {{Config::typeMeeting, Config::stepInGame}, {3, Config::stepWinMission}};
    makeLine(true);
    running();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto m = std::make_shared<OneMission>(*Config::currentMISSION);
        m->Type = c.type;
        Config::currentMISSION = m;
        marker->setWarning(true);
        cross();
        ASSERT_TRUE(fin->isFin);
        seconds(1);
        EXPECT_EQ(Config::Step, c.stepAfter);
        EXPECT_FALSE(fin->isFin);
        car->transform()->SetPosition(Vector3(0, 0.1f, 250));
        frames(3);
    }
}
