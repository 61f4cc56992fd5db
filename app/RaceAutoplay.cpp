// The race family from the command line, headless on the simulated clock (45 frames a
// second):
//   --list-races              one line per race level: index, race type, track, name;
//   --autoplay --race LEVEL   the race bot (RacePilot) plays the level and prints its line;
//   --bench race LEVEL        the level raced with its AI cars for a longer race (eight
//                             laps, or --frames N), printing simulated seconds per wall and
//                             per CPU second.
// Without --data-dir the runs keep the race save in memory: the player's own progress is
// not touched, and the same seed gives the same line.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "app/AppRegistry.h"
#include "app/RacePilot.h"
#include "content/GameBoot.h"
#include "content/GameScenes.h"
#include "content/race/RaceContent.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "race/GameManager.h"
#include "race/RuntimeData.h"

namespace sp {
namespace {

constexpr float kRaceFrame = 1.0f / 45.0f;

double raceCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double raceWallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Session {
    RuntimeOptions ro;
    std::unique_ptr<Runtime> rt;

    explicit Session(const Options& o, bool persistentAllowed) {
        ro.dataDir = o.dataDir;
        ro.persistent = persistentAllowed && !o.dataDir.empty();
        ro.seed = o.seed != 0 ? o.seed : 1;
        ro.headless = true;
        rt = std::make_unique<Runtime>(ro);
        if (ro.persistent) Debug::OpenLogFile(Application::persistentDataPath() + "/skidpatrol.log");
        GameBoot::Install(*rt);
        GameScenes::Register();
    }
    ~Session() {
        if (ro.persistent) Debug::CloseLogFile();
    }
};

int listRaces(const Options& o) {
    Session s(o, false);
    auto rd = RuntimeData::Instance();
    if (!rd) return 1;
    for (size_t i = 0; i < rd->levels.size(); ++i) {
        const LevelData& l = rd->levels[i];
        std::printf("%zu\t%s\t%s\t%s%s\n", i, RaceContent::RaceTypeName(l).c_str(), l.sceneName.c_str(),
                    l.levelNames.c_str(), i + 1 == rd->levels.size() ? " (free mode)" : "");
    }
    return 0;
}

// Loads the level's scene with the level selected; false when there is no such level.
bool loadLevel(Session& s, int level) {
    if (!RaceContent::SelectLevel(level)) {
        std::fprintf(stderr, "skidpatrol: no race level %d (see --list-races)\n", level);
        return false;
    }
    auto rd = RuntimeData::Instance();
    s.rt->LoadSceneNow(rd->levels[size_t(level)].sceneName);
    return true;
}

int runRace(const Options& o) {
    Session s(o, true);
    if (!loadLevel(s, o.race)) return 2;
    RacePilot pilot(o.race);
    const long limit = o.frames >= 0 ? o.frames : long(45 * 900);
    for (long i = 0; i < limit && !pilot.done() && !Application::quitRequested(); ++i) {
        pilot.Frame();
        s.rt->Tick(kRaceFrame);
    }
    pilot.Frame();
    std::printf("%s\n", pilot.ResultLine().c_str());
    return pilot.done() ? 0 : 1;
}

int benchRace(const Options& o) {
    Session s(o, false);
    double t0 = raceWallSeconds();
    // A longer race than the level's, so the whole run is racing with every car.
    if (auto rd = RuntimeData::Instance(); rd && o.race >= 0 && o.race < int(rd->levels.size()))
        rd->levels[size_t(o.race)].laps = 8;
    if (!loadLevel(s, o.race)) return 2;
    RacePilot pilot(o.race);
    pilot.Frame();
    s.rt->Tick(kRaceFrame);
    const double startup = raceWallSeconds() - t0;
    const long limit = o.frames >= 0 ? o.frames : long(45 * 300);
    long frames = 0;
    int maxCars = 0;
    double w0 = raceWallSeconds(), c0 = raceCpuSeconds();
    for (; frames < limit && !pilot.done(); ++frames) {
        pilot.Frame();
        s.rt->Tick(kRaceFrame);
        if (GameManager* gm = GameManager::InstanceIfAny()) maxCars = std::max(maxCars, int(gm->cars.size()));
    }
    const double wall = raceWallSeconds() - w0, cpu = raceCpuSeconds() - c0, sim = double(frames) * kRaceFrame;
    std::printf(
        "bench race %d: start-up %.2f s; %.1f simulated s in %.2f wall s (%.0fx real time) and %.2f CPU s "
        "(%.0f simulated s per CPU second); %ld frames, %.3f ms a frame; %d cars (%d AI); %s\n",
        o.race, startup, sim, wall, wall > 0 ? sim / wall : 0.0, cpu, cpu > 0 ? sim / cpu : 0.0, frames,
        frames > 0 ? wall * 1000.0 / double(frames) : 0.0, maxCars, maxCars > 0 ? maxCars - 1 : 0,
        pilot.done() ? pilot.ResultLine().c_str() : "still racing");
    return 0;
}

RegisterDemo regList("list-races", "--list-races: one line per race level (index, race type, track, name)", listRaces);
RegisterDemo regRace("race", "--autoplay --race LEVEL: the race bot plays a race level and prints the result", runRace);
RegisterDemo regBench("bench-race", "--bench race LEVEL: race speed with the AI cars on the simulated clock",
                      benchRace);

}  // namespace
}  // namespace sp
