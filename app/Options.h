#pragma once
// Command-line options of the skidpatrol executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sp {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool windowed = false;
    bool fullscreen = false;
    int width = 0, height = 0;
    long frames = -1;  // -1: until quit
    uint32_t seed = 0;
    std::string dataDir;
    std::string demo;  // named headless demo
    std::string screenshot;
    std::string versionServer;         // base address of the launch report server; empty: none
    std::vector<std::string> command;  // sub-command and its arguments (e.g. "save dump FILE")
    std::string scene;                 // start the window on this scene instead of the splash
    bool autoplay = false;             // the driver bot plays a catalogue mission
    int mission = 1;                   // the catalogue mission of --autoplay and --bench mission
    bool missionSet = false;           // --mission was given
    std::string bench;                 // whole-game benchmark: "freedrive", "mission" or "race"
    int race = -1;                     // the race level of --autoplay --race and --bench race (-1: none)
    bool listRaces = false;            // --list-races
};

// Parses argv; on error returns nullopt and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string UsageText();

}  // namespace sp
