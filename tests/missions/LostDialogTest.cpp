// The lost dialog: "RETRY MISSION" with abort during a mission, "RESPAWN" without it
// after a failure in free drive, the failure reason shown once, the spots hidden only
// for a mission retry, home to the menu, and a close before the dialog opened.
#include <gtest/gtest.h>

#include "DialogRig.h"
#include "missions/Misssion.h"

using namespace sp;
using namespace sp::test;

namespace {

struct LostDialog : DialogRig {
    Misssion* spotA = nullptr;
    Misssion* spotB = nullptr;
    void SetUp() override {
        DialogRig::SetUp();
        spotA = GameObject::Create("SpotA")->AddComponent<Misssion>();
        spotB = GameObject::Create("SpotB")->AddComponent<Misssion>();
        lost->misssions = {spotA, spotB};
    }
    void openLost(int missionStep) {
        Config::MissionStep = missionStep;
        lost->showLost(true);
        seconds(1.05f);
    }
    bool abortShown() const { return lost->myBTAbortMission->gameObject()->activeSelf(); }
};

TEST_F(LostDialog, RetryOrRespawnByTheMissionPhase) {
    struct Case {
        int missionStep;
        const char* label;
        bool abort;
    } cases[] = {
        {Config::mstepInGame, "RETRY MISSION", true},
        {Config::mstepNone, "RESPAWN", false},
        {Config::mstepLoading, "RETRY MISSION", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        openLost(c.missionStep);
        EXPECT_EQ(shown(), md->LostUI.get());
        EXPECT_EQ(lost->myRetry->text, c.label);
        EXPECT_EQ(abortShown(), c.abort);
        lost->showLost(false);
    }
}

TEST_F(LostDialog, TheReasonIsShownOnceAndAnEmptyOneKeepsTheText) {
    const std::string sceneText = lost->textFailedExplication->text;
    EXPECT_FALSE(sceneText.empty());
    Config::failedExplication = "Out of time!";
    openLost(Config::mstepInGame);
    EXPECT_EQ(lost->textFailedExplication->text, "Out of time!");
    EXPECT_TRUE(Config::failedExplication.empty());
    lost->showLost(false);
    openLost(Config::mstepInGame);
    EXPECT_EQ(lost->textFailedExplication->text, "Out of time!");
}

TEST_F(LostDialog, OnlyAMissionRetryHidesTheSpots) {
    openLost(Config::mstepNone);
    lost->btRetry->Press();  // respawn in free drive
    EXPECT_TRUE(spotA->gameObject()->activeSelf());
    EXPECT_TRUE(spotB->gameObject()->activeSelf());
    EXPECT_TRUE(lost->dontShowInt);
    lost->showLost(false);

    openLost(Config::mstepInGame);
    lost->btRetry->Press();  // the mission runs again without its spots
    EXPECT_FALSE(spotA->gameObject()->activeSelf());
    EXPECT_FALSE(spotB->gameObject()->activeSelf());
}

TEST_F(LostDialog, HomeGoesToTheMenu) {
    bool menu = false;
    rt->RegisterScene("CarMenu", 1, [&menu] { menu = true; });
    openLost(Config::mstepInGame);
    lost->btHome->Press();
    frames(1);
    EXPECT_TRUE(menu);
}

TEST_F(LostDialog, ClosedBeforeItOpensStaysClosed) {
    Config::failedExplication = "Splash";
    lost->showLost(true);
    seconds(0.4f);
    lost->showLost(false);
    seconds(1.0f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(Config::failedExplication, "Splash");  // not consumed by a dialog nobody saw
}

}  // namespace
