// The briefing and the refuel screen: the mission's texts and best stars, the loading
// dots, the go button after 3.8 s (and not before, also on a second opening), the
// refuel figures and its progress bar, and the audio held while either is up.
#include <gtest/gtest.h>

#include "DialogRig.h"
#include "engine/ui/Image.h"

using namespace sp;
using namespace sp::test;

namespace {

// Drives the dialog rig's LoadingMissionGui by opening and closing it directly, then reads the
// state of its widgets. A test sets the mission, preferences or Config figures first, opens one of
// the two screens, and lets simulated time run in frames of 1/45 s. With no mission controller in
// the rig, a screen stays up until the test closes it, so tests that open it repeatedly close it
// in between.
struct DialogBriefing : DialogRig {
    void open(int id) {
        setMission(id);
        briefing->showLoadingMission(true, LoadingMissionGui::TypeBriefing);
    }
    bool goShown() const { return briefing->BtGo->gameObject()->activeSelf(); }
    bool waitShown() const { return briefing->BtLoading->gameObject()->activeSelf(); }
};

// The expected strings are mission 3's catalogue values written out, so editing that mission means
// editing them too; only the name is read back from the catalogue.
TEST_F(DialogBriefing, TextsComeFromTheMission) {
    open(3);
    EXPECT_TRUE(briefing->UILoadingMission->activeSelf());
    EXPECT_FALSE(briefing->UIRefuel->activeSelf());
    EXPECT_EQ(briefing->NbMission->text, "- Mission 3 - ");
    EXPECT_EQ(briefing->NameMission->text, mission(3).line1);
    EXPECT_EQ(briefing->Label1->text, "Laps : 1");
    EXPECT_EQ(briefing->Label2->text, "Time : 02:00");
    EXPECT_EQ(briefing->Label3->text, "Bonus : +10% +20%");
    EXPECT_EQ(briefing->DriftPointGoal->text, "4 600");
    EXPECT_EQ(briefing->DriftCoinsPrize->text, "500");
    // The goal is plain 4600 inside this sentence, while the separate goal label groups the
    // thousands as "4 600".
    EXPECT_EQ(briefing->Objective->text,
              "Get <color=#00ff00ff>4600</color> DriftPoints in <color=#00ff00ff>02:00</color> to win "
              "<color=#00ff00ff>500</color> DriftCoins");
}

TEST_F(DialogBriefing, BestStarsFromThePreferences) {
    for (int stored = 0; stored <= 3; ++stored) {
        SCOPED_TRACE(stored);
        // Stored before opening, because the stars are checked straight after it. With 2 stored,
        // indexes 0 and 1 expect StarOn and index 2 StarOff.
        PlayerPrefs::SetInt("mission_7", stored);
        open(7);
        Image* stars[3] = {briefing->Star1.get(), briefing->Star2.get(), briefing->Star3.get()};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->sprite, i < stored ? briefing->StarOn : briefing->StarOff) << i;
        briefing->showLoadingMission(false, LoadingMissionGui::TypeBriefing);
    }
}

TEST_F(DialogBriefing, GoButtonAppearsAfterThreePointEightSeconds) {
    // The first round leaves the component disabled and the go button showing, so the second
    // proves that opening resets both and restarts the full wait.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "second opening");
        open(1);
        EXPECT_FALSE(goShown());
        EXPECT_TRUE(waitShown());
        seconds(3.7f);
        EXPECT_FALSE(goShown());
        EXPECT_TRUE(briefing->enabled());
        // Brings the total to 3.85 s, just past the 3.8 s threshold that 3.7 s had not reached.
        seconds(0.15f);
        EXPECT_TRUE(goShown());
        EXPECT_FALSE(waitShown());
        EXPECT_FALSE(briefing->enabled());  // no more per-frame work
        briefing->showLoadingMission(false, LoadingMissionGui::TypeBriefing);
    }
}

TEST_F(DialogBriefing, LoadingDotsCycle) {
    open(1);
    std::vector<std::string> seen{briefing->Loading->text};
    for (int i = 0; i < 45 * 3; ++i) {
        frames(1);
        // Only changes are recorded, so the check covers the order of the texts and not how long
        // each one lasts. The dots climb to three and come back down instead of jumping to none.
        if (briefing->Loading->text != seen.back()) seen.push_back(briefing->Loading->text);
    }
    const std::vector<std::string> expected{"LOADING",   "LOADING.", "LOADING..", "LOADING...",
                                            "LOADING..", "LOADING.", "LOADING",   "LOADING."};
    // Stops the test here if too few changes were seen, as the loop below would otherwise index
    // past the end of seen.
    ASSERT_GE(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
    EXPECT_EQ(LoadingMissionGui::LoadingText(3, true), "REFUEL...");
}

TEST_F(DialogBriefing, RefuelFiguresAndProgress) {
    Config::DistanceKM = 12.34f;
    Config::MaxSpeed = 30.4f;  // x4 = 121.6 km/h
    PlayerPrefs::SetInt("findstars", 7);
    briefing->showLoadingMission(true, LoadingMissionGui::TypeRefuel);
    EXPECT_FALSE(briefing->UILoadingMission->activeSelf());
    EXPECT_TRUE(briefing->UIRefuel->activeSelf());
    EXPECT_EQ(briefing->KMtext->text, "Total Distance : 12.3 km");
    EXPECT_EQ(briefing->Speedtext->text, "Max Speed : 122 km/h");
    EXPECT_EQ(briefing->Startext->text, "Bonus $$$ found : 7 / 10");
    EXPECT_FALSE(briefing->BtGoFUEL->gameObject()->activeSelf());
    EXPECT_TRUE(briefing->BtLoadingFUEL->gameObject()->activeSelf());
    seconds(1.9f);
    // Half of the 3.8 s wait gives 1.9 / 3.8 = 0.5; the tolerance allows about 0.11 s, or five
    // frames.
    EXPECT_NEAR(briefing->foregroundProgress->fillAmount, 0.5f, 0.03f);
    EXPECT_NE(briefing->LoadingFUEL->text.find("REFUEL"), std::string::npos);
    seconds(2.0f);
    // At 3.9 s elapsed the bar must read exactly 1, not 3.9 / 3.8.
    EXPECT_FLOAT_EQ(briefing->foregroundProgress->fillAmount, 1.0f);
    EXPECT_TRUE(briefing->BtGoFUEL->gameObject()->activeSelf());
    EXPECT_FALSE(briefing->BtLoadingFUEL->gameObject()->activeSelf());
}

TEST_F(DialogBriefing, AudioIsHeldWhileTheScreenIsUp) {
    open(1);
    EXPECT_TRUE(AudioListener::pause());
    briefing->showLoadingMission(false, LoadingMissionGui::TypeBriefing);
    EXPECT_FALSE(AudioListener::pause());
    // Set while the audio is running, so the final check shows that closing respects the mute
    // instead of always releasing the pause.
    Config::muteAll = true;
    open(1);
    briefing->showLoadingMission(false, LoadingMissionGui::TypeBriefing);
    EXPECT_TRUE(AudioListener::pause());  // muted stays muted
}

TEST_F(DialogBriefing, GoWithoutAMissionControllerIsHarmless) {
    open(1);
    seconds(3.9f);
    ASSERT_TRUE(goShown());
    briefing->BtGo->Press();
    frames(1);
    EXPECT_EQ(shown(), md->LoadingMission.get());  // nobody closed it: there is no mission flow
}

}  // namespace

// The briefing shows a banner across the top of the screen (60 of the 480 design units): the box
// sits below it, whole on screen.
TEST_F(DialogBriefing, TheBoxClearsTheTopBanner) {
    open(1);
    frames(1);
    // The upper limit matters as much as the lower one: moving the box down to clear the banner
    // must not push its bottom edge past 480.
    const Rect box = briefing->UILoadingMission->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(box.y, 60.0f);
    EXPECT_LE(box.y + box.height, 480.0f);
}
