// skidpatrol: the game's executable.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppRegistry.h"
#include "app/Options.h"

using namespace sp;

namespace {

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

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
    if (demo.empty()) {
        // Until the window exists the game starts its headless demo.
        if (!o.headless && !haveDisplay()) std::printf("skidpatrol: no display found, running headless\n");
        else if (!o.headless) std::printf("skidpatrol: the window is not built yet, running the headless demo\n");
        demo = "loop";
    }
    auto& demos = AppRegistry::demos();
    auto it = demos.find(demo);
    if (it == demos.end()) {
        std::fprintf(stderr, "skidpatrol: unknown demo '%s'\n\n%s", demo.c_str(), fullUsage().c_str());
        return 2;
    }
    return it->second(o);
}
