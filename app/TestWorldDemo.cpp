// `--demo testworld`: the small test world with the player's car, the chase camera, the
// drift panel and the dashboard. In the window the player drives (arrows/WASD, Space,
// mouse drag). Headless, or when a screenshot is asked for, a scripted driver takes the
// wheel: it drives onto the asphalt, slides round the cone circle until the drift scores
// with a multiplier of 2 or more (the moment the screenshot is taken), then straightens up
// so the drift is banked and its coins roll into the balance.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "app/AppRegistry.h"
#include "app/GameWindow.h"
#include "content/GameBoot.h"
#include "content/TestWorld.h"
#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/DriftManager.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {
namespace {

constexpr float kTestWorldFrame = 1.0f / 45.0f;

// Presses the keys a player would: throttle, steer and handbrake.
class DriftPilot {
public:
    enum class Phase { Wait, Approach, Slide, Straighten, Cruise };
    Phase phase = Phase::Wait;
    float t = 0, phaseTime = 0, scoringTime = 0;
    bool shotTaken = false;
    int banked = 0;
    float bestPoints = 0;
    int bestFactor = 0;

    // True in the frame the drift shows points with a multiplier of 2 or more.
    bool Frame(float dt) {
        t += dt;
        phaseTime += dt;
        CarPhysics* car = Config::MyPlayer ? Config::MyPlayer->carPhysics.get() : nullptr;
        if (!car) return false;
        bestPoints = std::max(bestPoints, car->driftPoint);
        bestFactor = std::max(bestFactor, car->driftFactor);
        const Vector3 p = car->transform()->position();
        const Vector3 c(TestWorld::CircleX, 0, TestWorld::CircleZ);
        bool midDrift = false;
        switch (phase) {
            case Phase::Wait:
                keys(false, 0, false);
                if (Config::Step == Config::stepInGameButNotReady) next(Phase::Approach);
                break;
            case Phase::Approach:
                // Straight ahead towards the circle, then in.
                keys(true, 0, false);
                if (Vector3::Distance(Vector3(p.x, 0, p.z), c) < TestWorld::CircleRadius + 4 || phaseTime > 8)
                    next(Phase::Slide);
                break;
            case Phase::Slide: {
                // Full throttle and full right lock on the drift preset: the tail steps out and
                // the car circles; a tap of the handbrake at the start breaks the grip.
                keys(true, 1, phaseTime < 0.35f);
                DriftManager* dm = car->driftManager.get();
                midDrift =
                    car->isDriftScoring && car->driftFactor >= 2 && dm && dm->textPoint && !dm->textPoint->text.empty();
                if (midDrift) scoringTime += dt;
                if (scoringTime > 5 || phaseTime > 25) next(Phase::Straighten);
                break;
            }
            case Phase::Straighten:
                // Off the throttle and straight: the slide stops, the gauge drains, the drift
                // is banked.
                keys(false, 0, false);
                if (!car->isDrifting && phaseTime > 0.5f) {
                    ++banked;
                    next(Phase::Cruise);
                }
                if (phaseTime > 8) next(Phase::Cruise);
                break;
            case Phase::Cruise: keys(false, 0, false); break;
        }
        return midDrift;
    }

private:
    void next(Phase p) {
        phase = p;
        phaseTime = 0;
    }
    // Only changes are sent, as a keyboard would.
    void keys(bool gas, int steer, bool handbrake) {
        press(KeyCode::UpArrow, gas, gas_);
        press(KeyCode::RightArrow, steer > 0, right_);
        press(KeyCode::LeftArrow, steer < 0, left_);
        press(KeyCode::Space, handbrake, hand_);
    }
    static void press(KeyCode k, bool down, bool& held) {
        if (down != held) Input::InjectKey(k, down);
        held = down;
    }
    bool gas_ = false, right_ = false, left_ = false, hand_ = false;
};

void setUp(Runtime& rt) {
    GameBoot::Install(rt);
    TestWorld::Register();
    rt.LoadSceneNow(TestWorld::SceneName);
}

void summary(const DriftPilot* pilot, int startBalance) {
    DataHandler* dh = DataHandler::Instance();
    int balance = dh ? dh->data.balance : 0;
    std::printf("testworld: step %d, coins %d -> %d, odometer %.3f km", Config::Step, startBalance, balance,
                double(Config::DistanceKM));
    if (pilot)
        std::printf(", best drift %.0f points at %dX, %d drift(s) banked", double(pilot->bestPoints), pilot->bestFactor,
                    pilot->banked);
    std::printf("\n");
}

int runHeadless(const Options& o) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ro.headless = true;
    Runtime rt(ro);
    setUp(rt);
    DriftPilot pilot;
    int start = DataHandler::GetOrCreate()->data.balance;
    long frames = o.frames >= 0 ? o.frames : 45 * 30;
    for (long i = 0; i < frames && !Application::quitRequested(); ++i) {
        pilot.Frame(kTestWorldFrame);
        rt.Tick(kTestWorldFrame);
    }
    summary(&pilot, start);
    rt.prefs().Save();
    return 0;
}

// The window (or, for a screenshot without a display, an offscreen surface).
std::optional<int> runDrawn(const Options& o, bool offscreen) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ro.headless = offscreen;
    Runtime rt(ro);
    Renderer* renderer = GameWindow::Open(rt, o, offscreen);
    if (!renderer) return std::nullopt;
    setUp(rt);

    // A screenshot is taken of the scripted drift, on the simulated clock.
    const bool scripted = !o.screenshot.empty();
    const bool simulated = scripted || renderer->mode() == RenderMode::Offscreen;
    DriftPilot pilot;
    int start = DataHandler::GetOrCreate()->data.balance;
    long frames = o.frames;
    if (scripted && frames < 0) frames = 45 * 40;
    bool shotRequested = false;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long i = 0; frames < 0 || i < frames; ++i) {
        auto begin = Clock::now();
        float dt = simulated ? kTestWorldFrame : std::chrono::duration<float>(begin - last).count();
        last = begin;
        // The shot: well into the slide, the car sideways and the multiplier up.
        if (scripted && pilot.Frame(dt) && pilot.scoringTime > 1.5f && !shotRequested) {
            renderer->RequestScreenshot(o.screenshot);
            shotRequested = pilot.shotTaken = true;
        }
        bool lastFrame = (frames >= 0 && i == frames - 1) || Application::quitRequested();
        if (lastFrame && scripted && !shotRequested) {
            std::fprintf(stderr,
                         "skidpatrol: the drift never scored with a multiplier; screenshot of the last frame\n");
            renderer->RequestScreenshot(o.screenshot);
            shotRequested = true;
        }
        rt.Tick(dt);
        if (Application::quitRequested()) break;
        if (!simulated) {
            int fps = Application::targetFrameRate();
            if (fps > 0) std::this_thread::sleep_until(begin + std::chrono::duration<double>(1.0 / fps));
        }
    }
    int rc = 0;
    if (scripted) {
        if (renderer->lastScreenshotOk()) {
            std::printf("skidpatrol: screenshot saved to %s\n", o.screenshot.c_str());
        } else {
            std::fprintf(stderr, "skidpatrol: screenshot %s could not be saved\n", o.screenshot.c_str());
            rc = 1;
        }
    }
    summary(scripted ? &pilot : nullptr, start);
    rt.prefs().Save();
    return rc;
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

int runTestWorld(const Options& o) {
    if (!o.headless && haveDisplay()) {
        if (auto rc = runDrawn(o, false)) return *rc;
        std::printf("skidpatrol: the window could not open, running headless\n");
    }
    if (!o.screenshot.empty()) {
        if (auto rc = runDrawn(o, true)) return *rc;
        std::fprintf(stderr, "skidpatrol: no offscreen renderer for the screenshot\n");
        return 1;
    }
    return runHeadless(o);
}

RegisterDemo regTestWorld("testworld",
                          "the car in the small test world (window; headless or with --screenshot a scripted drift)",
                          runTestWorld);

}  // namespace
}  // namespace sp
