#include "app/WindowLoop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "app/BotPilot.h"
#include "app/GameWindow.h"
#include "app/Options.h"
#include "app/RacePilot.h"
#include "content/DesktopOptions.h"
#include "content/GameBoot.h"
#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "content/NotSavingNotice.h"
#include "content/race/RaceContent.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/render/Renderer.h"
#include "race/RuntimeData.h"

namespace sp {

bool WindowLoop::CanOpenWindow() {
    auto set = [](const char* v) {
        const char* s = std::getenv(v);
        return s && *s;
    };
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || (drv && std::strcmp(drv, "offscreen") == 0);
}

std::optional<int> WindowLoop::Run(const Options& o, bool offscreen) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ro.headless = offscreen;
    // The bot's runs keep their preferences in memory unless a data folder is named: they
    // must not spend or earn in the player's own save.
    ro.persistent = !(o.autoplay && o.dataDir.empty());
    if (o.autoplay && ro.seed == 0) ro.seed = 1;
    Runtime rt(ro);

    Renderer* renderer = GameWindow::Open(rt, o, offscreen);
    if (!renderer) return std::nullopt;
    // Nobody watches an offscreen run: it goes at simulated time, like headless. So does a
    // bot run that takes a screenshot, so that --frames picks the same moment every time.
    const bool simulated = renderer->mode() == RenderMode::Offscreen || (o.autoplay && !o.screenshot.empty());
    GameBoot::Install(rt);
    if (!simulated) DesktopSettings::Apply();  // the player's frame rate and volume

    // Every scene of the game; the window opens on the splash unless asked otherwise.
    NotSavingNotice::Install();  // says so at the top of the window when this game does not save
    GameSceneSettings gs;
    gs.versionServer = o.versionServer;
    GameScenes::Register(gs);
    std::string scene = o.scene;
    if (scene.empty() && !o.demo.empty() && rt.HasScene(o.demo)) scene = o.demo;
    // A race level (--race): its scene, with the race bot driving when --autoplay is given.
    std::unique_ptr<RacePilot> racePilot;
    if (scene.empty() && o.race >= 0 && RaceContent::SelectLevel(o.race)) {
        scene = RuntimeData::Instance()->levels[size_t(o.race)].sceneName;
        if (o.autoplay) racePilot = std::make_unique<RacePilot>(o.race);
    }
    if (scene.empty() && o.autoplay) scene = GameplayScene::SceneName;
    if (!scene.empty() && !rt.HasScene(scene)) {
        std::fprintf(stderr, "skidpatrol: no scene '%s', opening the splash\n", scene.c_str());
        scene.clear();
    }
    if (scene.empty()) scene = GameScenes::StartScene();
    std::unique_ptr<BotPilot> pilot;
    if (o.autoplay && !racePilot) {
        pilot = std::make_unique<BotPilot>(o.mission);
    }
    rt.LoadSceneNow(scene);
    bool reported = false;

    using Clock = std::chrono::steady_clock;
    const long frames = o.frames;  // -1: until quit
    bool shotRequested = false;
    auto last = Clock::now();
    long i = 0;
    for (; frames < 0 || i < frames; ++i) {
        auto start = Clock::now();
        float dt = simulated ? 1.0f / 45.0f : std::chrono::duration<float>(start - last).count();
        last = start;
        bool lastFrame = (frames >= 0 && i == frames - 1) || Application::quitRequested();
        if (lastFrame && !o.screenshot.empty() && !shotRequested) {
            renderer->RequestScreenshot(o.screenshot);
            shotRequested = true;
        }
        if (racePilot && !reported) {
            racePilot->Frame();
            if (racePilot->done()) {
                std::printf("%s\n", racePilot->ResultLine().c_str());
                std::fflush(stdout);
                reported = true;
            }
        }
        if (pilot && !reported) {
            pilot->Frame(dt);
            if (pilot->done()) {
                std::printf("%s\n", pilot->ResultLine().c_str());
                std::fflush(stdout);
                reported = true;
            }
        }
        rt.Tick(dt);
        if (Application::quitRequested() && (shotRequested || o.screenshot.empty())) break;
        if (!simulated) {
            // vsync paces the swap; the target frame rate caps below the display's rate.
            int fps = Application::targetFrameRate();
            if (fps > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
        }
    }
    int rc = 0;
    if (racePilot && !reported) std::printf("%s\n", racePilot->ResultLine().c_str());
    if (pilot && !reported) {  // cut off by --frames or a quit before the mission ended
        std::printf("%s\n", pilot->ResultLine().c_str());
        rc = pilot->ExitCode();
    }
    if (!o.screenshot.empty()) {
        if (renderer->lastScreenshotOk()) {
            std::printf("skidpatrol: screenshot saved to %s\n", o.screenshot.c_str());
        } else {
            std::fprintf(stderr, "skidpatrol: screenshot %s could not be saved\n", o.screenshot.c_str());
            if (rc == 0) rc = 1;
        }
    }
    rt.prefs().Save();
    return rc;
}

}  // namespace sp
