// skidpatrol: the game's executable.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppRegistry.h"
#include "app/Options.h"
#include "app/WindowLoop.h"
#include "engine/io/AtomicFile.h"

using namespace sp;

namespace {

// The command and demo list is read from the registry on each call, so a newly registered help
// entry shows up without an edit here.
std::string fullUsage() {
    std::string s = UsageText();
    s += "\nCommands and demos:\n";
    for (auto& [k, v] : AppRegistry::help()) s += "  " + k + ": " + v + "\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string err;
    auto opts = ParseOptions(argc, argv, err);
    if (!opts) {
        std::fprintf(stderr, "skidpatrol: %s\n\n%s", err.c_str(), fullUsage().c_str());
        return 2;
    }
    const Options& o = *opts;
    if (o.help) {
        std::printf("%s", fullUsage().c_str());
        return 0;
    }
    if (o.version) {
        std::printf("skidpatrol %s\n", SP_VERSION);
        return 0;
    }
    if (!o.screenshot.empty()) {
        // Only to a new or regular file in a folder that is there (never a device, never a
        // folder made up): said before anything runs.
        std::string why;
        if (!AtomicFile::CanWriteNewOrRegular(o.screenshot, &why)) {
            std::fprintf(stderr, "skidpatrol: --screenshot %s: %s\n", o.screenshot.c_str(), why.c_str());
            return 2;
        }
    }
    if (!o.command.empty()) {
        auto& cmds = AppRegistry::commands();
        auto it = cmds.find(o.command[0]);
        if (it == cmds.end()) {
            std::fprintf(stderr, "skidpatrol: unknown command '%s'\n\n%s", o.command[0].c_str(), fullUsage().c_str());
            return 2;
        }
        return it->second(o, std::vector<std::string>(o.command.begin() + 1, o.command.end()));
    }
    std::string demo = o.demo;
    // The race family: the level list, and the bot or a benchmark on a race level.
    if (demo.empty() && o.listRaces) demo = "list-races";
    if (demo.empty() && o.bench == "race") demo = "bench-race";
    if (demo.empty() && o.race >= 0 && o.autoplay && (o.headless || !WindowLoop::CanOpenWindow()) &&
        o.screenshot.empty())
        demo = "race";
    if (demo.empty()) {
        // The window when there is a display; headless runs draw only to take a screenshot.
        if (!o.headless && WindowLoop::CanOpenWindow()) {
            if (auto rc = WindowLoop::Run(o, false)) return *rc;
            if (o.bench.empty())
                std::printf("skidpatrol: the window could not open, running the headless autoplay of mission %d\n",
                            o.mission);
        } else if (!o.headless && o.bench.empty()) {
            std::printf("skidpatrol: no display found, running the headless autoplay of mission %d\n", o.mission);
        } else if (o.bench.empty() && !o.autoplay && o.screenshot.empty()) {
            std::printf("skidpatrol: headless, running the autoplay of mission %d\n", o.mission);
        }
        if (!o.screenshot.empty()) {
            if (auto rc = WindowLoop::Run(o, true)) return *rc;
            std::fprintf(stderr, "skidpatrol: no offscreen renderer for the screenshot\n");
            return 1;
        }
        // Without a window the game plays itself: the driver bot runs a mission (or a benchmark).
        demo = o.bench.empty() ? "autoplay" : "bench";
    }
    auto& demos = AppRegistry::demos();
    auto it = demos.find(demo);
    if (it == demos.end()) {
        std::fprintf(stderr, "skidpatrol: unknown demo '%s'\n\n%s", demo.c_str(), fullUsage().c_str());
        return 2;
    }
    return it->second(o);
}
