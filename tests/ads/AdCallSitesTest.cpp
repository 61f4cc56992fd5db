// Where the game asks for ads: the menu's interstitial pacing (every PubHz-th visit), the
// mission dialogs' pacing, the player's option that stops ads between screens, and the
// rewarded refuel of the driving screen in the open world.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdInterstitial.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobController.h"
#include "ads/AdsOption.h"
#include "content/AdServices.h"
#include "content/GameBoot.h"
#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "menus/Menu46.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "platform/ads/HouseAdKit.h"
#include "support/game/GameTest.h"
#include "vehicle/ToolBoard.h"

using namespace sp;

namespace {

struct AdCallSites : sp::test::GameTest {
    AdmobAdsManager* ads = nullptr;
    HouseAdKit* kit = nullptr;
    AdmobController* admob = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        start();
        kit = &HouseAdKit::Get();
        kit->autoCloseSeconds = -1;
    }
    // The persistent ad objects and a scene's "Admob" controller, as the scenes make them.
    void makeAds() {
        AdServices::Ensure();
        admob = AdServices::AddSceneController();
        seconds(2.5f);  // AdsCallInvoke enables the manager after 1 s, its eager loads settle
        ads = rt->FindObjectOfType<AdmobAdsManager>(true);
        ASSERT_TRUE(ads);
        ASSERT_TRUE(AdmobAdsManager::isAdmobInitialized);
    }
    int interstitialsShown() const {
        int n = 0;
        for (const AdShowRecord& r : ads->shows) n += r.kind == "interstitial";
        return n;
    }
    void closeAd() {
        seconds(2);
        kit->CloseFullScreen();
        seconds(0.5f);
    }
};

TEST_F(AdCallSites, MenuShowsAnInterstitialOnEveryPubHzthVisitAndNeverWithPubHzOne) {
    makeAds();
    for (int hz : {2, 1}) {
        SCOPED_TRACE("PubHz " + std::to_string(hz));
        Config::PubHz = hz;
        Config::nbMissionMenu = 0;
        const int before = interstitialsShown();
        std::vector<int> shownOnVisit;
        for (int visit = 1; visit <= 5; ++visit) {
            // A visit: the menu starts, finds "Admob" and paces its interstitial itself.
            const int n = interstitialsShown();
            Menu46* menu = GameObject::Create("MainMenu")->AddComponent<Menu46>();
            seconds(0.7f);
            if (interstitialsShown() > n) {
                shownOnVisit.push_back(visit);
                EXPECT_EQ(menu->StepDraw, "Ads");
                closeAd();
            }
            seconds(1.0f);  // the preload of a counted visit settles
            Destroy(menu->gameObject());
            frames(1);
        }
        if (hz == 2) EXPECT_EQ(shownOnVisit, (std::vector<int>{2, 4}));
        else EXPECT_TRUE(shownOnVisit.empty());
        EXPECT_EQ(interstitialsShown() - before, int(shownOnVisit.size()));
    }
}

TEST_F(AdCallSites, DialogPacingShowsHouseInterstitialsAndTheOptionStopsThemUncounted) {
    makeAds();
    int counter = 0;
    EXPECT_FALSE(ManageDialog::PaceInterstitial(counter, 2));  // nothing loaded yet: a load, no count
    EXPECT_EQ(counter, 0);
    seconds(1);
    EXPECT_TRUE(ManageDialog::PaceInterstitial(counter, 2));
    EXPECT_EQ(counter, 1);
    seconds(0.2f);
    EXPECT_TRUE(kit->fullScreenShowing());
    closeAd();

    AdsOption::SetBetweenScreens(false);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(ManageDialog::PaceInterstitial(counter, 1));
        seconds(1);
    }
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(kit->fullScreenShowing());
    EXPECT_EQ(interstitialsShown(), 1);
    // The menu neither counts nor shows, and its wait panel never opens.
    Config::nbMissionMenu = 1;
    Menu46* menu = GameObject::Create("MainMenu")->AddComponent<Menu46>();
    seconds(0.7f);
    ASSERT_TRUE(menu->admob);
    EXPECT_EQ(Config::nbMissionMenu, 1);
    EXPECT_NE(menu->StepDraw, "Ads");
    // The option is a saved preference, read again by a new process.
    EXPECT_EQ(PlayerPrefs::GetInt(AdsOption::kKey, 1), 0);
}

TEST_F(AdCallSites, RewardedRefuelFillsTheTankOnlyForAWatchedAd) {
    GameScenes::Register(GameSceneSettings{});
    rt->LoadSceneNow(GameplayScene::SceneName);
    seconds(3);
    ads = rt->FindObjectOfType<AdmobAdsManager>(true);
    ASSERT_TRUE(ads);
    ToolBoard* board = rt->FindObjectOfType<ToolBoard>(true);
    AdInterstitial* refuel = rt->FindObjectOfType<AdInterstitial>(true);
    ASSERT_TRUE(board && refuel);

    // DRIVE: the controls (and the offer beside the pause button) come up.
    ASSERT_TRUE(Config::myMissionManager);
    Config::myMissionManager->onClickLoadingRefuelEnd();
    frames(2);
    GameObject* offerRoot = rt->FindObject("FuelOffer");
    ASSERT_TRUE(offerRoot);
    Transform* bt = offerRoot->transform()->Find("BtFuelAd");
    ASSERT_TRUE(bt);
    GameObject* offer = bt->gameObject();
    board->FillFuelCL = 0.1f;
    Config::Step = Config::stepInGame;
    Config::MissionStep = Config::mstepNone;
    frames(2);
    EXPECT_TRUE(offer->activeSelf());  // low tank, free drive, an ad ready
    int refuelled = 0;
    refuel->onRefuelled = [&] { ++refuelled; };

    refuel->ShowRewardedAdForFuel();
    seconds(1.5f);
    ASSERT_TRUE(kit->fullScreenShowing());
    kit->CloseFullScreen();  // closed early
    seconds(1);
    EXPECT_EQ(refuelled, 0);
    EXPECT_NEAR(board->FillFuelCL, 0.1f, 0.01f);  // only what the idling car burnt

    seconds(1);  // the next rewarded video loads
    refuel->ShowRewardedAdForFuel();
    seconds(kit->rewardSeconds + 0.5f);
    kit->CloseFullScreen();
    seconds(1);
    EXPECT_EQ(refuelled, 1);
    EXPECT_NEAR(board->FillFuelCL, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("fuel", 0), 1.0f);
    frames(2);
    EXPECT_FALSE(offer->activeSelf());  // a full tank needs no offer
}

// The pause dialog's interstitial covers the game the way a phone's advert does: while it is up
// the back key cannot resume the game underneath it; once its close button is offered the back
// key closes the advert (and only that), and the next one resumes.
TEST_F(AdCallSites, APauseInterstitialKeepsTheKeysUntilItIsClosed) {
    GameScenes::Register(GameSceneSettings{});
    rt->LoadSceneNow(GameplayScene::SceneName);
    seconds(3);
    kit->pauseGameWhileShowing = true;  // as in a window (a headless viewer never pauses the game)
    ads = rt->FindObjectOfType<AdmobAdsManager>(true);
    ASSERT_TRUE(ads);
    ads->LoadInterstitialAd();
    seconds(1.5f);
    ASSERT_TRUE(ads->IsInterstitialAdReady());
    ASSERT_TRUE(Config::myMissionManager);
    Config::myMissionManager->onClickLoadingRefuelEnd();  // DRIVE
    seconds(1);
    auto escape = [&] {
        Input::InjectKey(KeyCode::Escape, true);
        frames(1);
        Input::InjectKey(KeyCode::Escape, false);
        frames(1);
    };
    const int before = Config::Step;
    ASSERT_NE(before, Config::stepPause);
    escape();
    ASSERT_EQ(Config::Step, Config::stepPause);
    ASSERT_TRUE(kit->fullScreenShowing());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    escape();  // the close button is not offered yet: nothing happens, below or above
    EXPECT_TRUE(kit->fullScreenShowing());
    EXPECT_EQ(Config::Step, Config::stepPause);
    Input::InjectAxis("Vertical", 1);  // nor does the throttle reach the car under the advert
    frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    Input::ClearInjectedAxis("Vertical");

    seconds(kit->closeAfterSeconds + 0.5f);
    escape();  // closes the advert; the pause dialog stays
    EXPECT_FALSE(kit->fullScreenShowing());
    EXPECT_EQ(Config::Step, Config::stepPause);
    escape();  // and now resumes
    EXPECT_EQ(Config::Step, before);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdCallSites, RewardedRefuelWithAFailedInternetCheckShowsTheNoInternetPanel) {
    makeAds();
    GameObject* go = GameObject::Create("Offer");
    AdInterstitial* refuel = go->AddComponent<AdInterstitial>();
    GameObject* popup = GameObject::Create("NoInternet");
    popup->SetActive(false);
    refuel->noInternetPopUp = popup;
    PlayerPrefs::SetString("internetcheckurl", "http://127.0.0.1:9/");  // nothing listens there
    refuel->ShowRewardedAdForFuel();
    for (int i = 0; i < 45 * 10 && !popup->activeSelf(); ++i) frames(1);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(kit->fullScreenShowing());
}

}  // namespace

namespace {

// The ad objects are made once, by the first scene, and the same ones serve every scene after.
TEST_F(AdCallSites, AdObjectsAreMadeOnceAndKeptFromTheSplashOn) {
    GameScenes::Register(GameSceneSettings{});
    rt->LoadSceneNow("Splash");
    frames(2);
    Ref<AdmobAdsManager> first = rt->FindObjectOfType<AdmobAdsManager>(true);
    ASSERT_TRUE(first);
    for (int i = 0; i < 45 * 12 && rt->activeScene()->name != "CarMenu"; ++i) frames(1);
    ASSERT_EQ(rt->activeScene()->name, "CarMenu");
    seconds(2);
    EXPECT_TRUE(first);
    EXPECT_EQ(rt->FindObjectsOfType<AdmobAdsManager>(true).size(), 1u);
    EXPECT_TRUE(first->enabled());  // AdsCallInvoke started it
    EXPECT_TRUE(AdmobAdsManager::isAdmobInitialized);
}

}  // namespace
