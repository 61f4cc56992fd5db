// The window's event pump: quit, focus, F11 and F12 are handled by the window itself,
// and every event is passed on. Events are pushed into SDL's own queue, as a desktop
// would deliver them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

#include "RenderTestUtil.h"
#include "engine/core/Application.h"
#include "engine/render/WindowInternal.h"

using namespace sp;
using namespace sp::test;

namespace {

// Drives one real window through a single test: synthetic SDL events go into the queue, the next
// Tick handles them, and the outcome is read back from a component, a listener, the screen state
// and the application's quit flag. Small helpers build the events and record focus changes. The
// steps depend on their order, because the listener's count, the focus history and the full-screen
// state carry over from one to the next.
class FocusProbe : public Component {
public:
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

// Sends press and release as a pair by changing only the type of one event. SDL copies the event
// into its queue, so the local can be reused and then dropped.
void pushKey(SDL_Scancode sc) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    SDL_PushEvent(&e);
}

TEST(WindowEvents, QuitFocusFullScreenScreenshotAndPassOn) {
    auto dir = std::filesystem::temp_directory_path() / ("sp-win-" + std::to_string(::getpid()));
    RuntimeOptions o = quietOptions();
    o.dataDir = dir.string();
    Runtime rt(o);
    RendererOptions ro;
    ro.width = 96;
    ro.height = 64;
    std::string err;
    Renderer* r = Renderer::Create(rt, ro, &err);
    ASSERT_NE(r, nullptr) << err;
    ASSERT_NE(detail::SdlWindow(rt), nullptr);
    ASSERT_NE(detail::GlContext(rt), nullptr);
    auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
    camera(Vector3::zero(), Vector3(0, 0, 1));
    rt.Tick(0.02f);
    // Leftover events would otherwise reach the listener on the next Tick and upset its exact
    // count of three.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the driver queued at start

    int passedOn = 0;
    int id = detail::AddSdlEventListener(rt, [&](const SDL_Event&) { ++passedOn; });
    ASSERT_NE(id, 0);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // reported once
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    rt.Tick(0.02f);
    // Two entries from three events: the repeated loss is not reported to the component, though
    // the listener still counts it.
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(rt.app().focused);
    EXPECT_EQ(passedOn, 3);

    EXPECT_FALSE(Screen::fullScreen());
    pushKey(SDL_SCANCODE_F11);
    rt.Tick(0.02f);
    EXPECT_TRUE(Screen::fullScreen());
    pushKey(SDL_SCANCODE_F11);
    rt.Tick(0.02f);
    EXPECT_FALSE(Screen::fullScreen());

    pushKey(SDL_SCANCODE_F12);
    rt.Tick(0.02f);
    EXPECT_TRUE(r->lastScreenshotOk());
    // Searching from position 0 can match only at the start, so this checks that the path begins
    // with the data directory.
    EXPECT_EQ(r->lastScreenshot().rfind(dir.string() + "/screenshot-", 0), 0u) << r->lastScreenshot();
    EXPECT_TRUE(std::filesystem::exists(r->lastScreenshot()));

    detail::RemoveSdlEventListener(rt, id);
    int before = passedOn;
    EXPECT_FALSE(Application::quitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    rt.Tick(0.02f);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(passedOn, before);
    std::filesystem::remove_all(dir);
}

}  // namespace
