// Application services and resources: link allow-list, missing assets, scene-loaded event.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

using namespace sp;

namespace {

// Checks the services reached through static calls, which are links, resources and scene events,
// along with pause and focus messages sent to components. Each test builds its own Runtime from
// these options, without persistence, before using a service, and the static calls then work on
// that Runtime.
RuntimeOptions quiet() {
    RuntimeOptions o;
    o.persistent = false;
    return o;
}

TEST(Services, OpenUrlAllowsOnlyTheGamesSchemes) {
    Runtime rt(quiet());
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"market://details?id=org.example.game", true},
        {"https://example.org/page", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"no-scheme", false},
        {":empty", false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Application::IsAllowedUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
    }
    // Headless runs record links instead of starting a browser.
    EXPECT_EQ(Application::openedUrls().size(), 3u);
}

TEST(Services, MissingResourceIsNullWithOneLogLine) {
    Runtime rt(quiet());
    struct Asset {
        int v = 0;
    };
    rt.resources().Register<Asset>("data/a", [] { return std::make_shared<Asset>(Asset{7}); });
    LogCapture log;
    EXPECT_EQ(Resources::Load<Asset>("data/a")->v, 7);
    // The factory makes a new Asset on each run, so equal pointers mean that it was not run again.
    EXPECT_EQ(Resources::Load<Asset>("data/a"), Resources::Load<Asset>("data/a"));  // cached
    EXPECT_EQ(Resources::Load<Asset>("data/missing"), nullptr);
    EXPECT_EQ(Resources::Load<Asset>("data/missing"), nullptr);
    // The second miss returns null as well but adds no line, so repeated lookups do not flood the
    // log.
    EXPECT_EQ(log.count("data/missing"), 1);
}

TEST(Services, SceneLoadedEventAndBuildIndexLookup) {
    Runtime rt(quiet());
    rt.RegisterScene("Menu", 1, [] { GameObject::Create("m"); });
    std::vector<std::string> loaded;
    int id = SceneManager::AddSceneLoaded([&](Scene& s) { loaded.push_back(s.name); });
    EXPECT_EQ(SceneManager::NameOfBuildIndex(1), "Menu");
    // Only queues the switch, unlike LoadSceneNow below, which has loaded the scene by the time it
    // returns.
    SceneManager::LoadScene(1);
    EXPECT_TRUE(loaded.empty());  // at the end of the frame
    rt.Tick(0.02f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
    SceneManager::RemoveSceneLoaded(id);
    rt.LoadSceneNow("Menu");
    // The handler was removed before the second load, so the list keeps its single entry.
    EXPECT_EQ(loaded.size(), 1u);
}

TEST(Services, PauseAndFocusReachLiveComponents) {
    Runtime rt(quiet());
    struct Listener : Component {
        int pauses = 0, focus = 0;
        void OnApplicationPause(bool p) override { pauses += p ? 1 : 0; }
        // Counts losses of focus, so the broadcast of false below raises it to 1.
        void OnApplicationFocus(bool f) override { focus += f ? 0 : 1; }
    };
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    rt.Tick(0.01f);
    rt.BroadcastApplicationPause(true);
    rt.BroadcastApplicationFocus(false);
    EXPECT_EQ(l->pauses, 1);
    EXPECT_EQ(l->focus, 1);
    EXPECT_TRUE(rt.app().paused);
    EXPECT_FALSE(rt.app().focused);
}

}  // namespace
