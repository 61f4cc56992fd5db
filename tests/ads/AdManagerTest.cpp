// The tiered ad manager on the house stand-in networks, driven through the kit's unit
// scripts (fill, no inventory, slow, failing): the fall-back order of each ad kind, the
// second network as the last resort, the rate limit of the overlay, the rewards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "ads/AdsOption.h"
#include "ads/LoadingAds.h"
#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "platform/ads/HouseAdKit.h"
#include "platform/ads/MobileAds.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

// One step of simulated time; run() advances the runtime in these, 45 to the second.
constexpr float kFrame = 1.0f / 45.0f;

// The order is SetUp, then the kit's scripts, then start(). Scripts for the eager loads have to be
// in place before start(), because those loads run inside it. This start() hides the one of
// GameTest, which SetUp therefore calls by its qualified name.
struct AdManager : test::GameTest {
    AdmobAdsManager* ads = nullptr;
    HouseAdKit* kit = nullptr;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 3;
        // A default-made RuntimeOptions supplies the screen size, so it does not depend on what
        // the base fixture picks.
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        GameTest::start();
        kit = &HouseAdKit::Get();
        kit->autoCloseSeconds = -1;  // each test closes its ads itself
    }
    // The manager on its object, with the overlay as a child, started and initialised (the
    // runtime is the fixture's, started in SetUp).
    void start() {
        GameObject* go = GameObject::Create("AdsManager");
        GameObject* overlay = GameObject::Create("LoadingAds", go->transform());
        // Hidden at first, so that its active flag tells the ShowInt test whether the overlay was
        // opened.
        overlay->SetActive(false);
        ads = go->AddComponent<AdmobAdsManager>();
        LoadingAds* l = overlay->AddComponent<LoadingAds>();
        // Manager and overlay point at each other, and both links are set before the first tick
        // runs.
        l->handler = ads;
        ads->Loading = l;
        run(1.0f);  // the kits answer their initialisation, the eager loads settle
        ASSERT_TRUE(AdmobAdsManager::isAdmobInitialized);
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest step: 0.2 s is 9 steps, even if the float division
        // comes out slightly below 9.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) rt->Tick(kFrame);
    }
    std::vector<std::string> loads() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that drops the other history entries.
        for (const std::string& h : kit->history)
            if (h.rfind("load ", 0) == 0) out.push_back(h);
        return out;
    }
    // Takes a count read earlier from loads().size() and returns what came after it. The min keeps
    // the start inside the list, so a count that is too large gives an empty result.
    std::vector<std::string> loadsSince(size_t from) const {
        auto all = loads();
        return {all.begin() + long(std::min(from, all.size())), all.end()};
    }
};

// The tier number counts the steps down: 0 high, 1 medium, 2 low, 3 the second network. Each row
// checks the path of the loads, the record of the show and the state after closing.
TEST_F(AdManager, InterstitialFallsBackHighMediumLowThenTheSecondNetwork) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, AdFill>> script;
        std::vector<std::string> expectLoads;
        int tier;
    };
    // The load lines show how each scripted answer reads in the history: NoInventory as "No fill",
    // Fail as "Internal error", Slow as "Timeout". A unit with no script fills, such as int-high
    // in the first row.
    const std::vector<Case> cases = {
        {"high fills", {}, {"load int-high: filled"}, 0},
        {"high empty, medium fills",
         {{"int-high", AdFill::NoInventory}},
         {"load int-high: No fill", "load int-medium: filled"},
         1},
        {"high and medium empty, low slow",
         {{"int-high", AdFill::NoInventory}, {"int-medium", AdFill::Fail}, {"int-low", AdFill::Slow}},
         {"load int-high: No fill", "load int-medium: Internal error", "load int-low: Timeout",
          "load Interstitial_Desktop: filled"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp once, so each row tears that down first and
        // then begins with its own.
        TearDown();
        SetUp();
        for (auto& [unit, fill] : c.script) kit->Script(unit, fill);
        start();
        // Counted after start(), which leaves the eager loads out of the comparison.
        const size_t before = loads().size();
        ads->LoadInterstitialAd();
        // Long enough for the slow unit to time out and the second network to answer after it.
        run(10);
        EXPECT_EQ(loadsSince(before), c.expectLoads);
        EXPECT_EQ(AdmobAdsManager::InterstitialTier(), c.tier);
        EXPECT_EQ(Handler::iAdStatus, AdsLoadingStatus::Loaded);
        EXPECT_TRUE(ads->IsInterstitialAdReady());
        ads->ShowInterstitialAd();
        run(0.1f);
        ASSERT_TRUE(kit->fullScreenShowing());
        ASSERT_FALSE(ads->shows.empty());
        EXPECT_EQ(ads->shows.back().tier, AdmobAdsManager::TierName(c.tier));
        EXPECT_EQ(ads->shows.back().network, c.tier == 3 ? "second" : "primary");
        run(2);
        kit->CloseFullScreen();
        run(0.1f);
        // Closed: back to the high tier, and nothing loads until a caller asks.
        EXPECT_EQ(AdmobAdsManager::InterstitialTier(), 0);
        EXPECT_EQ(Handler::iAdStatus, AdsLoadingStatus::NotLoaded);
        const size_t afterClose = loads().size();
        run(2);
        EXPECT_EQ(loads().size(), afterClose);
    }
}

// All four units are empty, so the request ends with nothing ready and the show call has no
// effect. The tier must be back at 0 afterwards, or the later request would not begin with
// int-high.
TEST_F(AdManager, InterstitialWhenEveryNetworkIsEmptyShowsNothingAndStartsOverAtTheTop) {
    for (const char* u : {"int-high", "int-medium", "int-low", "Interstitial_Desktop"})
        kit->Script(u, AdFill::NoInventory);
    start();
    ads->LoadInterstitialAd();
    run(5);
    EXPECT_FALSE(ads->IsInterstitialAdReady());
    ads->ShowInterstitialAd();
    run(0.1f);
    EXPECT_FALSE(kit->fullScreenShowing());
    EXPECT_EQ(AdmobAdsManager::InterstitialTier(), 0);
    // A later request, once the high unit fills again, is served from the top.
    kit->Script("int-high", AdFill::Fill);
    ads->LoadInterstitialAd();
    run(1);
    EXPECT_TRUE(ads->IsInterstitialAdReady());
    EXPECT_EQ(AdmobAdsManager::InterstitialTier(), 0);
}

TEST_F(AdManager, RewardedVideoFallsBackToTheSecondNetworkAndRewardsOnceWhenWatched) {
    kit->Script("rv-high", AdFill::NoInventory);
    kit->Script("rv-medium", AdFill::Slow);
    kit->Script("rv-low", AdFill::NoInventory);
    start();
    run(10);  // the eager load walks down the tiers
    // The history also holds the eager loads of other ad kinds, so only the lines of rewarded
    // video units are compared.
    std::vector<std::string> rv;
    for (const std::string& l : loads())
        if (l.find("rv-") != std::string::npos || l.find("Rewarded_") != std::string::npos) rv.push_back(l);
    EXPECT_EQ(rv, (std::vector<std::string>{"load rv-high: No fill", "load rv-medium: Timeout", "load rv-low: No fill",
                                            "load Rewarded_Desktop: filled"}));
    ASSERT_EQ(AdmobAdsManager::RewardedVideoTier(), 3);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    int rewards = 0;
    ads->ShowRewardedVideo([&] { ++rewards; });
    run(kit->rewardSeconds + 0.5f);
    EXPECT_EQ(rewards, 0);  // paid when the second network reports the completed show
    kit->CloseFullScreen();
    run(0.2f);
    EXPECT_EQ(rewards, 1);
    ASSERT_FALSE(ads->shows.empty());
    EXPECT_EQ(ads->shows.back().network, "second");
    EXPECT_TRUE(ads->shows.back().rewarded);
    // Three more seconds would reveal a late callback that pays a second time.
    run(3);
    EXPECT_EQ(rewards, 1);
}

// Each row plays two ads of one kind: the first with a counting callback, the second with none.
// The counter must not move during the second, even though that one is watched long enough.
TEST_F(AdManager, RewardIsGrantedExactlyOnceAndNeverWhenTheAdIsClosedEarly) {
    struct Case {
        const char* name;
        bool interstitialKind;  // rewarded interstitial instead of rewarded video
        bool watch;
        int expect;
    };
    for (const Case& c : {Case{"video watched", false, true, 1}, Case{"video closed early", false, false, 0},
                          Case{"rewarded interstitial watched", true, true, 1},
                          Case{"rewarded interstitial closed early", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        kit->Script("rv-high", AdFill::NoInventory);  // the video comes from the medium tier
        start();
        ASSERT_TRUE(c.interstitialKind ? ads->IsRewardedInterstitialAdReady() : ads->IsRewardedAdReady());
        int rewards = 0;
        if (c.interstitialKind) ads->ShowRewardedInterstitialAd([&] { ++rewards; });
        else ads->ShowRewardedVideo([&] { ++rewards; });
        run(0.1f);
        ASSERT_TRUE(kit->fullScreenShowing());
        EXPECT_EQ(ads->shows.back().tier, c.interstitialKind ? "high" : "medium");
        // A watched ad stays open half a second past rewardSeconds; an early close comes after one
        // second.
        run(c.watch ? kit->rewardSeconds + 0.5f : 1.0f);
        kit->CloseFullScreen();
        run(1.0f);
        EXPECT_EQ(rewards, c.expect);
        EXPECT_EQ(ads->shows.back().rewarded, c.expect == 1);
        // The static callback has to be empty after either ending, since one left behind could
        // still be there at the next show.
        EXPECT_EQ(AdmobAdsManager::NotifyReward, nullptr);
        // The next ad of the kind loads again and pays nobody on its own.
        run(1.0f);
        // The test asks for no load, so being ready again shows that the rewarded kinds reload by
        // themselves. The interstitial waits for a caller instead.
        ASSERT_TRUE(c.interstitialKind ? ads->IsRewardedInterstitialAdReady() : ads->IsRewardedAdReady());
        if (c.interstitialKind) ads->ShowRewardedInterstitialAd(nullptr);
        else ads->ShowRewardedVideo(nullptr);
        run(kit->rewardSeconds + 0.5f);
        kit->CloseFullScreen();
        run(0.5f);
        EXPECT_EQ(rewards, c.expect);
    }
}

// With the high unit empty, start() settles on tier 1. The reload after the show begins there
// again, whereas the interstitial goes back to 0 once closed.
TEST_F(AdManager, RewardedVideoStaysOnTheTierThatLastLoaded) {
    kit->Script("rv-high", AdFill::NoInventory);
    start();
    ASSERT_EQ(AdmobAdsManager::RewardedVideoTier(), 1);
    // From here the high unit would fill, so a reload that began at the top would end on tier 0
    // and fail the checks below.
    kit->Script("rv-high", AdFill::Fill);
    ads->ShowRewardedVideo(nullptr);
    run(kit->rewardSeconds + 0.5f);
    kit->CloseFullScreen();
    run(1);
    EXPECT_EQ(AdmobAdsManager::RewardedVideoTier(), 1);
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_EQ(loads().back(), "load rv-medium: filled");
}

// The small banner finds an ad at its low unit, while the medium rectangle finds none at all.
TEST_F(AdManager, BannersFallBackAndTheirLastTierDiffers) {
    for (const char* u : {"banner-high", "banner-medium", "mrec-high", "mrec-medium"})
        kit->Script(u, AdFill::NoInventory);
    kit->Script("banner-low", AdFill::Fill);
    kit->Script("mrec-low", AdFill::NoInventory);
    start();
    run(3);
    // Small banner: served from low; medium rectangle: every tier empty, stays at low.
    EXPECT_EQ(AdmobAdsManager::SmallBannerTier(), 2);
    EXPECT_TRUE(ads->IsSmallBannerReady());
    // Tier 2 alone does not mean that a banner is ready: the rectangle stays there with status
    // NotLoaded. A small banner that finds every tier empty goes back to 0 with status
    // NoInventory, as the next test expects.
    EXPECT_EQ(AdmobAdsManager::MediumBannerTier(), 2);
    EXPECT_FALSE(ads->IsMediumBannerReady());
    EXPECT_EQ(Handler::mediumBannerStatus, AdsLoadingStatus::NotLoaded);
    EXPECT_EQ(kit->bannersShowing(), 0);  // loaded hidden
    ads->ShowBanner();
    run(0.1f);
    EXPECT_TRUE(kit->bannerShowing("banner-low"));
    ads->HideSmallBannerEvent();
    // No tick runs in between, so hiding has to take effect within the call.
    EXPECT_EQ(kit->bannersShowing(), 0);
}

TEST_F(AdManager, SmallBannerWithEveryTierEmptyReturnsToHighAndReloadsNothing) {
    for (const char* u : {"banner-high", "banner-medium", "banner-low"}) kit->Script(u, AdFill::NoInventory);
    start();
    run(3);
    EXPECT_EQ(AdmobAdsManager::SmallBannerTier(), 0);
    EXPECT_EQ(Handler::smallBannerStatus, AdsLoadingStatus::NoInventory);
    // The count must stand still for three seconds: a walk that found every tier empty starts no
    // retry of its own.
    size_t n = loads().size();
    run(3);
    EXPECT_EQ(loads().size(), n);
}

// The calls come at about 0, 20 and 31 s. The first and the last open the overlay; the middle one
// falls inside the limit and goes straight to its continuation.
TEST_F(AdManager, ShowIntRateLimitsTheOverlayToOncePerThirtySeconds) {
    start();
    int continued = 0;
    ads->ShowInt([&] { ++continued; }, true);
    EXPECT_TRUE(ads->Loading->gameObject()->activeSelf());
    EXPECT_EQ(continued, 0);
    run(LoadingAds::kWaitSeconds + 0.5f);
    EXPECT_TRUE(kit->fullScreenShowing());  // the overlay showed the interstitial
    // The continuation has already run while the interstitial is still on screen; it does not wait
    // for the close.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(ads->Loading->gameObject()->activeSelf());
    kit->CloseFullScreen();
    // Subtracts the time already spent on the overlay, so that the next call comes 20 s after the
    // first.
    run(20 - (LoadingAds::kWaitSeconds + 0.5f));
    // 20 s after the first: no overlay, the continuation at once.
    ads->ShowInt([&] { ++continued; }, true);
    EXPECT_EQ(continued, 2);
    EXPECT_FALSE(ads->Loading->gameObject()->activeSelf());
    run(11);
    ads->ShowInt([&] { ++continued; }, true);
    EXPECT_EQ(continued, 2);
    // The limit runs from the earlier overlay and not from the last call: the call before this one
    // was only 11 s ago.
    EXPECT_TRUE(ads->Loading->gameObject()->activeSelf());
}

TEST_F(AdManager, ShowRewardedAdsBothAlternatesVideoThenInterstitial) {
    start();
    ads->ShowRewardedAdsBoth(nullptr);
    run(0.1f);
    // The first ad is closed before the second is asked for, so the second show has the screen to
    // itself.
    kit->CloseFullScreen();
    run(0.5f);
    ads->ShowRewardedAdsBoth(nullptr);
    run(0.1f);
    // Fatal on purpose: the checks below index shows[0] and shows[1].
    ASSERT_EQ(ads->shows.size(), 2u);
    EXPECT_EQ(ads->shows[0].kind, "rewarded video");
    EXPECT_EQ(ads->shows[1].kind, "rewarded interstitial");
}

TEST_F(AdManager, PlayerOptionOffStopsInterstitialsAndBannersButNotRewards) {
    start();
    // Switched off only after start() has done its eager loads, so banners that are already loaded
    // must be held back when they are shown.
    AdsOption::SetBetweenScreens(false);
    ads->LoadInterstitialAd();
    run(1);
    ads->ShowInterstitialAd();
    ads->ShowBanner();
    ads->ShowMediumBanner(Handler::kBannerBottomLeft);
    int continued = 0;
    ads->ShowInt([&] { ++continued; }, true);
    run(0.2f);
    EXPECT_FALSE(kit->fullScreenShowing());
    EXPECT_EQ(kit->bannersShowing(), 0);
    // With the option off, ShowInt opens no advert but still calls the continuation; without that
    // call, whatever the caller put behind the advert would never happen.
    EXPECT_EQ(continued, 1);
    int rewards = 0;
    ads->ShowRewardedVideo([&] { ++rewards; });
    run(kit->rewardSeconds + 0.5f);
    kit->CloseFullScreen();
    run(0.5f);
    EXPECT_EQ(rewards, 1);
    // The default passed here is 1, so a 0 can only come from a stored preference.
    EXPECT_EQ(PlayerPrefs::GetInt(AdsOption::kKey, 1), 0);
}

TEST_F(AdManager, OfflineNothingIsRequested) {
    // Set before start(), so the eager loads are covered too. Initialisation is still expected to
    // finish, as start() asserts it.
    kit->online = false;
    start();
    ads->LoadInterstitialAd();
    run(2);
    // Looks at the whole history, not at a part since some count: not even a failed load may be
    // recorded while offline.
    EXPECT_TRUE(loads().empty());
    EXPECT_FALSE(ads->IsInterstitialAdReady());
    EXPECT_FALSE(ads->IsRewardedAdReady());
}

}  // namespace
