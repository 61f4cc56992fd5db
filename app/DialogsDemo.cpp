// `--demo dialog-<name>`: one of the mission dialogs in the open world, opened by the
// mission flow as in a game (the mission launched, then won or lost, the tank run dry,
// the pause asked for...): briefing, refuel, win, lost, pause, missions (the mission
// list) or achievement. `--scene TestWorld` shows them over the small test world instead. With --screenshot FILE the
// dialog is drawn offscreen on the simulated clock and the frame saved once its animations are over; with a display and
// no screenshot it opens in the window; otherwise it runs headless and prints what the
// dialog shows.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app/AppRegistry.h"
#include "content/GameBoot.h"
#include "content/GameplayScene.h"
#include "content/MissionDialogs.h"
#include "content/TestWorld.h"
#include "content/world/GameplayWorld.h"
#include "core/Config.h"
#include "core/InitMissions.h"
#include "core/MissionCatalogue.h"
#include "core/OneMission.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "missions/LoadingMissionGui.h"
#include "missions/LostGui.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/MapGui.h"
#include "missions/MissionsGui.h"
#include "missions/PauseGui.h"
#include "missions/WinGui.h"
#include "race/DataHandler.h"

namespace sp {
namespace {

constexpr float kDialogsFrame = 1.0f / 45.0f;
constexpr float kSettle = 2.0f;  // s for the world and the car to appear first

// What setUp found in the loaded scene, handed to the opener.
struct Scene {
    ManageDialog* md = nullptr;
    ManageMission* mm = nullptr;  // null in the test world: the dialogs are opened directly
};

// An opener may tick the runtime itself; wait is counted only from its return.
struct Dialog {
    const char* name;
    float wait;  // s after opening: the animations are over
    std::function<void(const Scene&)> open;
};

// Gives null when no object has that name, so a caller can skip a dialog the scene does not hold.
template <class T>
T* onObject(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}

// As the mission flow leaves the game when it opens a dialog.
void holdTheGame() {
    Config::showGUI = false;
    // A scene that set no AllControl is accepted: only the GUI flag changes then.
    if (GameObject* c = Config::AllControl.get()) c->SetActive(false);
}

void setMission(int id) {
    if (Config::AllMissions.empty()) MissionCatalogue::BuildAll();
    Config::currentMISSION = MissionCatalogue::Find(id);
    if (!Config::currentMISSION) Config::currentMISSION = Config::AllMissions.front();
}

constexpr int kMission = 3;  // "Forest Track"

// The mission launched and running, as after its go button (the world object included).
void launch(const Scene& s, Runtime& rt) {
    setMission(kMission);
    s.mm->PreLaunchMission(s.mm->GetStartMissionFromSpotId(Config::currentMISSION->spotId), kMission);
    rt.RunSeconds(1.1f, kDialogsFrame);
    s.mm->onClickLaunchMission();
    rt.RunFrames(3, kDialogsFrame);
    Config::Step = Config::stepInGame;
}

const Dialog kDialogs[] = {
    {"briefing", 4.3f,
     [](const Scene& s) {
         setMission(kMission);
         PlayerPrefs::SetInt("mission_" + std::to_string(kMission), 2);
         if (s.mm) {
             s.mm->PreLaunchMission(s.mm->GetStartMissionFromSpotId(Config::currentMISSION->spotId), kMission);
             Runtime::Current().RunSeconds(1.0f, kDialogsFrame);
             return;
         }
         Config::Step = Config::stepLoadingMission;
         Config::MissionStep = Config::mstepLoading;
         holdTheGame();
         if (auto* g = onObject<LoadingMissionGui>("LoadingMissionBox")) g->showLoadingMission(true, 0);
     }},
    {"refuel", 4.3f,
     [](const Scene& s) {
         Config::DistanceKM = 42.7f;
         Config::MaxSpeed = 38.2f;
         PlayerPrefs::SetInt("findstars", 4);
         if (s.mm) {
             Config::Step = Config::stepInGame;
             s.mm->LoadingRefuel();
             Runtime::Current().RunSeconds(1.8f, kDialogsFrame);
             return;
         }
         Config::Step = Config::stepRefuel;
         holdTheGame();
         if (auto* g = onObject<LoadingMissionGui>("LoadingMissionBox")) g->showLoadingMission(true, 1);
     }},
    {"win", 5.0f,
     [](const Scene& s) {
         DataHandler::GetOrCreate()->data.balance = 1250;
         if (s.mm) launch(s, Runtime::Current());
         setMission(kMission);
         // The results are filled in after launch, which ticks the running mission and could
         // otherwise overwrite them, and before the dialog opens.
         Config::winNbStar = 2;
         Config::currentScore = 5130;
         Config::currentScore2 = 11;
         if (s.mm) {
             s.mm->WinMission();
             return;
         }
         Config::Step = Config::stepWinMission;
         Config::MissionStep = Config::mstepEnd;
         holdTheGame();
         if (auto* g = onObject<WinGui>("WinBox")) g->showWin(true);
     }},
    {"lost", 1.6f,
     [](const Scene& s) {
         if (s.mm) launch(s, Runtime::Current());
         setMission(kMission);
         Config::failedExplication = "Time is up! You needed 4 600 DriftPoints.";
         if (s.mm) {
             s.mm->LostMission();
             return;
         }
         Config::Step = Config::stepFinFailed;
         Config::MissionStep = Config::mstepInGame;
         holdTheGame();
         if (auto* g = onObject<LostGui>("LostBox")) g->showLost(true);
     }},
    {"pause", 0.6f,
     [](const Scene& s) {
         if (s.mm) launch(s, Runtime::Current());
         // Repeated here for the test world, where launch does not run; from this point both
         // worlds take the same path.
         Config::Step = Config::stepInGame;
         Config::MissionStep = Config::mstepInGame;
         if (auto* g = onObject<PauseGui>("PauseBox")) g->askForPause();
     }},
    {"missions", 0.6f,
     [](const Scene& s) {
         // Indexed by mission id less one: mission_1 gets 3 stars, mission_5 and mission_7 none.
         // Each count from 0 to 3 occurs in the list.
         const int stars[] = {3, 2, 1, 3, 0, 1, 0};
         for (int i = 0; i < 7; ++i) PlayerPrefs::SetInt("mission_" + std::to_string(i + 1), stars[i]);
         if (s.mm) {
             // Comes after the preference writes and before the list opens, so that the list is
             // built on the new star counts.
             s.mm->SetStarTab();
             s.mm->onClickMissionsShow();
             return;
         }
         Config::Step = Config::stepShowMissions;
         holdTheGame();
         if (auto* g = onObject<MissionsGui>("MissionsBox")) g->showMissions(true);
     }},
    // The police group at the foot of the list.
    {"missions-police", 0.8f,
     [](const Scene& s) {
         if (!s.mm) return;
         s.mm->SetStarTab();
         s.mm->onClickMissionsShow();
         Runtime::Current().RunFrames(3, kDialogsFrame);  // laid out, then scrolled to its foot
         if (auto* g = onObject<MissionsGui>("MissionsBox"))
             if (g->Content)
                 if (ScrollRect* sr = g->Content->GetComponentInParent<ScrollRect>())
                     sr->SetVerticalNormalizedPosition(0.26f);
     }},
    // A pursuit's briefing: the arrest on the coast road.
    {"briefing-arrest", 4.3f,
     [](const Scene& s) {
         setMission(MissionCatalogue::FirstId);
         if (!s.mm || !Config::currentMISSION) return;
         s.mm->PreLaunchMission(s.mm->GetStartMissionFromSpotId(Config::currentMISSION->spotId),
                                Config::currentMISSION->Id);
         Runtime::Current().RunSeconds(1.0f, kDialogsFrame);
     }},
    {"achievement", 4.2f,
     [](const Scene& s) {
         PlayerPrefs::SetInt("achiev1", 1);
         holdTheGame();
         // The only entry that opens through the dialog manager in both worlds, so it needs s.md
         // to be set.
         s.md->showAchievement();
     }},
};

// The open world with its own dialogs and mission flow, or (--scene TestWorld) the small
// test world with the dialogs added.
Scene setUp(Runtime& rt, const Options& o) {
    GameBoot::Install(rt);
    Scene s;
    if (o.scene == TestWorld::SceneName) {
        TestWorld::Register();
        rt.LoadSceneNow(TestWorld::SceneName);
        s.md = MissionDialogs::Build(GameObject::Find("GuiManager"));
        if (MiniMap* map = MissionDialogs::BuildMiniMap()) map->worldSize = 400;  // the test world is small
        return s;
    }
    GameplayScene::Register();
    rt.LoadSceneNow(GameplayScene::SceneName);
    s.md = onObject<ManageDialog>("GuiManager");
    s.mm = onObject<ManageMission>("Missions");
    return s;
}

// What the open dialog shows, for runs without pixels.
void describe(ManageDialog* md) {
    // A missing manager and a manager with no open panel both end in "(none)".
    GameObject* panel = md ? md->shownPanel() : nullptr;
    std::printf("dialog: %s\n", panel ? panel->name.c_str() : "(none)");
    if (!panel) return;
    for (Text* t : panel->GetComponentsInChildren<Text>())
        if (!t->text.empty()) std::printf("  %s: %s\n", t->gameObject()->name.c_str(), t->text.c_str());
}

int run(const Options& o, const Dialog& d) {
    const bool shot = !o.screenshot.empty();
    const char* disp = std::getenv("DISPLAY");
    const bool window = !shot && !o.headless && disp && *disp;
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ro.headless = !window;
    ro.persistent = false;  // a demo leaves the player's progress alone
    if (o.width > 0) ro.screenWidth = o.width;
    if (o.height > 0) ro.screenHeight = o.height;
    Runtime rt(ro);
    Renderer* renderer = nullptr;
    if (shot || window) {
        RendererOptions wo;
        wo.mode = window ? RenderMode::Window : RenderMode::Offscreen;
        wo.width = o.width > 0 ? o.width : 800;
        wo.height = o.height > 0 ? o.height : 480;
        std::string err;
        renderer = Renderer::Create(rt, wo, &err);
        if (!renderer && shot) {
            std::fprintf(stderr, "skidpatrol: no offscreen renderer for the screenshot: %s\n", err.c_str());
            return 1;
        }
    }
    Scene scene = setUp(rt, o);
    rt.RunSeconds(kSettle, kDialogsFrame);
    // Out of the spawn, into free drive, as the first control would.
    if (scene.mm && Config::Step == Config::stepRotation) scene.mm->SpawnCar(nullptr, false);
    rt.RunFrames(5, kDialogsFrame);
    d.open(scene);
    ManageDialog* md = scene.md;

    using Clock = std::chrono::steady_clock;
    const long waitFrames = long(d.wait / kDialogsFrame) + 1;
    const long frames = o.frames >= 0 ? o.frames : (window ? -1 : waitFrames);
    auto last = Clock::now();
    for (long i = 0; frames < 0 || i < frames; ++i) {
        auto begin = Clock::now();
        float dt = window ? std::chrono::duration<float>(begin - last).count() : kDialogsFrame;
        last = begin;
        if (shot && renderer && i == frames - 1) renderer->RequestScreenshot(o.screenshot);
        rt.Tick(dt);
        if (Application::quitRequested()) break;
        if (window) std::this_thread::sleep_until(begin + std::chrono::duration<double>(kDialogsFrame));
    }
    int rc = 0;
    if (shot) {
        if (renderer && renderer->lastScreenshotOk()) {
            std::printf("skidpatrol: screenshot saved to %s\n", o.screenshot.c_str());
        } else {
            std::fprintf(stderr, "skidpatrol: screenshot %s could not be saved\n", o.screenshot.c_str());
            rc = 1;
        }
    }
    describe(md);
    return rc;
}

// `--demo minimap`: the open world with the minimap widened to the whole-map view,
// drawn from the rendered picture (or, with --frames 1 headless, the road strips).
int runMiniMap(const Options& o) {
    const bool shot = !o.screenshot.empty();
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ro.headless = true;
    ro.persistent = false;
    if (o.width > 0) ro.screenWidth = o.width;
    if (o.height > 0) ro.screenHeight = o.height;
    Runtime rt(ro);
    Renderer* renderer = nullptr;
    if (shot) {
        RendererOptions wo;
        wo.mode = RenderMode::Offscreen;
        wo.width = o.width > 0 ? o.width : 800;
        wo.height = o.height > 0 ? o.height : 480;
        std::string err;
        renderer = Renderer::Create(rt, wo, &err);
        if (!renderer) {
            std::fprintf(stderr, "skidpatrol: no offscreen renderer for the screenshot: %s\n", err.c_str());
            return 1;
        }
    }
    GameBoot::Install(rt);
    if (Config::AllMissions.empty()) InitMissions::setAllMissions();
    WorldData world = GameplayWorld::Load();
    GameObject* player = nullptr;
    std::vector<GameObject*> spots;
    WorldHooks hooks;
    hooks.onMissionSpot = [&spots](const MissionSpotInfo& s) { spots.push_back(s.trigger); };
    rt.BeginBuild();
    GameplayWorldObjects w = GameplayWorld::Build(world, hooks);
    player = GameObject::Create("Player");
    if (!w.markers.startPositions.empty()) {
        player->transform()->SetPosition(w.markers.startPositions[0]->position());
        player->transform()->SetRotation(w.markers.startPositions[0]->rotation());
    }
    rt.EndBuild();
    MiniMap* map = MissionDialogs::BuildMiniMap(nullptr, MissionDialogs::RoadsOf(world));
    map->useRenderTexture = o.frames != 1;
    map->player = player->transform();
    for (GameObject* s : spots) map->AddMarker(s->transform());
    rt.RunFrames(2, kDialogsFrame);
    if (MapGui* mg = FindObjectOfType<MapGui>()) mg->wholemapShow();
    const long frames = o.frames > 1 ? o.frames : 20;
    for (long i = 0; i < frames; ++i) {
        if (renderer && i == frames - 1) renderer->RequestScreenshot(o.screenshot);
        rt.Tick(kDialogsFrame);
    }
    Vector3 pp = player->transform()->position();
    Vector2 onMap = map->WorldToScreen(pp);
    std::printf("minimap: player at %.0f, %.0f (map %.0f, %.0f)\n", double(pp.x), double(pp.z), double(onMap.x),
                double(onMap.y));
    std::printf("minimap: %zu road strips, %zu spots, world picture %s\n", map->roadStripCount(), map->markerCount(),
                map->hasWorldPicture() ? "rendered" : "not rendered (strips drawn)");
    if (shot && !(renderer && renderer->lastScreenshotOk())) return 1;
    return 0;
}

RegisterDemo regMap("minimap", "the open world's minimap widened to the whole map (--screenshot FILE)", runMiniMap);

// Its constructor runs during static initialisation. kDialogs stands earlier in the same file and
// is therefore already built; moving this object above the table would break that order.
struct Registrar {
    Registrar() {
        for (const Dialog& d : kDialogs) {
            // Static, so the built names outlive the constructor, with one slot for each entry.
            static std::string names[std::size(kDialogs)];
            size_t i = size_t(&d - kDialogs);
            names[i] = std::string("dialog-") + d.name;
            // Points into the static table, so the lambda can still use it when the demo is run
            // long after this loop.
            const Dialog* dp = &d;
            RegisterDemo(names[i], std::string("the ") + d.name + " dialog in the open world (--screenshot FILE)",
                         [dp](const Options& o) { return run(o, *dp); });
        }
    }
} registrar;

}  // namespace
}  // namespace sp
