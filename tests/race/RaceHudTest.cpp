// The race HUD's figures and the message stacks: the clock formats (negative times too),
// the percentage of a track with no length, the result board's total, and small messages
// that stack, slide up when one expires, and a drift message kept alive by its drift.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RaceRig.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/NotificationManager_1.h"
#include "race/PlayerCanvas.h"
#include "race/SmallNotification.h"

using namespace sp;
using namespace sp::test;

namespace {

// Calls the race canvas and the notification manager directly, with no race run, and checks the
// strings and positions they leave behind. The canvas tests build their texts by hand, call a
// display method and read the text back at once, with no frame in between. The message tests let
// frames pass, because a message's life and its glide to a place in the stack depend on time. Both
// fixtures run the base set-up before they create their objects.
struct RaceHud_ : HoverRig {
    PlayerCanvas* hud = nullptr;
    void SetUp() override {
        HoverRig::SetUp();
        GameObject* g = GameObject::Create("RaceHud");
        hud = g->AddComponent<PlayerCanvas>();
        auto text = [&](const char* name) { return RectTransform::CreateWith<Text>(name, hud); };
        hud->timerText = text("Timer");
        hud->timeTillStart = text("RaceTime");
        hud->disPercentage = text("Percentage");
        hud->playerLapTxt = text("Laps");
        hud->playerPositionTxt = text("Position");
        hud->timeText = text("Time");
        hud->positionText = text("Pos");
        hud->levelRewardText = text("LevelReward");
        hud->positionReward = text("PosReward");
        hud->takeDownText = text("TakeDowns");
        hud->totalText = text("Total");
    }
    static std::string of(const Ref<Text>& t) { return t.get()->text; }
};

TEST_F(RaceHud_, ClocksReadMinutesSecondsAndTenths) {
    // No figure is padded, and each is rounded down rather than toward zero. So 65.4 gives 1, 5
    // and 654, while -0.5 gives -1 minutes, -1 seconds and -5 tenths.
    struct Case {
        float t;
        const char* left;   // DisplayTimeLeft
        const char* since;  // ShowTimeTillStart
    } cases[] = {
        {65.4f, "1:5", "1:5:654"},
        {75.35f, "1:15", "1:15:753"},  // the tenths since the start, not the tenths digit
        {0, "0:0", "0:0:0"},
        {-0.5f, "-1:-1", "-1:-1:-5"},  // the knockout clock before its first knock-out
        {3599.9f, "59:59", "59:59:35999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        hud->DisplayTimeLeft(c.t);
        EXPECT_EQ(of(hud->timerText), c.left);
        hud->ShowTimeTillStart(c.t);
        EXPECT_EQ(of(hud->timeTillStart), c.since);
    }
}

TEST_F(RaceHud_, PercentageRoundsHalvesToEvenAndHasNoNaN) {
    // A half goes to the even neighbour: 125 of 1000 is 12.5 and shows 12, 135 of 1000 is 13.5 and
    // shows 14. Values over 100 are not capped, and an infinite or NaN ratio shows 0.
    struct Case {
        float max, cur;
        const char* shown;
    } cases[] = {
        {200, 50, "25%"},   {1000, 125, "12%"},
        {1000, 135, "14%"}, {100, 150, "150%"},
        {0, 0, "0%"},  // a track with no length: 0 / 0
        {0, 40, "0%"},      {std::numeric_limits<float>::quiet_NaN(), 10, "0%"},
    };
    for (const Case& c : cases) {
        hud->ShowDistancePrecentage(c.max, c.cur);
        EXPECT_EQ(of(hud->disPercentage), c.shown) << c.max << " " << c.cur;
    }
}

TEST_F(RaceHud_, PositionLapsDriftAndTheResultBoard) {
    hud->DisplayPlayerPosition(2, 5, 1, 3);
    EXPECT_EQ(of(hud->playerPositionTxt), "POS\t\t2/5");
    EXPECT_EQ(of(hud->playerLapTxt), "Laps 1/3");
    // The drift objective is written into the lap text, so the lap figure has to be checked before
    // this call replaces it.
    hud->ShowDriftAmountObjective(120, 1500);
    EXPECT_EQ(of(hud->playerLapTxt), "120/1500");
    // The total is level reward + 20 for each takedown + position reward: 300 + 0 + 1200 = 1500.
    hud->ShowEndRaceDetail(65.4f, 1, 300, 0, 1200);
    EXPECT_EQ(of(hud->timeText), "1:5");
    EXPECT_EQ(of(hud->positionText), "1");
    EXPECT_EQ(of(hud->levelRewardText), "300");
    EXPECT_EQ(of(hud->positionReward), "1200");
    EXPECT_EQ(of(hud->takeDownText), "0x 20");
    EXPECT_EQ(of(hud->totalText), "1500");
    // 17.5 + 2 * 20 + 200 = 257.5, so a fraction stays in the total.
    hud->ShowEndRaceDetail(10, 3, 17.5f, 2, 200);
    EXPECT_EQ(of(hud->totalText), "257.5");
}

struct Notes : HoverRig {
    NotificationManager_1* nm = nullptr;
    void SetUp() override {
        HoverRig::SetUp();
        GameObject* g = GameObject::Create("Notifications");
        nm = g->AddComponent<NotificationManager_1>();
        GameObject* box = RectTransform::Create("Small")->gameObject();
        nm->smallNotifContainer = box->transform();
        // The prefab is a function that builds a new rect with a child Text for each message; it
        // adds no SmallNotification itself.
        nm->smallNotifPrefab = Prefab{"Small", [] {
                                          RectTransform* r = RectTransform::Create("SmallNotification");
                                          RectTransform::CreateWith<Text>("Text", r);
                                          return r->gameObject();
                                      }};
        frames(1);
    }
    float y(const Ref<SmallNotification>& n) const { return n->GetComponent<RectTransform>()->localPosition().y; }
};

TEST_F(Notes, SmallMessagesStackAndSlideUpWhenOneExpires) {
    nm->SmallNotifNormal("Nitro+");
    nm->SmallNotifNormal("Obsticles Destroyed");
    ASSERT_EQ(nm->smaalNotif.size(), 2u);
    seconds(0.5f);
    EXPECT_NEAR(y(nm->smaalNotif[0]), 0, 1);
    // They glide into place (a fifth of the way each 1/25 s): nearly there.
    EXPECT_GT(y(nm->smaalNotif[1]), 60) << "the second of one frame stacks 70 higher";
    EXPECT_LE(y(nm->smaalNotif[1]), 70);
    seconds(0.6f);  // both lived their second
    EXPECT_TRUE(nm->smaalNotif.empty());

    nm->SmallNotifNormal("Nitro+");
    // The half second between the two messages makes the first expire while the second still has
    // half its life left.
    seconds(0.5f);
    nm->SmallNotifNormal("Lap Time 0:31:310");
    ASSERT_EQ(nm->smaalNotif.size(), 2u);
    // Copies of the references are kept because the list drops a message as it expires, while its
    // object lives on until it has closed.
    Ref<SmallNotification> first = nm->smaalNotif[0], second = nm->smaalNotif[1];
    EXPECT_EQ(second->notifText->text, "Lap Time 0:31:310");
    seconds(0.4f);
    // Ten glide steps leave 0.8^10, about 11%, of the 70 to go, which puts it near 62.
    EXPECT_GT(y(second), 55);
    seconds(0.2f);  // the first has expired and is closing
    ASSERT_EQ(nm->smaalNotif.size(), 1u);
    EXPECT_EQ(nm->smaalNotif[0], second);
    // The first expired about 0.4 s ago, so the second has some 7 of its 70 left to fall and is
    // itself still alive.
    seconds(0.3f);
    EXPECT_LT(y(second), 10) << "sliding down into the first place";
    seconds(0.2f);
    EXPECT_FALSE(first) << "closed and removed 0.5 s after it expired";
}

TEST_F(Notes, ADriftKeepsOneMessageAliveAndUpdatesIt) {
    for (int i = 0; i < 90; ++i) {  // two seconds of drifting, one call a frame
        // Passing true renews the message already shown, so it outlasts the one second a message
        // normally lives.
        nm->SmallNotifNormalScaleable("Drifting x" + std::to_string(i), true);
        frames(1);
    }
    ASSERT_EQ(nm->smaalNotif.size(), 1u);
    EXPECT_EQ(nm->smaalNotif[0]->notifText->text, "Drifting x89");
    EXPECT_EQ(nm->smaalNotif[0]->notifType, SmallNotifType::drift);
    nm->SmallNotifNormal("Nitro+");  // a normal message beside it
    // With false, a drift message already in the list is neither changed nor joined by another, so
    // the count of two is the drift and the normal message.
    nm->SmallNotifNormalScaleable("Drifting x90", false);
    ASSERT_EQ(nm->smaalNotif.size(), 2u);
    EXPECT_EQ(nm->smaalNotif[0]->notifText->text, "Drifting x89") << "no refresh: left as it was";
    seconds(1.2f);
    EXPECT_TRUE(nm->smaalNotif.empty());
}

}  // namespace
