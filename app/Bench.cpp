// Whole-game benchmarks, headless on the simulated clock (45 frames a second):
//   --bench freedrive    the driver bot cruises a loop of the open world's roads in free
//                        drive with the road traffic (BotPilot's cruise), for 10 simulated
//                        minutes (or --frames N);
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
#include "content/GameBoot.h"
#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "content/world/WorldData.h"
#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "platform/traffic/TrafficSystem.h"
#include "vehicle/DriverBot.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {
namespace {

constexpr float kBenchFrame = 1.0f / 45.0f;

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

struct Figures {
    double startup = 0, wall = 0, cpu = 0, simulated = 0;
    long frames = 0;
};

void report(const char* what, const Figures& f, const std::string& extra) {
    std::printf(
        "bench %s: start-up %.2f s; %.1f simulated s in %.2f wall s (%.0fx real time) and %.2f CPU s "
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
    GameBoot::Install(rt);
    GameScenes::Register();
    rt.LoadSceneNow(GameplayScene::SceneName);
    rt.Tick(kBenchFrame);
    fig.startup = wallSeconds() - t0;

    if (o.bench == "mission") {
        BotPilot pilot(o.mission);
        const long limit = o.frames >= 0 ? o.frames : long(45 * 600);
        double w0 = wallSeconds(), c0 = cpuSeconds();
        for (; fig.frames < limit && !pilot.done(); ++fig.frames) {
            pilot.Frame(kBenchFrame);
            rt.Tick(kBenchFrame);
        }
        fig.wall = wallSeconds() - w0;
        fig.cpu = cpuSeconds() - c0;
        fig.simulated = double(fig.frames) * kBenchFrame;
        report(("mission " + std::to_string(o.mission)).c_str(), fig, pilot.ResultLine());
        return pilot.phase == BotPilot::Phase::Done ? 0 : 1;
    }

    // Free drive: the "DRIVE" button, then the bot round the road loop.
    const long limit = o.frames >= 0 ? o.frames : long(45 * 600);
    BotPilot pilot(0);
    Vector3 last;
    bool started = false;
    double driven = 0;
    int maxCars = 0;
    TrafficSystem* traffic = rt.FindObjectOfType<TrafficSystem>();
    const char* traceEnv = std::getenv("SKIDPATROL_BOT_TRACE");
    pilot.trace = traceEnv && *traceEnv && *traceEnv != '0';
    double w0 = wallSeconds(), c0 = cpuSeconds();
    for (; fig.frames < limit && !pilot.done(); ++fig.frames) {
        pilot.Frame(kBenchFrame);
        if (MyPlayerManager* p = Config::MyPlayer.get()) {
            // Only what was driven: a respawn's jump does not count.
            Vector3 now = p->transform()->position();
            bool cruising = pilot.phase == BotPilot::Phase::Cruise;
            if (started && cruising) driven += double(Vector3::Distance(now, last));
            started = cruising;
            last = now;
        }
        if (traffic && fig.frames % 45 == 0) maxCars = std::max(maxCars, traffic->activeCarCount());
        rt.Tick(kBenchFrame);
    }
    DriverBot* bot = pilot.bot();
    fig.wall = wallSeconds() - w0;
    fig.cpu = cpuSeconds() - c0;
    fig.simulated = double(fig.frames) * kBenchFrame;
    char extra[160];
    std::snprintf(extra, sizeof extra, "driven %.2f km, up to %d traffic cars, %d recoveries, %d respawns%s",
                  driven / 1000.0, maxCars, bot ? bot->recoveries : 0, pilot.respawns,
                  pilot.phase == BotPilot::Phase::Failed ? " (the bot gave up)" : "");
    report("freedrive", fig, extra);
    return 0;
}

RegisterDemo regWorldBench("bench", "--bench freedrive | --bench mission N: whole-game speed on the simulated clock",
                           runBench);

}  // namespace
}  // namespace sp
