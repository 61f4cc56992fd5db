// The win dialog: the best stars kept, the prize of the stars reached paid and counted
// up, one coin milestone per win, the goal lines, the star and coin animations, and a
// win closed before its dialog opened still paying.
#include <gtest/gtest.h>

#include "DialogRig.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "missions/AchievementScreen.h"

using namespace sp;
using namespace sp::test;

namespace {

struct WinDialog : DialogRig {
    // A win of mission `id` with `stars`, shown and left open.
    void winWith(int id, int stars) {
        setMission(id);
        Config::winNbStar = stars;
        Config::currentScore = 1234;
        Config::currentScore2 = 12;
        win->showWin(true);
        seconds(1.05f);
    }
    void close() {
        win->showWin(false);
        frames(1);
    }
    int countObjects(const std::string& name) {
        int n = 0;
        for (GameObject* go : rt->objects())
            if (go && !go->isDestroying() && go->name == name) ++n;
        return n;
    }
};

TEST_F(WinDialog, RewardByStarsRoundsHalvesToEven) {
    struct Case {
        int coin;
        float star2, star3;
        int stars, paid;
    } cases[] = {
        {500, 10, 20, 1, 500}, {500, 10, 20, 2, 550}, {500, 10, 20, 3, 600},
        {500, 10, 20, 0, 500}, {333, 15, 40, 2, 383},  // 382.95
        {3, 50, 0, 2, 4},                              // 4.5 goes to the even 4
        {5, 0, 50, 3, 8},                              // 7.5 goes to the even 8
    };
    for (const Case& c : cases) {
        OneMission m(1, Config::typeTrackDrift, c.star3, c.star2, 1000, 1, 60, 0, "T", c.coin, 1);
        EXPECT_EQ(WinGui::Reward(m, c.stars), c.paid) << c.coin << " coins, " << c.stars << " stars";
    }
}

TEST_F(WinDialog, TwoStarsOverAStoredThreeKeepsThreeAndPaysTwo) {
    PlayerPrefs::SetInt("mission_1", 3);
    setWallet(100);
    winWith(1, 2);
    EXPECT_EQ(shown(), md->WinUI.get());
    EXPECT_EQ(PlayerPrefs::GetInt("mission_1", 0), 3);
    EXPECT_EQ(wallet(), 100 + 550);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 650);
    close();

    // A better result is stored.
    PlayerPrefs::SetInt("mission_2", 1);
    winWith(2, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("mission_2", 0), 3);
    EXPECT_EQ(wallet(), 650 + 600);
}

TEST_F(WinDialog, ScoreGoalAndPrizeLinesLightTheStarsReached) {
    winWith(1, 2);
    EXPECT_EQ(win->myScore->text, "1234 (<color=#00ff00ff>+12%</color>)");
    EXPECT_EQ(win->scoreCaption->text, "DRIFTPOINTS");
    EXPECT_EQ(win->goalScore1->text, ": DriftPoints > 1500");
    EXPECT_EQ(win->goalScore2->text, ": DriftPoints > 1650");
    EXPECT_EQ(win->goalScore3->text, ": DriftPoints > 1800");
    EXPECT_EQ(win->coinScore1->text, "+500");
    EXPECT_EQ(win->coinScore2->text, "+550");
    EXPECT_EQ(win->coinScore3->text, "+600");
    EXPECT_EQ(win->goalScore2->color, Color::white());
    EXPECT_EQ(win->coinScore2->color, Color::white());
    EXPECT_EQ(win->goalScore1->color, win->colorGray);
    EXPECT_EQ(win->coinScore3->color, win->colorGray);
    EXPECT_EQ(win->Star1->sprite, win->StarOn);
    EXPECT_EQ(win->Star2->sprite, win->StarOn);
    EXPECT_EQ(win->Star3->sprite, win->StarOff);
}

// A chase or a follow is not scored in drift points: the caption over its score says so, and a
// drift win after it has its own caption back.
TEST_F(WinDialog, OtherMissionTypesCaptionTheirScoreAsAResult) {
    for (int type : {Config::typeArrest, Config::typeFollowMeCopter}) {
        SCOPED_TRACE(type);
        Config::currentMISSION = std::make_shared<OneMission>(101, type, 20, 10, 1, 120, 30, 60, "Chase", 500, 1);
        Config::winNbStar = 1;
        Config::winScore = "42";
        win->showWin(true);
        seconds(1.05f);
        EXPECT_EQ(win->scoreCaption->text, "RESULT");
        EXPECT_NE(win->myScore->text.find("42"), std::string::npos) << win->myScore->text;
        close();
    }
    winWith(1, 1);
    EXPECT_EQ(win->scoreCaption->text, "DRIFTPOINTS");
}

TEST_F(WinDialog, OneAchievementPerWinInOrder) {
    setWallet(1200);
    winWith(1, 3);  // +600 -> 1800
    EXPECT_EQ(PlayerPrefs::GetInt("achiev1", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiev2", 0), 0);
    EXPECT_TRUE(win->HaveToShowAchievement);
    close();

    // 9000 + 600 crosses 4000, 7000 and 8500: only the first unset flag is raised...
    setWallet(9000);
    winWith(1, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("achiev2", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiev3", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("achiev4", 0), 0);
    close();
    // ...and the next win raises the next one.
    winWith(1, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiev3", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiev4", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("achiev5", 0), 0);
}

// The first milestone is reached by a balance landing on it exactly, not only past it.
TEST_F(WinDialog, TheFirstAchievementComesWhenTheBalanceLandsExactlyOnItsMilestone) {
    const int milestone = WinGui::AchievementThresholds[0];
    const int prize = WinGui::Reward(mission(1), 1);
    for (int lands : {milestone - 1, milestone}) {
        SCOPED_TRACE(lands);
        PlayerPrefs::DeleteKey("achiev1");
        setWallet(lands - prize);
        winWith(1, 1);
        EXPECT_EQ(wallet(), lands);
        EXPECT_EQ(PlayerPrefs::GetInt("achiev1", 0), lands >= milestone ? 1 : 0);
        EXPECT_EQ(win->HaveToShowAchievement, lands >= milestone);
        close();
        win->HaveToShowAchievement = false;
    }
}

TEST_F(WinDialog, TheAchievementScreenFollowsTheCloseOnceOnly) {
    setWallet(1400);
    winWith(1, 1);  // 1900: first milestone
    close();
    EXPECT_FALSE(win->HaveToShowAchievement);
    seconds(3.1f);
    EXPECT_TRUE(md->activeAchievement());
    AchievementScreen* screen = FindObjectOfType<AchievementScreen>();
    ASSERT_NE(screen, nullptr);
    screen->btBack->Press();
    frames(1);
    EXPECT_FALSE(md->activeAchievement());

    // A win that reaches no new milestone brings no screen.
    winWith(1, 1);
    close();
    seconds(3.5f);
    EXPECT_EQ(FindObjectOfType<AchievementScreen>(), nullptr);
    EXPECT_FALSE(md->activeAchievement());
}

TEST_F(WinDialog, CoinsCountUpAndStarsPopIn) {
    setWallet(1000);
    winWith(1, 3);  // pays 600
    EXPECT_EQ(win->totalCoins->text, "1 000");
    RectTransform* star = win->Star2->rectTransform();
    EXPECT_FLOAT_EQ(star->localScale().x, 0.0f);

    seconds(0.8f);  // stars growing and spinning
    EXPECT_EQ(win->StepDraw, 1);
    EXPECT_GT(star->localScale().x, 0.0f);
    EXPECT_LT(star->localScale().x, 1.0f);
    EXPECT_NE(star->rotationZ(), 0.0f);
    seconds(0.9f);  // 1.7 s: coins counting, three coins flying
    EXPECT_EQ(win->StepDraw, 2);
    EXPECT_FLOAT_EQ(star->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(star->rotationZ(), 0.0f);
    EXPECT_EQ(win->StepDrawCoins, 1);
    seconds(0.5f);  // 2.25 s: the coins of 1.5, 1.8 and 2.2 s are all in the air
    EXPECT_EQ(countObjects("AddCoins"), 3);
    // Part of the way: between the old and the new balance.
    const std::string mid = win->totalCoins->text;
    EXPECT_NE(mid, "1 000");
    EXPECT_NE(mid, "1 600");
    seconds(1.2f);  // 1 / 0.55 s after the count began
    EXPECT_EQ(win->totalCoins->text, "1 600");
    EXPECT_EQ(win->StepDrawCoins, 2);
    EXPECT_EQ(countObjects("AddCoins"), 0);  // the flying coins are gone
}

TEST_F(WinDialog, ClosedBeforeItOpensStillPaysAndStaysClosed) {
    setWallet(50);
    PlayerPrefs::SetInt("mission_4", 0);
    setMission(4);
    Config::winNbStar = 2;
    win->showWin(true);
    seconds(0.5f);
    win->showWin(false);
    EXPECT_EQ(wallet(), 50 + 550);
    EXPECT_EQ(PlayerPrefs::GetInt("mission_4", 0), 2);
    seconds(2.0f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(wallet(), 600);  // paid once
}

}  // namespace
