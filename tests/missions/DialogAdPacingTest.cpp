// Ads of the mission dialogs through the ad controller "Admob" (its plug-in replaced by
// a recording double): interstitials paced by the win/lost closes and the refuel
// screen, none before a retry, the briefing's banner; and nothing at all without the
// controller.
#include <gtest/gtest.h>

#include "DialogRig.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "support/game/GameTest.h"

using namespace sp;
using namespace sp::test;

namespace {

enum class Close { Lost, Win };

struct DialogAdPacing : DialogRig {
    bool withAds() const override { return true; }
    void SetUp() override {
        DialogRig::SetUp();
        ads->calls.clear();
    }
    void closeLost() {
        lost->showLost(true);
        lost->showLost(false);
    }
    void closeWin() {
        setMission(1);
        Config::winNbStar = 1;
        win->showWin(true);
        win->showWin(false);
    }
    void closeRefuel() {
        briefing->showLoadingMission(true, LoadingMissionGui::TypeRefuel);
        briefing->showLoadingMission(false, LoadingMissionGui::TypeRefuel);
    }
};

TEST_F(DialogAdPacing, WinAndLostClosesShowEverySecondInterstitial) {
    ASSERT_EQ(Config::PubHz, 2);
    ASSERT_EQ(Config::nbMissionJouer, 0);
    struct Step {
        bool loaded;
        Close close;
        int shows, loads, counter;  // totals after the close
    } steps[] = {
        {true, Close::Lost, 1, 0, 1},   // close 1: shown
        {true, Close::Win, 1, 0, 2},    // close 2: an ad is there, nothing to load
        {true, Close::Lost, 2, 0, 3},   // close 3: shown
        {false, Close::Lost, 2, 1, 4},  // close 4: preload
        {false, Close::Win, 2, 2, 4},   // due but none loaded: load, counter kept
        {false, Close::Lost, 2, 3, 4},  // and again
        {true, Close::Lost, 3, 3, 5},   // loaded now: shown
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("close " + std::to_string(++i));
        ads->interstitialLoaded = s.loaded;
        if (s.close == Close::Lost) closeLost();
        else closeWin();
        EXPECT_EQ(ads->count("showInterstitial"), s.shows);
        EXPECT_EQ(ads->count("loadInterstitial"), s.loads);
        EXPECT_EQ(Config::nbMissionJouer, s.counter);
    }
    EXPECT_EQ(Config::nbMissionRefuel, 0);
}

TEST_F(DialogAdPacing, ARetryShowsNoInterstitialAndTheNextCloseIsPaced) {
    lost->showLost(true);
    seconds(1.05f);
    lost->OnClickRetryMission();
    lost->showLost(false);  // the mission flow closes the dialog for the retry
    EXPECT_EQ(ads->count("showInterstitial"), 0);
    EXPECT_EQ(Config::nbMissionJouer, 0);
    EXPECT_FALSE(lost->dontShowInt);
    closeLost();
    EXPECT_EQ(ads->count("showInterstitial"), 1);
    EXPECT_EQ(Config::nbMissionJouer, 1);

    // The same from the win dialog.
    setMission(1);
    Config::winNbStar = 1;
    win->showWin(true);
    seconds(1.05f);
    win->OnClickRetryMission();
    win->showWin(false);
    EXPECT_EQ(Config::nbMissionJouer, 1);
    EXPECT_FALSE(win->dontShowInt);
}

TEST_F(DialogAdPacing, RefuelClosesHaveTheirOwnCounter) {
    ads->interstitialLoaded = true;
    closeRefuel();  // 0: shown
    closeRefuel();  // 1: nothing to preload
    closeRefuel();  // 2: shown
    EXPECT_EQ(ads->count("showInterstitial"), 2);
    EXPECT_EQ(Config::nbMissionRefuel, 3);
    EXPECT_EQ(Config::nbMissionJouer, 0);
    ads->interstitialLoaded = false;
    closeRefuel();  // 3: preload
    closeRefuel();  // 4: due, not loaded: load and keep the counter
    EXPECT_EQ(ads->count("loadInterstitial"), 2);
    EXPECT_EQ(Config::nbMissionRefuel, 4);
    EXPECT_EQ(ads->count("showAd"), 0);  // no banner on the refuel screen
}

TEST_F(DialogAdPacing, BriefingShowsTheBannerUnlessASmallOneIsUp) {
    setMission(3);
    briefing->showLoadingMission(true, LoadingMissionGui::TypeBriefing);
    EXPECT_EQ(ads->count("showAd"), 1);
    briefing->showLoadingMission(false, LoadingMissionGui::TypeBriefing);
    EXPECT_EQ(ads->count("hideAd"), 1);
    EXPECT_EQ(ads->count("showInterstitial"), 0);  // the briefing paces nothing
    ads->adMini = true;
    briefing->showLoadingMission(true, LoadingMissionGui::TypeBriefing);
    EXPECT_EQ(ads->count("showAd"), 1);
    // Closing a briefing that never opened (an abort in the first second) touches no ad.
    briefing->showLoadingMission(false, LoadingMissionGui::TypeBriefing);
    ads->calls.clear();
    briefing->showLoadingMission(false, LoadingMissionGui::TypeBriefing);
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(DialogAdPacing, TheLoadingOverlayFollowsEveryInterstitial) {
    int made = 0;
    rt->resources().Register<Prefab>(ManageDialog::LoadingAdsResource, [&made] {
        return std::make_shared<Prefab>(Prefab{"LoadingAds", [&made] {
                                                   ++made;
                                                   return GameObject::Create("LoadingAds");
                                               }});
    });
    closeLost();  // shown
    closeLost();  // not due
    closeLost();  // shown
    EXPECT_EQ(made, 2);
}

struct DialogNoAds : DialogRig {};

TEST_F(DialogNoAds, WithoutTheControllerTheDialogsSkipEveryAdCall) {
    lost->showLost(true);
    lost->showLost(false);
    setMission(1);
    Config::winNbStar = 1;
    win->showWin(true);
    seconds(1.05f);
    win->showWin(false);
    briefing->showLoadingMission(true, LoadingMissionGui::TypeRefuel);
    briefing->showLoadingMission(false, LoadingMissionGui::TypeRefuel);
    EXPECT_EQ(Config::nbMissionJouer, 0);
    EXPECT_EQ(Config::nbMissionRefuel, 0);
    EXPECT_EQ(ManageDialog::Admob(), nullptr);
    EXPECT_EQ(shown(), nullptr);
}

struct DialogPacingRule : GameTest {};

TEST_F(DialogPacingRule, ABadFrequencyNeverDividesByZero) {
    start();
    auto bridge = std::make_shared<RecordingAdBridge>();
    rt->BeginBuild();
    GameObject::Create("Admob")->AddComponent<AdmobController>()->jo = bridge;
    rt->EndBuild();
    int counter = 0;
    EXPECT_TRUE(ManageDialog::PaceInterstitial(counter, 0));  // taken as every close
    EXPECT_TRUE(ManageDialog::PaceInterstitial(counter, -3));
    EXPECT_EQ(counter, 2);
}

}  // namespace
