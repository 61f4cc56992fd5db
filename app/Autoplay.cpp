// `--headless --autoplay --mission N [--seed S]`: the driver bot plays catalogue mission N
// in the open world through the game's own flow (see BotPilot) on the simulated clock, and
// one line tells how it went. Without --data-dir the run keeps its preferences in memory:
// the player's own save is not touched and the same seed gives the same line.
//
// The run plays as a returning player (the first-launch flag is set), so that the mission
// starts at its own track's anchor.
#include <cstdio>
#include <cstdlib>

#include "app/AppRegistry.h"
#include "app/BotPilot.h"
#include "content/GameBoot.h"
#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"

namespace sp {
namespace {

constexpr float kAutoplayFrame = 1.0f / 45.0f;

int runAutoplay(const Options& o) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.persistent = !o.dataDir.empty();
    ro.seed = o.seed != 0 ? o.seed : 1;
    ro.headless = true;
    Runtime rt(ro);
    GameBoot::Install(rt);
    GameSceneSettings gs;
    gs.versionServer = o.versionServer;
    GameScenes::Register(gs);
    rt.LoadSceneNow(GameplayScene::SceneName);

    BotPilot pilot(o.mission);
    const char* trace = std::getenv("SKIDPATROL_BOT_TRACE");
    pilot.trace = trace && *trace && *trace != '0';
    const long limit = o.frames >= 0 ? o.frames : long(45 * 600);
    for (long i = 0; i < limit && !pilot.done() && !Application::quitRequested(); ++i) {
        pilot.Frame(kAutoplayFrame);
        rt.Tick(kAutoplayFrame);
    }
    std::printf("%s\n", pilot.ResultLine().c_str());
    if (ro.persistent) rt.prefs().Save();
    return pilot.ExitCode();
}

RegisterDemo regAutoplay("autoplay", "the driver bot plays --mission N in the open world and prints the result",
                         runAutoplay);

}  // namespace
}  // namespace sp
