// `--demo loop`: the runtime's own demo scene, headless.
#include <cstdio>

#include "app/AppRegistry.h"
#include "content/DemoScene.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"

namespace sp {
namespace {

int runDemoLoop(const Options& o) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ro.headless = true;
    Runtime rt(ro);
    Application::SetTargetFrameRate(45);
    DemoScene::Register();
    rt.LoadSceneNow("Demo");
    // Zero or more is taken as given, so 0 ticks nothing; a negative count means 45 * 4 = 180
    // ticks.
    long frames = o.frames >= 0 ? o.frames : 45 * 4;  // four simulated seconds
    // 180 ticks of 1/45 s make the four seconds; a quit request ends them early, yet the summary
    // and the save still follow.
    for (long i = 0; i < frames && !Application::quitRequested(); ++i) rt.Tick(1.0f / 45.0f);
    std::printf("%s\n", DemoScene::Summary().c_str());
    rt.prefs().Save();
    return 0;
}

RegisterDemo regLoop("loop", "the runtime demo: objects, a timed sequence, a saved preference", runDemoLoop);

}  // namespace
}  // namespace sp
