#pragma once
// On the game's test fixture: a throwaway runtime with the menu scene (and so the garage), a tiny stand-in for the
// open world, a clock the test sets by hand, and helpers that play the garage the way a
// player does: clicks on widgets, drags on the stage, the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/MenuScenes.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "menus/CamGarage.h"
#include "menus/Menu46.h"
#include "race/DataHandler.h"
#include "support/game/GameTest.h"

namespace sp::test {

constexpr float kFrame = 1.0f / 45.0f;
// Seconds from 2010 of an afternoon in 2026: the garage's clock in these tests.
inline double fakeNow = 5.0e8;
inline double FakeClock() { return fakeNow; }

inline const std::string kCar = "GarageCanvas/CanvasCAR/";
inline const std::string kViews = "GarageCanvas/Views/";

struct GarageFixture : GameTest {
    std::string dir;
    int width = 800, height = 480;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 5;
        o.screenWidth = width;
        o.screenHeight = height;
        o.asyncLoadFrames = 2;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        fakeNow = 5.0e8;
        dir = dataDir(true);
    }
    // A new "process" on the same data folder: static state reset, prefs read from disk.
    void Launch() {
        relaunch();
        CamGarage::clock = &FakeClock;
        RegisterMenuScenes();
        Runtime::Current().RegisterScene("Gameplay", 2, [] { GameObject::Create("GameplayStandIn"); });
    }
    // Straight into the garage, past its first frames (slots filled).
    CamGarage* OpenGarage() {
        if (!rt) Launch();
        rt->LoadSceneNow(MenuScenes::kGarage);
        Frames(5);
        return FindObjectOfType<CamGarage>();
    }
    // Lets the camera finish a fly between views.
    void Settle() { Frames(45); }

    void Frames(int n) { frames(n); }
    std::string Scene() const { return rt->activeScene() ? rt->activeScene()->name : ""; }
    static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
    static bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }

    static Vector2 InputPoint(GameObject* go) {
        Vector2 gui = go->GetComponent<RectTransform>()->screenRect().center();
        return {gui.x, float(Screen::height()) - gui.y};
    }
    void Click(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Vector2 in = InputPoint(go);
        Input::InjectMouseMove(in);
        Input::InjectMouseButton(0, true, in);
        Frames(1);
        Input::InjectMouseButton(0, false, in);
        Frames(1);
    }
    void Click(const std::string& path) {
        SCOPED_TRACE(path);
        Click(Find(path));
    }
    // A press at `from`, a move by `by` over `steps` frames, a release (input space).
    void Drag(Vector2 from, Vector2 by, int steps = 10) {
        Input::InjectMouseMove(from);
        Input::InjectMouseButton(0, true, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Vector2 p{from.x + by.x * float(i) / float(steps), from.y + by.y * float(i) / float(steps)};
            Input::InjectMouseMove(p);
            Frames(1);
        }
        Vector2 end{from.x + by.x, from.y + by.y};
        Input::InjectMouseButton(0, false, end);
        Frames(1);
    }
    void BackKey() {
        Input::InjectKey(KeyCode::Escape, true);
        Frames(1);
        Input::InjectKey(KeyCode::Escape, false);
        Frames(1);
    }
    static int Balance() { return DataHandler::GetOrCreate()->data.balance; }
    static void SetBalance(int coins) {
        DataHandler::GetOrCreate()->data.balance = coins;
        PlayerPrefs::SetInt("coins", coins);
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 45); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

}  // namespace sp::test
