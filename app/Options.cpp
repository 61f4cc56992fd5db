/*
 * Turns the argument list into one Options value in a single pass from left to right, and holds
 * the help text. Flags set a field directly, while options with a value take the next argument and
 * check it on the spot. The first bad argument ends the parse with a message and no Options, so a
 * half-filled result never reaches the caller. Once a bare word appears, the rest of the line
 * belongs to a sub-command.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace sp {

namespace {
// True only when the whole string is one number that fits T. "12x" stops at the x and fails, as do
// an empty string, a leading space or plus sign and an overflow. A false result can still leave 12
// in out, so callers must not use it then.
template <class T>
bool toNumber(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

// This text is kept by hand and nothing ties it to the parser, so a new option has to be added in
// both places.
std::string UsageText() {
    return "Usage: skidpatrol [options]\n"
           "       skidpatrol save dump FILE | save write-default FILE | save from-json JSON FILE\n"
           "\n"
           "Options:\n"
           "  --help              show this text\n"
           "  --version           print the version\n"
           "  --headless          run without a window (no display needed)\n"
           "  --windowed          open in a window\n"
           "  --fullscreen        open full screen\n"
           "  --size WxH          window size, e.g. 1280x720\n"
           "  --frames N          stop after N frames (a bot run cut off before its mission\n"
           "                      ends says \"unfinished\" and exits with 3)\n"
           "  --seed N            seed the random numbers (same seed, same run)\n"
           "  --data-dir DIR      folder for preferences, saves and the log\n"
           "                      (default $XDG_DATA_HOME/skidpatrol)\n"
           "  --demo NAME         run a built-in demo: loop\n"
           "  --screenshot FILE   save a PNG of the last frame\n"
           "  --version-server URL  send the launch report to this server (default: none)\n"
           "  --scene NAME        open the window on this scene (Splash, CarMenu, Gameplay,\n"
           "                      TestWorld, Demo) instead of the splash\n"
           "  --autoplay          the driver bot plays a mission (with --mission N, default 1)\n"
           "                      and prints its result; headless or in the window\n"
           "  --mission N         catalogue mission (1..24, 101... for the second catalogue) for\n"
           "                      --autoplay and --bench mission\n"
           "  --list-missions     print one line per mission: id, type, vehicle, name\n"
           "                      (0: no mission, the bot cruises the roads in free drive)\n"
           "  --bench freedrive   (headless) 10 simulated minutes of free drive with traffic,\n"
           "                      printing simulated seconds per wall and per CPU second\n"
           "  --bench mission N   (headless) the same for the bot playing mission N\n"
           "  --race LEVEL        with --autoplay: the bot races level LEVEL of the race table\n"
           "                      (see --list-races) and prints one result line\n"
           "  --list-races        print the race levels: index, race type, track\n"
           "  --bench race LEVEL  (headless) race level LEVEL with its AI cars, printing\n"
           "                      simulated seconds per wall and per CPU second\n";
}

// An option given twice keeps its last value, and fields not mentioned keep the defaults from the
// struct. Conflicting flags are not refused here: windowed and fullscreen can both end up set.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Takes the index by reference and moves it onto the value, so the main loop does not read
    // that value again as an option. It does not look at the content: "--demo --help" stores
    // "--help" as the demo name.
    auto need = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Everything after the first bare word goes to the sub-command untouched, even words that
        // look like options. Global options therefore have to come before it.
        if (!o.command.empty()) {
            o.command.push_back(a);
            continue;
        }
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--windowed") o.windowed = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--size") {
            const char* v = need(i, "--size");
            if (!v) return std::nullopt;
            std::string s = v;
            auto x = s.find('x');
            // The missing x is tested first because the substr calls rely on its position.
            // "1280x720" splits into 1280 and 720; "1280x720x2" fails since "720x2" is not wholly
            // a number, and "1280x" fails on the empty height.
            if (x == std::string::npos || !toNumber(s.substr(0, x), o.width) || !toNumber(s.substr(x + 1), o.height) ||
                o.width < 160 || o.height < 120 || o.width > 16384 || o.height > 16384) {
                error = "--size wants WxH, e.g. 1280x720";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            const char* v = need(i, "--frames");
            if (!v) return std::nullopt;
            // Zero is a valid count, but negatives are refused because -1 in the field means no
            // limit was given.
            if (!toNumber(std::string(v), o.frames) || o.frames < 0) {
                error = "--frames wants a number of frames";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const char* v = need(i, "--seed");
            if (!v) return std::nullopt;
            // The field is unsigned and 32 bits wide, so "-1" and anything above 4294967295 are
            // refused here too.
            if (!toNumber(std::string(v), o.seed)) {
                error = "--seed wants a whole number";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const char* v = need(i, "--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--demo") {
            const char* v = need(i, "--demo");
            if (!v) return std::nullopt;
            o.demo = v;
        } else if (a == "--version-server") {
            const char* v = need(i, "--version-server");
            if (!v) return std::nullopt;
            o.versionServer = v;
        } else if (a == "--scene") {
            const char* v = need(i, "--scene");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (a == "--list-missions") {
            // Shares the demo field, so whichever of this and --demo comes last on the line wins.
            o.demo = "list-missions";
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--mission") {
            const char* v = need(i, "--mission");
            if (!v) return std::nullopt;
            if (!toNumber(std::string(v), o.mission) || o.mission < 0 || o.mission > 999) {
                error = "--mission wants a mission number, e.g. 1 (0: free drive)";
                return std::nullopt;
            }
            // The number alone cannot show whether the option was given, since its default of 1 is
            // also a valid choice.
            o.missionSet = true;
        } else if (a == "--race") {
            const char* v = need(i, "--race");
            if (!v) return std::nullopt;
            if (!toNumber(std::string(v), o.race) || o.race < 0 || o.race > 999) {
                error = "--race wants a race level, e.g. 0 (see --list-races)";
                return std::nullopt;
            }
        } else if (a == "--list-races") {
            o.listRaces = true;
        } else if (a == "--bench") {
            const char* v = need(i, "--bench");
            if (!v) return std::nullopt;
            o.bench = v;
            if (o.bench != "freedrive" && o.bench != "mission" && o.bench != "race") {
                error = "--bench wants freedrive, mission N or race LEVEL";
                return std::nullopt;
            }
            // "--bench race LEVEL".
            if (o.bench == "race") {
                // The level is required, so a missing or unreadable next argument is an error. It
                // is read ahead of the index, which moves past it only after the check.
                int n = 0;
                if (i + 1 >= argc || !toNumber(std::string(argv[i + 1]), n) || n < 0 || n > 999) {
                    error = "--bench race wants a race level, e.g. 0";
                    return std::nullopt;
                }
                o.race = n;
                ++i;
            }
            // "--bench mission N": the number may follow directly.
            if (o.bench == "mission" && i + 1 < argc) {
                // The number is optional here. In "--bench mission --headless" the next word is
                // not a number, so the index stays put and the loop then handles --headless as
                // usual. A word that is a number but out of range, such as 0, is an error instead
                // of being left for the loop.
                int n = 0;
                if (toNumber(std::string(argv[i + 1]), n)) {
                    if (n < 1 || n > 999) {
                        error = "--bench mission wants a mission number, e.g. 1";
                        return std::nullopt;
                    }
                    o.mission = n;
                    o.missionSet = true;
                    ++i;
                }
            }
        } else if (a == "--screenshot") {
            const char* v = need(i, "--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a.rfind("--", 0) == 0) {
            // Only the double dash marks an unknown option. A word with a single dash, other than
            // -h, falls through and starts the sub-command.
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            o.command.push_back(a);
        }
    }
    return o;
}

}  // namespace sp
