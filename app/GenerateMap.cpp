// `skidpatrol generate-map [SIZE] [FILE]`: the developer tool that writes a picture of
// the open world's mission start anchors (a red cross each on a transparent square of
// SIZE pixels, default 1024, north up), to FILE or to "Minimap.png" beside the data
// folder. It builds the world headless from data/world, puts the start anchors under
// "Missions" as the game does, and presses the tool's button once.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppRegistry.h"
#include "content/world/GameplayWorld.h"
#include "core/Config.h"
#include "core/InitMissions.h"
#include "core/MissionCatalogue.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "missions/GenerateMap.h"
#include "missions/StartMission.h"

namespace sp {
namespace {

int generateMap(const Options& o, const std::vector<std::string>& args) {
    int size = 1024;
    std::string out;
    for (const std::string& a : args) {
        int v = 0;
        auto r = std::from_chars(a.data(), a.data() + a.size(), v);
        if (r.ec == std::errc() && r.ptr == a.data() + a.size()) {
            if (v < GenerateMap::MinSize || v > GenerateMap::MaxSize) {
                std::fprintf(stderr, "generate-map: SIZE must be %d to %d pixels\n", GenerateMap::MinSize,
                             GenerateMap::MaxSize);
                return 2;
            }
            size = v;
        } else {
            out = a;
        }
    }

    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed;
    ro.headless = true;
    ro.persistent = false;  // a tool run leaves the player's preferences alone
    Runtime rt(ro);
    if (Config::AllMissions.empty()) MissionCatalogue::BuildAll();

    WorldData world = GameplayWorld::Load();
    WorldHooks hooks;
    hooks.environment = false;
    hooks.onStartAnchor = [](GameObject* anchor, const TrackData& track) {
        StartMission* s = anchor->AddComponent<StartMission>();
        s->ID = track.spot;
    };
    rt.BeginBuild();
    GameplayWorld::Build(world, hooks);
    GenerateMap* tool = GameObject::Create("GenerateMap")->AddComponent<GenerateMap>();
    tool->sizePNG = size;
    tool->outputPath = out;
    rt.EndBuild();

    if (!world.loaded) std::fprintf(stderr, "generate-map: the world data could not be read, the map is empty\n");
    const std::string path = out.empty() ? GenerateMap::DefaultPath() : out;
    if (!tool->Generate()) {
        std::fprintf(stderr, "generate-map: could not write %s\n", path.c_str());
        return 1;
    }
    std::printf("generate-map: %zu start anchors marked on %dx%d, written to %s\n", tool->anchors.size(), size, size,
                path.c_str());
    return 0;
}

RegisterCommand regGenerateMap("generate-map",
                               "generate-map [SIZE] [FILE]: picture of the mission start anchors (developer tool)",
                               generateMap);

}  // namespace
}  // namespace sp
