// Whole-game benchmarks, headless on the simulated clock (45 frames a second):
//   --bench freedrive    the driver bot cruises a loop of the open world's roads (the coast
//                        road and the central avenue) in free drive with the road traffic,
//                        for 10 simulated minutes (or --frames N);
//   --bench mission N    the bot plays catalogue mission N as --autoplay does.
// Each prints the start-up time, then simulated seconds per wall-clock second and per
// CPU second of the game loop, the mean frame time, what was driven and the peak memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRegistry.h"
#include "app/BotPilot.h"
#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "content/world/WorldData.h"
#include "core/Config.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/io/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/UIModule.h"
#include "missions/ManageMission.h"
#include "platform/traffic/TrafficSystem.h"
#include "vehicle/DriverBot.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 45.0f;

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Peak resident memory of the process, MB (0 when the system does not say).
double peakMemoryMb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The free-drive loop: east along the coast road from the foot of the central avenue,
// round to its top, and back down the avenue. Without those roads: the longest road.
std::vector<Vector3> cruiseLoop(const WorldData& w, bool& closed) {
    const RoadData* coast = w.Road("Coast Road");
    const RoadData* avenue = w.Road("Central Avenue");
    closed = false;
    if (coast && avenue && coast->samples.size() > 2 && avenue->samples.size() > 2) {
        auto nearest = [&](const Vector3& p) {
            size_t best = 0;
            float bestD = 1e30f;
            for (size_t i = 0; i < coast->samples.size(); ++i) {
                Vector3 d = coast->samples[i].position - p;
                d.y = 0;
                if (d.sqrMagnitude() < bestD) {
                    bestD = d.sqrMagnitude();
                    best = i;
                }
            }
            return std::make_pair(best, bestD);
        };
        auto [ia, da] = nearest(avenue->samples.front().position);
        auto [ib, db] = nearest(avenue->samples.back().position);
        if (da < 30 * 30 && db < 30 * 30 && ia != ib) {
            std::vector<Vector3> loop;
            if (ia < ib) {
                for (size_t i = ia; i <= ib; ++i) loop.push_back(coast->samples[i].position);
                for (size_t i = avenue->samples.size() - 1; i-- > 1;) loop.push_back(avenue->samples[i].position);
            } else {
                for (size_t i = ib; i <= ia; ++i) loop.push_back(coast->samples[i].position);
                for (size_t i = 1; i + 1 < avenue->samples.size(); ++i) loop.push_back(avenue->samples[i].position);
            }
            closed = true;
            return loop;
        }
    }
    const RoadData* longest = nullptr;
    for (const RoadData& r : w.roads)
        if (r.kind != "track" && r.trackSpot == 0 && (!longest || r.length > longest->length)) longest = &r;
    std::vector<Vector3> line;
    if (longest)
        for (const PathSample& q : longest->samples) line.push_back(q.position);
    return line;
}

struct Figures {
    double startup = 0, wall = 0, cpu = 0, simulated = 0;
    long frames = 0;
};

void report(const char* what, const Figures& f, const std::string& extra) {
    std::printf("bench %s: start-up %.2f s; %.1f simulated s in %.2f wall s (%.0fx real time) and %.2f CPU s "
                "(%.0fx per CPU second); %ld frames, %.2f ms a frame; %s; peak memory %.0f MB\n",
                what, f.startup, f.simulated, f.wall, f.wall > 0 ? f.simulated / f.wall : 0.0, f.cpu,
                f.cpu > 0 ? f.simulated / f.cpu : 0.0, f.frames, f.frames > 0 ? f.wall * 1000.0 / double(f.frames) : 0.0,
                extra.c_str(), peakMemoryMb());
}

int runBench(const Options& o) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.persistent = false;  // a benchmark never touches the player's save
    ro.seed = o.seed != 0 ? o.seed : 1;
    ro.headless = true;
    Figures fig;
    double t0 = wallSeconds();
    Runtime rt(ro);
    InputModule::Install(rt);
    AudioModule::Install(rt);
    UIModule::GetOrCreate(rt);
    Texture2D::RegisterResourceLoader(rt.resources());
    GUISkin::RegisterResourceLoader(rt.resources());
    Application::SetTargetFrameRate(45);
    GameScenes::Register();
    PlayerPrefs::SetInt(ManageMission::FirstLaunchKey, 1);
    rt.LoadSceneNow(GameplayScene::SceneName);
    rt.Tick(kFrame);
    fig.startup = wallSeconds() - t0;

    if (o.bench == "mission") {
        BotPilot pilot(o.mission);
        const long limit = o.frames >= 0 ? o.frames : long(45 * 600);
        double w0 = wallSeconds(), c0 = cpuSeconds();
        for (; fig.frames < limit && !pilot.done(); ++fig.frames) {
            pilot.Frame(kFrame);
            rt.Tick(kFrame);
        }
        fig.wall = wallSeconds() - w0;
        fig.cpu = cpuSeconds() - c0;
        fig.simulated = double(fig.frames) * kFrame;
        report(("mission " + std::to_string(o.mission)).c_str(), fig, pilot.ResultLine());
        return pilot.phase == BotPilot::Phase::Done ? 0 : 1;
    }

    // Free drive: the "DRIVE" button, then the bot round the road loop.
    const long limit = o.frames >= 0 ? o.frames : long(45 * 600);
    std::shared_ptr<const WorldData> world = GameplayScene::World();
    bool closed = false;
    std::vector<Vector3> loop = world ? cruiseLoop(*world, closed) : std::vector<Vector3>{};
    DriverBot* bot = nullptr;
    Vector3 last;
    double driven = 0;
    int maxCars = 0;
    TrafficSystem* traffic = rt.FindObjectOfType<TrafficSystem>();
    const char* traceEnv = std::getenv("SKIDPATROL_BOT_TRACE");
    const bool trace = traceEnv && *traceEnv && *traceEnv != '0';
    double w0 = wallSeconds(), c0 = cpuSeconds();
    for (; fig.frames < limit; ++fig.frames) {
        MyPlayerManager* p = Config::MyPlayer.get();
        if (p && !bot) {
            if (Button* drive = GameplayScene::DriveButton()) {
                drive->Press();
                bot = p->GetComponent<DriverBot>();
                if (!bot) bot = p->gameObject()->AddComponent<DriverBot>();
                bot->SetRoad(loop, closed, 20);
                last = p->transform()->position();
            }
        }
        if (bot && p) {
            Vector3 now = p->transform()->position();
            driven += double(Vector3::Distance(now, last));
            last = now;
            // An open road is driven back and forth.
            if (!closed && bot->progress > bot->lineLength() - 15) {
                std::reverse(loop.begin(), loop.end());
                bot->SetRoad(loop, false, 20);
            }
        }
        if (trace && bot && p && fig.frames % (45 * 5) == 0)
            std::fprintf(stderr, "t %5.0f pos %7.1f %7.1f v %4.1f/%4.1f prog %7.1f lat %5.1f rec %d\n",
                         double(fig.frames) * kFrame, double(p->transform()->position().x),
                         double(p->transform()->position().z), double(bot->speedNow), double(bot->targetSpeed),
                         double(bot->progress), double(bot->lateral), bot->recoveries);
        if (traffic && fig.frames % 45 == 0) maxCars = std::max(maxCars, traffic->activeCarCount());
        rt.Tick(kFrame);
    }
    fig.wall = wallSeconds() - w0;
    fig.cpu = cpuSeconds() - c0;
    fig.simulated = double(fig.frames) * kFrame;
    char extra[160];
    std::snprintf(extra, sizeof extra, "driven %.2f km, up to %d traffic cars, %d recoveries", driven / 1000.0, maxCars,
                  bot ? bot->recoveries : 0);
    report("freedrive", fig, extra);
    return 0;
}

RegisterDemo reg("bench", "--bench freedrive | --bench mission N: whole-game speed on the simulated clock", runBench);

}  // namespace
}  // namespace sp
