// The main menu as a player meets it: records and options from the preferences, the
// loading screen's go button and its timing, the game opening by itself, the back key
// in every state, the rate offer, the options written back, the menu interstitial's
// pace, and the whole way from the splash to the open world.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "MenuTestSupport.h"
#include "ads/AdmobController.h"
#include "core/OneMission.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/ads/NativeAdBridge.h"
#include "support/TextFit.h"

using namespace sp;
using namespace sp::test;

namespace {

const std::string kMain = "MenuCanvas/uiMenu/";
const std::string kLoading = "MenuCanvas/uiLoading/";
const std::string kOptions = "MenuCanvas/uiOption/Card/";

// A bridge with a plug-in behind it: records every call, answers as told.
class FakeBridge : public NativeAdBridge {
public:
    FakeBridge() : NativeAdBridge("test.FakeAds") {}
    bool loaded = true;
    bool mini = false;
    std::vector<std::string> calls;
    bool available() const override { return true; }
    void Call(const std::string& method, const std::vector<std::string>&) override { calls.push_back(method); }
    bool CallBool(const std::string& method) override {
        calls.push_back(method);
        return method == "isInterstitialLoaded" ? loaded : method == "isAdMini" ? mini : false;
    }
    int count(const std::string& m) const { return int(std::count(calls.begin(), calls.end(), m)); }
};

struct MenuFlow : MenuFixture {
    bool active(const std::string& path) { return Find(path) != nullptr; }

    // Presses play for real; returns the game time at the start of the frame whose
    // pointer release pressed it (the loading clock starts in that frame).
    double PressPlay() {
        GameObject* bt = Find(kMain + "BtPlay");
        EXPECT_NE(bt, nullptr);
        if (!bt) return 0;
        Vector2 gui = bt->GetComponent<RectTransform>()->screenRect().center();
        Vector2 in{gui.x, float(Screen::height()) - gui.y};
        Input::InjectMouseMove(in);
        Input::InjectMouseButton(0, true, in);
        Frames(1);
        Input::InjectMouseButton(0, false, in);
        double t0 = Now();
        Frames(1);
        return t0;
    }
};

TEST_F(MenuFlow, ShowsThePlayersRecordsAndOptions) {
    Launch();
    PlayerPrefs::SetFloat("distancekm", 12.34f);
    PlayerPrefs::SetFloat("maxspeed", 50.2f);
    PlayerPrefs::SetInt("findstars", 3);
    PlayerPrefs::SetInt("coins", 12345);
    PlayerPrefs::SetInt("lefthand", 0);
    PlayerPrefs::SetInt("muteall", 1);
    PlayerPrefs::SetInt("mutemusic", 1);
    PlayerPrefs::SetInt("quality", 1);
    PlayerPrefs::SetInt("pad", 2);
    Menu46* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->StepDraw, "Menu");
    EXPECT_EQ(m->KMtext->text, "Total Distance : 12.3 km");
    EXPECT_EQ(m->Speedtext->text, "Max Speed : 201 km/h");
    EXPECT_EQ(m->Startext->text, "Bonus <color=orange>$</color> found : 3 / 10");
    EXPECT_EQ(m->StarNbLabel->text, "12 345");
    EXPECT_FALSE(m->optLefthand->isOn());
    EXPECT_TRUE(m->optSound->isOn());
    EXPECT_TRUE(m->optMusic->isOn());
    EXPECT_FLOAT_EQ(m->optQuality->value(), 1.0f);
    EXPECT_EQ(m->textQuality->text, "Quality : High");
    EXPECT_EQ(m->textControl->text, "Control : Wheel");
    // The colour tag is drawn as colour, and the records are on screen.
    const UICommand* bonus = UIModule::Current()->FindCommand("Bonus $ found : 3 / 10");
    ASSERT_NE(bonus, nullptr);
    EXPECT_GT(bonus->rect.width, 0);
    // Muted: the menu music does not start.
    EXPECT_FALSE(m->music->isPlaying());
}

TEST_F(MenuFlow, GoButtonComesAfterThreePointEightSecondsAndPastEightyPercent) {
    for (int frames : {10, 200}) {
        SCOPED_TRACE("load of " + std::to_string(frames) + " frames");
        asyncFrames = frames;
        Launch();
        Menu46* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        double t0 = PressPlay();
        ASSERT_EQ(m->StepLoading, 1);
        ASSERT_EQ(m->StepDraw, "Loading");
        ASSERT_TRUE(Menu46::loadingLevel);
        EXPECT_TRUE(active(kLoading + "BtLoading"));
        EXPECT_TRUE(active(kLoading + "BtHome"));
        // Each frame's Update reads the progress the load reached by the end of the
        // frame before.
        double shownAt = -1, elapsedBefore = 0;
        float seenThen = 0, seenBefore = 0;
        float seen = Menu46::loadingLevel->progress();
        for (int i = 0; i < 45 * 8 && shownAt < 0; ++i) {
            float seenNow = seen;
            Frames(1);
            seen = Menu46::loadingLevel->progress();
            if (active(kLoading + "BtGo")) {
                shownAt = Now() - t0;
                seenThen = seenNow;
            } else {
                elapsedBefore = Now() - t0;
                seenBefore = seenNow;
            }
        }
        ASSERT_GT(shownAt, 0) << "the go button never came";
        EXPECT_GT(shownAt, 3.8 - 1e-3);
        EXPECT_GT(seenThen, 0.8f);
        // It came as soon as both held: in the frame before, one of them did not.
        EXPECT_TRUE(elapsedBefore <= 3.8 + 1e-3 || seenBefore <= 0.8f) << elapsedBefore << " " << seenBefore;
        EXPECT_FALSE(active(kLoading + "BtLoading"));
        EXPECT_EQ(m->StepLoading, 2);
        EXPECT_EQ(Scene(), "CarMenu");

        Click(kLoading + "BtGo");
        EXPECT_FALSE(Menu46::loadingLevel);
        ASSERT_TRUE(RunUntil([&] { return Scene() == "Gameplay"; }, 1));
        EXPECT_NE(Find("GameplayStandIn"), nullptr);
    }
}

TEST_F(MenuFlow, GameOpensByItselfWhenTheLoadingBarEnds) {
    Launch();
    Menu46* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    double t0 = PressPlay();
    float lastBar = 0;
    double openedAt = -1;
    for (int i = 0; i < 45 * 10 && openedAt < 0; ++i) {
        if (Scene() == "CarMenu") lastBar = m->Slider->value();
        Frames(1);
        if (Scene() == "Gameplay") openedAt = Now() - t0;
    }
    ASSERT_GT(openedAt, 0);
    // 3 s of wait, then 4 s of bar.
    EXPECT_GT(openedAt, 7.0 - 1e-3);
    EXPECT_LT(openedAt, 7.0 + 4 * kFrame);
    EXPECT_NEAR(lastBar, 0.9f, 0.02f);
    EXPECT_FALSE(Menu46::loadingLevel);
}

TEST_F(MenuFlow, BackKeyInEveryPanel) {
    Menu46* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    struct Case {
        const char* from;
        const char* to;
        const char* shown;  // an object that must be visible afterwards
    };
    const Case cases[] = {
        {"Menu", "Quit", "MenuCanvas/uiPub/uiPubQuit"}, {"Option", "Menu", "MenuCanvas/uiMenu"},
        {"About", "Menu", "MenuCanvas/uiMenu"},         {"StoryMode", "Menu", "MenuCanvas/uiMenu"},
        {"Quit", "Menu", "MenuCanvas/uiMenu"},          {"Pub", "Menu", "MenuCanvas/uiMenu"},
        {"None", "Menu", "MenuCanvas/uiMenu"},          {"Ads", "Quit", "MenuCanvas/uiPub/uiPubQuit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        m->SelectUi(c.from);
        Frames(1);
        BackKey();
        EXPECT_EQ(m->StepDraw, c.to);
        EXPECT_TRUE(active(c.shown));
        m->CancelInvoke();
    }
    // Quit shows only the quit dialog of the shared panel.
    m->SelectUi("Quit");
    Frames(1);
    EXPECT_FALSE(active("MenuCanvas/uiPub/uiPubIas"));
    EXPECT_FALSE(active("MenuCanvas/uiMenu"));
}

TEST_F(MenuFlow, BackWhileLoadingAbortsToAFreshMenu) {
    // By the back key, and by the loading screen's own back button.
    for (bool key : {true, false}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        Launch();
        Menu46* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        PressPlay();
        Frames(40);
        ASSERT_EQ(m->StepLoading, 1);
        Ref<Menu46> old = m;
        // The held game scene is dropped, never built on the way back.
        std::vector<std::string> loaded;
        const int listener = SceneManager::AddSceneLoaded([&](sp::Scene& s) { loaded.push_back(s.name); });
        if (key) BackKey();
        else Click(kLoading + "BtHome");
        ASSERT_TRUE(RunUntil([&] { return !old && Scene() == "CarMenu" && FindObjectOfType<Menu46>() != nullptr; }, 3));
        SceneManager::RemoveSceneLoaded(listener);
        EXPECT_EQ(loaded, std::vector<std::string>{"CarMenu"});
        Frames(30);
        Menu46* fresh = FindObjectOfType<Menu46>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->StepLoading, 0);
        EXPECT_EQ(fresh->StepDraw, "Menu");
        EXPECT_FALSE(Menu46::loadingLevel);
        // Nothing left over opens the game later.
        Frames(45 * 9);
        EXPECT_EQ(Scene(), "CarMenu");
        // And playing again works.
        PressPlay();
        ASSERT_TRUE(RunUntil([&] { return Scene() == "Gameplay"; }, 8));
    }
}

// Go lets the load go and forgets it; a back key in the next frame must not reach for
// the forgotten handle, and the game still opens.
TEST_F(MenuFlow, AbortAfterGoLeavesTheReleasedLoadAlone) {
    Menu46* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    PressPlay();
    ASSERT_TRUE(RunUntil([&] { return active(kLoading + "BtGo"); }, 6));
    Find(kLoading + "BtGo")->GetComponent<Button>()->Press();
    EXPECT_FALSE(Menu46::loadingLevel);
    EXPECT_TRUE(active(kLoading + "BtPleasewait"));
    EXPECT_FALSE(active(kLoading + "BtHome"));
    LogCapture log;
    m->onClickPlayAbort();  // as a back key in the same frame would
    EXPECT_TRUE(log.contains("nothing to abort"));
    BackKey();
    ASSERT_TRUE(RunUntil([&] { return Scene() == "Gameplay"; }, 1));
    Frames(45 * 8);
    EXPECT_EQ(Scene(), "Gameplay");
}

TEST_F(MenuFlow, OptionsAreStoredAndSaved) {
    persistent = true;
    Launch();
    Menu46* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->music->isPlaying());
    Click(kMain + "BtOption");
    ASSERT_EQ(m->StepDraw, "Option");

    Click(kOptions + "optSound");
    EXPECT_TRUE(Config::muteAll);
    EXPECT_TRUE(AudioListener::pause());
    Click(kOptions + "optLefthand");  // on by default
    EXPECT_FALSE(Config::leftHand);
    Click(kOptions + "optMusic");
    EXPECT_TRUE(Config::muteMusic);
    EXPECT_FALSE(m->music->isPlaying());
    Click(kOptions + "PadGyro");
    EXPECT_EQ(Config::PadMode, 0);
    EXPECT_EQ(m->textControl->text, "Control : Gyro");
    Click(kOptions + "PadWheel");
    EXPECT_EQ(Config::PadMode, 2);
    EXPECT_EQ(m->textControl->text, "Control : Wheel");

    struct Q {
        float v;
        int quality;
        const char* text;
    };
    for (Q q : {Q{0.1f, -1, "Quality : Low"}, Q{0.34f, 0, "Quality : Normal"}, Q{0.66f, 0, "Quality : Normal"},
                Q{0.9f, 1, "Quality : High"}, Q{0.0f, -1, "Quality : Low"}}) {
        SCOPED_TRACE(q.v);
        m->optQuality->SetValue(q.v);
        EXPECT_EQ(Config::Quality, q.quality);
        EXPECT_EQ(m->textQuality->text, q.text);
    }

    // Written to the file, not only to memory.
    Prefs disk(dir + "/prefs.json");
    disk.Load();
    EXPECT_EQ(disk.GetInt("muteall", -1), 1);
    EXPECT_EQ(disk.GetInt("lefthand", -1), 0);
    EXPECT_EQ(disk.GetInt("mutemusic", -1), 1);
    EXPECT_EQ(disk.GetInt("pad", -1), 2);
    EXPECT_EQ(disk.GetInt("quality", -5), -1);

    // Unmuting the music starts it again; muting everything again un-pauses on the way back.
    Click(kOptions + "optMusic");
    EXPECT_TRUE(m->music->isPlaying());
    Click(kOptions + "optSound");
    EXPECT_FALSE(AudioListener::pause());
    Click(kOptions + "BtBack");
    EXPECT_EQ(m->StepDraw, "Menu");
}

TEST_F(MenuFlow, RateIsOfferedFromSevenStarsUntilThePlayerRated) {
    struct Case {
        std::map<int, int> stars;  // catalogue position -> stored stars
        int alreadyRate;
        bool offer;
    };
    const Case cases[] = {
        {{{0, 3}, {1, 3}, {2, 1}}, 0, true},
        {{{0, 3}, {1, 3}}, 0, false},
        {{{0, 3}, {1, 3}, {2, 1}}, 1, false},
        {{{0, 3}, {1, -1}, {2, 3}, {3, 1}}, 0, true},  // a damaged entry counts as none
        {{{0, 3}, {1, 40}}, 0, false},                 // and a huge one as three at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case with " << c.stars.size() << " missions, rated " << c.alreadyRate);
        Launch();
        rt->LoadSceneNow(MenuScenes::kMenu);  // the catalogue is built at start-up
        Frames(2);
        for (auto [pos, n] : c.stars)
            PlayerPrefs::SetInt("mission_" + std::to_string(Config::AllMissions.at(size_t(pos))->Id), n);
        PlayerPrefs::SetInt("already_rate", c.alreadyRate);
        Application::SetStoreLinksOpen(true);  // a platform with a store app
        Menu46* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->showRate, c.offer);
        BackKey();
        EXPECT_EQ(active("MenuCanvas/uiPub/uiPubQuit/uiPubQuitYNR"), c.offer);
        EXPECT_EQ(active("MenuCanvas/uiPub/uiPubQuit/uiPubQuitYN"), !c.offer);
        if (c.offer) {
            Click("MenuCanvas/uiPub/uiPubQuit/uiPubQuitYNR/BtRate");
            EXPECT_EQ(PlayerPrefs::GetInt("already_rate", 0), 1);
            ASSERT_FALSE(Application::openedUrls().empty());
            EXPECT_EQ(Application::openedUrls().back(), "market://details?id=" + Config::BundleID);
            // The next menu no longer asks.
            m = OpenMenu();
            EXPECT_FALSE(m->showRate);
        }
    }
}

TEST_F(MenuFlow, QuitYesQuitsAndLinksGoThroughTheUrlService) {
    Launch();
    Application::SetStoreLinksOpen(true);  // a platform with a store app
    Menu46* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    Click(kMain + "BtStoryMode");
    Click("MenuCanvas/uiStoryMode/Card/BtStore");
    Click("MenuCanvas/uiStoryMode/Card/BtBack");
    Click(kMain + "BtAbout");
    EXPECT_EQ(m->StepDraw, "About");
    Click("MenuCanvas/uiAbout/BtUpdate");
    Click("MenuCanvas/uiAbout/BtBack");
    EXPECT_EQ(m->StepDraw, "Menu");
    const auto& urls = Application::openedUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], m->storyUrl);
    EXPECT_EQ(urls[1], "market://details?id=" + Config::BundleID);
    // The races: the button opens the race menu.
    {
        Button* bt = Find(kMain + "BtRaceModes")->GetComponent<Button>();
        EXPECT_TRUE(bt->IsInteractable());
        EXPECT_EQ(bt->GetComponentInChildren<Text>()->text, "Races");
    }
    Click(kMain + "BtQuit");
    EXPECT_EQ(m->StepDraw, "Quit");
    EXPECT_FALSE(Application::quitRequested());
    Click("MenuCanvas/uiPub/uiPubQuit/uiPubQuitYN/BtYes");
    EXPECT_TRUE(Application::quitRequested());
}

struct MenuAds : MenuFlow {
    Menu46* m = nullptr;
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    void SetUp() override {
        MenuFlow::SetUp();
        m = OpenMenu();
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->admob);  // the scene's "Admob" object
        m->admob->jo = bridge;
    }
};

TEST_F(MenuAds, MenuInterstitialComesEveryPubHzVisits) {
    struct Case {
        int hz;
        std::vector<int> adVisits;  // of visits 1..6
    };
    const Case cases[] = {{2, {2, 4, 6}}, {3, {2, 5}}, {4, {2, 6}}, {1, {}}, {0, {}}, {-3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("PubHz " + std::to_string(c.hz));
        Config::PubHz = c.hz;
        Config::nbMissionMenu = 0;
        bridge->calls.clear();
        std::vector<int> shown;
        for (int visit = 1; visit <= 6; ++visit) {
            m->SelectUi("Menu");
            m->LoadAndDisplayInt(false);
            if (m->StepDraw == "Ads") shown.push_back(visit);
            m->CancelInvoke();
        }
        EXPECT_EQ(shown, c.adVisits);
        EXPECT_EQ(bridge->count("showInterstitial"), int(c.adVisits.size()));
        EXPECT_EQ(Config::nbMissionMenu, 6);
    }
    // An ad that is due but not loaded: one is asked for, and the visit is not counted.
    Config::PubHz = 2;
    Config::nbMissionMenu = 1;
    bridge->loaded = false;
    bridge->calls.clear();
    m->SelectUi("Menu");
    m->LoadAndDisplayInt(false);
    EXPECT_EQ(m->StepDraw, "Menu");
    EXPECT_EQ(bridge->count("loadInterstitial"), 1);
    EXPECT_EQ(Config::nbMissionMenu, 1);
}

TEST_F(MenuAds, AdWaitPanelGoesAfterOneAndAHalfSecondsOrOnFocusChange) {
    m->SelectUi("Ads");
    double t0 = Now();
    ASSERT_TRUE(RunUntil([&] { return m->StepDraw == "Menu"; }, 3));
    EXPECT_NEAR(Now() - t0, 1.5, 2 * kFrame);

    m->SelectUi("Ads");
    Frames(5);
    rt->BroadcastApplicationFocus(false);
    EXPECT_EQ(m->StepDraw, "Menu");
    m->SelectUi("Option");
    Frames(90);  // the cancelled return does not come back
    EXPECT_EQ(m->StepDraw, "Option");
}

TEST_F(MenuAds, BannerWhileLoadingUnlessASmallOneIsUpAndPauseResume) {
    PressPlay();
    Frames(1);
    EXPECT_EQ(bridge->count("showAd"), 1);
    rt->BroadcastApplicationPause(true);
    rt->BroadcastApplicationPause(false);
    EXPECT_EQ(bridge->count("pauseAd"), 1);
    EXPECT_EQ(bridge->count("resumeAd"), 1);
    ASSERT_TRUE(RunUntil([&] { return active(kLoading + "BtGo"); }, 6));
    Click(kLoading + "BtGo");
    EXPECT_EQ(bridge->count("hideAd"), 1);
    EXPECT_EQ(bridge->count("reloadAd"), 1);

    // With a small banner already up, the loading screen shows none.
    Launch();
    m = OpenMenu();
    auto small = std::make_shared<FakeBridge>();
    small->mini = true;
    m->admob->jo = small;
    PressPlay();
    Frames(2);
    EXPECT_EQ(small->count("isAdMini"), 1);
    EXPECT_EQ(small->count("showAd"), 0);
}

// From launch to the open world, at a full-HD window size.
TEST_F(MenuFlow, SplashThenMenuThenGoIntoTheOpenWorld) {
    width = 1920;
    height = 1080;
    Launch();
    rt->LoadSceneNow(MenuScenes::kStart);
    EXPECT_EQ(Scene(), "Splash");
    double t0 = Now();
    ASSERT_TRUE(RunUntil([&] { return Scene() == "CarMenu"; }, 8));
    EXPECT_GT(Now() - t0, 4.0);
    Frames(30);
    ASSERT_NE(FindObjectOfType<Menu46>(), nullptr);
    PressPlay();
    ASSERT_TRUE(RunUntil([&] { return active(kLoading + "BtGo"); }, 6));
    Click(kLoading + "BtGo");
    ASSERT_TRUE(RunUntil([&] { return Scene() == "Gameplay"; }, 1));
}

TEST_F(MenuFlow, CreditsFollowTheDesignGridAtEverySize) {
    struct Size {
        int w, h, title, text;
    };
    for (Size s : {Size{800, 480, 30, 20}, Size{1920, 1080, 72, 48}, Size{1280, 720, 48, 32}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        width = s.w;
        height = s.h;
        Launch();
        Menu46* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(UIModule::Current()->FindCommand("Thank you for playing"), nullptr);
        Click(kMain + "BtAbout");
        Frames(1);
        float a = 0.9f * float(s.title);
        struct Line {
            const char* text;
            int k;
            int size;
        };
        for (Line l :
             {Line{"Skid Patrol", -7, s.title}, Line{"Music", -3, s.text}, Line{"Thank you for playing", 5, s.title}}) {
            SCOPED_TRACE(l.text);
            const UICommand* c = UIModule::Current()->FindCommand(l.text);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->fontSize, l.size);
            EXPECT_NEAR(c->rect.y, float(s.h) / 2 + float(l.k) * a, 0.5f);
            EXPECT_NEAR(c->rect.x, 0, 0.5f);
            EXPECT_NEAR(c->rect.width, float(s.w), 0.5f);
        }
    }
}

// Every panel at phone, 4:3 and full-HD sizes: texts fit their boxes and stay on screen,
// and the main panel's blocks do not run into each other.
TEST_F(MenuFlow, EveryPanelFitsTheScreen) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{800, 480}, Size{1024, 768}, Size{1920, 1080}, Size{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        width = s.w;
        height = s.h;
        Launch();
        PlayerPrefs::SetFloat("distancekm", 99999.9f);
        PlayerPrefs::SetFloat("maxspeed", 99.9f);
        PlayerPrefs::SetInt("findstars", 10);
        PlayerPrefs::SetInt("coins", 1999999999);
        Menu46* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        m->showRate = true;
        for (const char* panel : {"Menu", "Option", "About", "StoryMode", "Pub", "Quit", "Loading", "Ads"}) {
            SCOPED_TRACE(panel);
            m->SelectUi(panel);
            if (std::string(panel) == "Loading") {
                m->BtGo->SetActive(true);
                m->BtPleasewait->SetActive(true);
            }
            Frames(1);
            sp::test::ExpectTextsFit(s.w, s.h);
            m->CancelInvoke();
        }
        m->SelectUi("Menu");
        Frames(1);
        std::vector<RectTransform*> blocks;
        for (const char* b : {"Title", "Tagline", "BtPlay", "BtOption", "BtAbout", "BtGarage", "BtRaceModes",
                              "BtStoryMode", "BtQuit", "Coins", "Records", "Version"})
            if (GameObject* go = Find(kMain + b)) blocks.push_back(go->GetComponent<RectTransform>());
        ASSERT_EQ(blocks.size(), 12u);
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j)
                EXPECT_FALSE(blocks[i]->screenRect().Overlaps(blocks[j]->screenRect()))
                    << blocks[i]->gameObject()->name << " runs into " << blocks[j]->gameObject()->name;
    }
}

}  // namespace

// The splash can be skipped: a key, a click or a tap opens the menu as soon as it has
// loaded, well before the progress bar's four seconds.
TEST_F(MenuFlow, TheSplashIsSkippedByAKeyAClickOrATap) {
    struct Way {
        const char* name;
        std::function<void(bool)> press;
    };
    const Way ways[] = {
        {"a key", [](bool down) { Input::InjectKey(KeyCode::Space, down); }},
        {"a click",
         [](bool down) {
             Input::InjectMouseButton(0, down, {400, 240});
         }},
        {"a tap",
         [](bool down) {
             Input::InjectTouch(3, down ? TouchPhase::Began : TouchPhase::Ended, {400, 240});
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        Launch();
        rt->LoadSceneNow(MenuScenes::kStart);
        ASSERT_EQ(Scene(), "Splash");
        double t0 = Now();
        Frames(3);  // pressed while the menu still loads: it opens once loaded
        w.press(true);
        Frames(1);
        w.press(false);
        ASSERT_TRUE(RunUntil([&] { return Scene() == "CarMenu"; }, 3));
        EXPECT_LT(Now() - t0, 1.5);
    }
    // Untouched, it keeps its progress bar.
    Launch();
    rt->LoadSceneNow(MenuScenes::kStart);
    Frames(45);
    EXPECT_EQ(Scene(), "Splash");
}

// On this desktop a store link has nothing to open it: the buttons that would only open
// one are not offered, while a web link (the social page) opens in the browser.
TEST_F(MenuFlow, StoreButtonsAreHiddenWhereNoStoreOpensThem) {
    Menu46* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    for (const char* name : {"market://details?id=x", "https://example.org/page", "http://example.org"})
        EXPECT_EQ(Application::CanOpenURL(name), std::string(name).rfind("market", 0) != 0) << name;
    EXPECT_FALSE(Application::CanOpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::CanOpenURL("https://example.org/a b"));
    for (const char* p : {"uiAbout/BtUpdate", "uiStoryMode/Card/BtStore"}) {
        Transform* t = Find("MenuCanvas")->transform()->Find(p);  // in panels not shown yet
        ASSERT_NE(t, nullptr) << p;
        EXPECT_FALSE(t->gameObject()->activeSelf()) << p;
    }
    m->showRate = true;  // a player who would be asked to rate
    BackKey();
    EXPECT_FALSE(active("MenuCanvas/uiPub/uiPubQuit/uiPubQuitYNR"));
    EXPECT_TRUE(active("MenuCanvas/uiPub/uiPubQuit/uiPubQuitYN"));
}
