#pragma once
// On the game's test fixture: a throwaway runtime with the menu scenes and a tiny stand-in for the open world,
// the game's static state reset around each test, and helpers that drive the menu
// the way a player does (clicks on widgets, the back key) while the frames tick.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "content/MenuScenes.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "menus/Menu46.h"
#include "support/game/GameTest.h"

namespace sp::test {

constexpr float kFrame = 1.0f / 45.0f;

// What the open world's scene builder will be: here one marker object.
inline void RegisterGameplayStandIn() {
    Runtime::Current().RegisterScene("Gameplay", 2, [] { GameObject::Create("GameplayStandIn"); });
}

inline void UnsetProxies() {
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(v);
}

struct MenuFixture : GameTest {
    std::string dir;
    int width = 800, height = 480;
    int asyncFrames = 10;
    bool persistent = false;
    MenuSceneSettings settings;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.persistent = persistent;
        o.seed = 3;
        o.screenWidth = width;
        o.screenHeight = height;
        o.asyncLoadFrames = asyncFrames;
        return o;
    }
    void SetUp() override {
        UnsetProxies();
        GameTest::SetUp();
        dir = dataDir(false);
    }
    // A new "process": a fresh runtime on the same data folder, static state reset.
    void Launch() {
        relaunch();
        RegisterMenuScenes(settings);
        RegisterGameplayStandIn();
    }
    // Straight into the menu scene and past its half-second start routine.
    Menu46* OpenMenu() {
        if (!rt) Launch();
        rt->LoadSceneNow(MenuScenes::kMenu);
        Frames(30);
        return FindObjectOfType<Menu46>();
    }

    void Frames(int n) { frames(n); }
    double Now() const { return Time::time(); }
    std::string Scene() const { return rt->activeScene() ? rt->activeScene()->name : ""; }
    static GameObject* Find(const std::string& path) { return GameObject::Find(path); }

    // A press and a release over the middle of a widget, one frame each (the widget
    // must have been drawn once, as for a player).
    void Click(GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto* r = go->GetComponent<RectTransform>();
        ASSERT_NE(r, nullptr);
        Vector2 gui = r->screenRect().center();
        Vector2 in{gui.x, float(Screen::height()) - gui.y};
        Input::InjectMouseMove(in);
        Input::InjectMouseButton(0, true, in);
        Frames(1);
        Input::InjectMouseButton(0, false, in);
        Frames(1);
    }
    void Click(const std::string& path) { Click(Find(path)); }
    void BackKey() {
        Input::InjectKey(KeyCode::Escape, true);
        Frames(1);
        Input::InjectKey(KeyCode::Escape, false);
        Frames(1);
    }
    // Ticks until `done` or `seconds` of game time; false on time-out.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 45); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Ticks with small real pauses (HTTP needs wall time) until `done`.
    bool RunUntilReal(const std::function<bool()>& done, double seconds = 8) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

}  // namespace sp::test
