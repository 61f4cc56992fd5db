// The start scene's splash, the timed helpers (wait in real time, internet check,
// slider animation), the log helper and the older ad controller on its native bridge.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "ads/AdmobController.h"
#include "ads/Logging.h"
#include "ads/SplashPanel.h"
#include "ads/WaitExtension.h"
#include "core/Config.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "platform/ads/NativeAdBridge.h"
#include "support/TestHttpServer.h"
#include "support/game/GameTest.h"

using namespace sp;
using sp::test::TestHttpServer;

namespace {

// At 45 ticks a second, the frame counts below read as game time: 45 * 6 is six seconds.
constexpr float kSplashFrame = 1.0f / 45.0f;

// A component that only runs sequences.
class Host : public Component {};

// Fixture of the whole file. Its runtime is already started when a test body begins, so a test
// that changes asyncFrames has to call relaunch() before the new value counts.
struct Services : test::GameTest {
    int asyncFrames = 10;  // how long a scene takes to load in the background

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 5;
        o.asyncLoadFrames = asyncFrames;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        // Cleared for the internet check, whose requests must go straight to the loopback server
        // and not through a proxy of the machine.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(v);
        GameTest::SetUp();
        start();
    }
    // Gives an empty name while no scene is active, so it can be asked at any moment between
    // ticks.
    std::string scene() const { return rt->activeScene() ? rt->activeScene()->name : ""; }
    // Ticks in game time but gives up after a limit in real time, since the internet check waits
    // for a real connection. Returns false when the limit has passed.
    template <class F>
    bool tickRealUntil(F done, double seconds = 8) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            rt->Tick(kSplashFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

// A splash scene at build index 0 with a progress bar, and a marker scene at 1.
void registerSplashScenes(Ref<sp::Slider>* bar) {
    Runtime& rt = Runtime::Current();
    // The builder runs when the scene is loaded, not here. It keeps the pointer and writes the new
    // slider through it, so the caller's Ref must still exist when "Start" is loaded.
    rt.RegisterScene("Start", 0, [bar] {
        Canvas* c = Canvas::Create("C");
        auto* s = RectTransform::CreateWith<sp::Slider>("Bar", c);
        *bar = s;
        GameObject::Create("Splash")->AddComponent<SplashPanel>()->Slider = s;
    });
    rt.RegisterScene("Next", 1, [] { GameObject::Create("NextMarker"); });
}

TEST_F(Services, SplashOpensTheNextSceneAfterTheBarHasRunFourSeconds) {
    // A load of 10 frames takes about 0.22 s and one of 100 frames about 2.2 s. With both, the
    // next scene must open four seconds after the load is ready, which shows that the wait is
    // counted from that moment and not from the start of the splash.
    for (int frames : {10, 100}) {
        SCOPED_TRACE("load of " + std::to_string(frames) + " frames");
        asyncFrames = frames;
        // Builds a new runtime with the changed load time, which is why the scenes are registered
        // again in each pass.
        relaunch();
        Ref<sp::Slider> bar;
        registerSplashScenes(&bar);
        LogCapture log;
        rt->LoadSceneNow("Start");
        rt->Tick(kSplashFrame);  // Start runs
        EXPECT_TRUE(log.contains("Pro :0")) << log.all();
        auto* splash = FindObjectOfType<SplashPanel>();
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(splash->load());
        // The splash holds the loaded scene back, so that it opens when the bar has run and not as
        // soon as loading ends.
        EXPECT_FALSE(splash->load()->allowSceneActivation);
        double readyAt = -1, openedAt = -1;
        float lastBar = 0;
        // Gives up after twelve seconds of game time; the slower case needs a little over six.
        for (int i = 0; i < 45 * 12 && openedAt < 0; ++i) {
            // Read before the tick, because the bar goes away with its scene in the tick that
            // opens the next one. lastBar therefore keeps the last value the player could see.
            if (scene() == "Start") lastBar = bar->value();
            rt->Tick(kSplashFrame);
            // 0.9 is the progress at which the test takes the held load as ready. The small margin
            // allows for float rounding.
            if (readyAt < 0 && scene() == "Start" && splash->load()->progress() >= 0.9f - 1e-4f) readyAt = Time::time();
            if (scene() == "Next") openedAt = Time::time();
        }
        ASSERT_GT(readyAt, 0);
        ASSERT_GT(openedAt, 0);
        // Three frames are about 0.07 s, the room left for steps that only happen on whole ticks.
        EXPECT_NEAR(openedAt - readyAt, 4.0, 3 * kSplashFrame);
        EXPECT_NEAR(lastBar, 0.9f, 0.01f);
        EXPECT_NE(GameObject::Find("NextMarker"), nullptr);
    }
}

TEST_F(Services, SplashWithoutASceneToLoadSaysSoAndStays) {
    rt->RegisterScene("Start", 0, [] { GameObject::Create("Splash")->AddComponent<SplashPanel>(); });
    LogCapture log;
    rt->LoadSceneNow("Start");
    // Six seconds, well past the four the splash would need with a scene to open.
    rt->RunFrames(45 * 6, kSplashFrame);
    EXPECT_EQ(scene(), "Start");
    EXPECT_TRUE(log.contains("no scene")) << log.all();
}

TEST_F(Services, WaitRunsAfterRealSecondsEvenWhenTheGameIsFrozen) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Host>();
    int ran = 0;
    double at = 0;
    // Stops game time, so only a wait that counts real seconds can end. The check that
    // Time::time() is still 0 confirms that it stood still throughout.
    Time::SetTimeScale(0);
    WaitExtension::Wait(owner, 1.0f, [&] {
        ++ran;
        at = Time::realtimeSinceStartup();
    });
    WaitExtension::Wait(owner, 0.5f, nullptr);  // no action: nothing happens
    rt->RunFrames(40, kSplashFrame);            // 0.89 s
    EXPECT_EQ(ran, 0);
    // Now 50 frames have run, about 1.11 s, so the one-second wait has just ended.
    rt->RunFrames(10, kSplashFrame);
    EXPECT_EQ(ran, 1);
    EXPECT_NEAR(at, 1.0, 2 * kSplashFrame);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);

    // The wait belongs to its component.
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    WaitExtension::Wait(other, 0.2f, [&] { ++ran; });
    // Destroyed before its 0.2 s are over. The 30 frames below last 0.67 s, so an action that
    // outlived its component would raise the count to 2.
    Destroy(other->gameObject());
    rt->RunFrames(30, kSplashFrame);
    EXPECT_EQ(ran, 1);
    LogCapture log;
    // Without a component there is nothing to run the wait: the call returns an empty result and
    // logs the reason.
    EXPECT_FALSE(WaitExtension::Wait(nullptr, 0.1f, [&] { ++ran; }));
    EXPECT_TRUE(log.contains("no component"));
}

TEST_F(Services, SliderAnimationReachesItsTargetThenCallsBack) {
    Canvas* c = Canvas::Create("C");
    auto* s = RectTransform::CreateWith<sp::Slider>("Bar", c);
    s->SetValue(0.2f);
    bool done = false;
    // The slider is passed twice, first as the component that runs the animation and then as the
    // slider to move.
    WaitExtension::AnimateSlider(s, s, 0.9f, 2.0f, [&] { done = true; });
    rt->RunFrames(45, kSplashFrame);  // halfway
    // Half of the two seconds gives 0.2 + 0.5 * (0.9 - 0.2) = 0.55.
    EXPECT_NEAR(s->value(), 0.55f, 0.02f);
    EXPECT_FALSE(done);
    // 91 frames in all, about 2.02 s and so just past the end. The last value must be exactly the
    // target and not merely close to it.
    rt->RunFrames(46, kSplashFrame);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(s->value(), 0.9f);
}

TEST_F(Services, InternetCheckSaysLanOnlyWhenThePageAnswers) {
    TestHttpServer server;
    using R = TestHttpServer::Reply;
    using Q = TestHttpServer::Request;
    server.On("/ok", [](const Q&, R& w) { w.Send(200, "<html>hello</html>"); });
    server.On("/missing", [](const Q&, R& w) { w.Send(404, "no"); });
    ASSERT_TRUE(server.Start());
    // A loopback port where nothing listens, so the connection itself fails. That is a different
    // failure from a server that answers 404.
    const std::string closed = "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/";
    struct Case {
        std::string page;
        ReachabilityStatus expected;
    };
    const std::vector<Case> cases = {
        {server.Url("/ok"), ReachabilityStatus::LAN},
        {server.Url("/missing"), ReachabilityStatus::NET},
        {closed, ReachabilityStatus::NET},
        {"file:///etc/hostname", ReachabilityStatus::NET},
        {"", ReachabilityStatus::NET},  // not configured: no request at all
    };
    auto* owner = GameObject::Create("Owner")->AddComponent<Host>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        PlayerPrefs::SetString(WaitExtension::kCheckPageKey, c.page);
        // Stays empty until the callback runs, which keeps "no answer yet" apart from either
        // status.
        std::optional<ReachabilityStatus> got;
        WaitExtension::CheckInternet(owner, [&](ReachabilityStatus s) { got = s; });
        EXPECT_FALSE(got);  // always later, never inside the call
        ASSERT_TRUE(tickRealUntil([&] { return got.has_value(); }));
        EXPECT_EQ(*got, c.expected) << ToString(*got);
    }
    // One hit each: a check makes a single request and does not repeat a failed one.
    EXPECT_EQ(server.hits("/ok"), 1);
    EXPECT_EQ(server.hits("/missing"), 1);
    server.Stop();
}

TEST_F(Services, LoggingWritesTheMessage) {
    LogCapture log;
    Logging::Log("splash shown after 4.0 s");
    EXPECT_EQ(log.count("splash shown after 4.0 s"), 1);
}

// Stands in for the native plug-in and notes each call as its name followed by the arguments,
// separated by blanks. It reports itself available and answers true to every question, so the
// tests can compare whole call lists without a device.
class RecordingBridge : public NativeAdBridge {
public:
    RecordingBridge() : NativeAdBridge("test.Recorder") {}
    std::vector<std::string> calls;
    bool available() const override { return true; }
    void Call(const std::string& m, const std::vector<std::string>& args) override {
        std::string s = m;
        for (auto& a : args) s += " " + a;
        calls.push_back(s);
    }
    bool CallBool(const std::string& m) override {
        calls.push_back(m);
        return true;
    }
};

TEST_F(Services, AdControllerCallsTheBridgeByNameAndLogsInDebug) {
    // Must be on before EndBuild, where the controller starts up and writes its first log line.
    Config::DEBUG = true;
    auto bridge = std::make_shared<RecordingBridge>();
    rt->BeginBuild();  // fields first, as scene data would
    auto* ad = GameObject::Create("Admob")->AddComponent<AdmobController>();
    ad->NameID = "skid";
    ad->BannerID = "banner-1";
    ad->InterstitialID = "inter-1";
    ad->TestDevice = "dev-9";
    ad->jo = bridge;
    LogCapture log;
    rt->EndBuild();
    EXPECT_TRUE(log.contains("initAdmob : skid"));

    struct Case {
        std::function<void()> op;
        std::vector<std::string> calls;
        const char* log;
    };
    // Each case gives the operation, the exact bridge calls it makes and a text it logs. Hiding is
    // the one that makes two calls: it also asks for a new ad at once.
    const std::vector<Case> cases = {
        {[&] { ad->reloadAd(); }, {"reloadAd"}, "reloadAdmob"},
        {[&] { ad->killAd(); }, {"killAd"}, "killAd"},
        {[&] { ad->showAd(); }, {"showAd"}, "showAdmob"},
        {[&] { ad->hideAd(); }, {"hideAd", "reloadAd"}, "hideAdmob"},
        {[&] { ad->pauseAd(); }, {"pauseAd"}, "pauseAdmob"},
        {[&] { ad->resumeAd(); }, {"resumeAd"}, "resumeAdmob"},
        {[&] { EXPECT_TRUE(ad->isInterstitielLoaded()); }, {"isInterstitialLoaded"}, "isInterstitielLoaded - True"},
        {[&] { EXPECT_TRUE(ad->isAdMini()); }, {"isAdMini"}, "isAdMini - True"},
        {[&] { ad->loadInterstitial(); }, {"loadInterstitial"}, "loadInterstitial"},
    };
    // The calls made at start-up, checked before the loop because each case clears the record.
    ASSERT_EQ(bridge->calls, (std::vector<std::string>{"initBanner skid dev-9 banner-1", "initInterstitial inter-1"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        bridge->calls.clear();
        LogCapture l;
        c.op();
        EXPECT_EQ(bridge->calls, c.calls);
        EXPECT_TRUE(l.contains(c.log)) << l.all();
    }
    // The interstitial marks the pause as its own and asks for the next one a second later.
    bridge->calls.clear();
    // Reset so that a true value below can only come from showInterstitial.
    Config::PauseBecauseInterstitial = false;
    ad->showInterstitial();
    EXPECT_TRUE(Config::PauseBecauseInterstitial);
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"showInterstitial"});
    // 40 frames are 0.89 s, too early for the next request; the ten that follow bring it to 1.11
    // s, just after the one-second delay.
    rt->RunFrames(40, kSplashFrame);
    EXPECT_EQ(bridge->calls.size(), 1u);
    rt->RunFrames(10, kSplashFrame);
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"showInterstitial", "loadInterstitial"}));
}

TEST_F(Services, WithoutAPlugInEveryAdCallIsANoOp) {
    auto* ad = GameObject::Create("Admob")->AddComponent<AdmobController>();
    // No bridge was assigned, so the controller makes its own by the time this frame has run. That
    // one finds no plug-in and reports itself unavailable.
    rt->Tick(kSplashFrame);
    ASSERT_TRUE(ad->jo);
    EXPECT_EQ(ad->jo->className(), AdmobController::kBridgeClass);
    EXPECT_FALSE(ad->jo->available());
    LogCapture log;
    ad->showAd();
    ad->hideAd();
    ad->showInterstitial();
    EXPECT_FALSE(ad->isInterstitielLoaded());
    EXPECT_FALSE(ad->isAdMini());
    // 1.33 s, long enough for the delayed request that follows an interstitial to run without a
    // plug-in as well.
    rt->RunFrames(60, kSplashFrame);
    // Debug-level lines only, naming the call.
    EXPECT_TRUE(log.contains("com.tesselo.admobtesselo.admobtesselo.showAd()")) << log.all();
    EXPECT_FALSE(log.contains("initAdmob"));  // Config::DEBUG is off
}

}  // namespace
