#pragma once
// Reads the open world from data/world/world.json and data/world/tracks.json and works
// out everything derived from it: sampled centre lines with height profiles, the
// finished height grid, bridges, course nodes, start and respawn poses, spot pads,
// water volumes and the props laid out by rows, roadsides and scatters.
//
// Bad input never stops the game: a missing or corrupt file gives a flat world with no
// tracks (and `loaded` false); a bad entry is dropped. Each problem is logged once and
// listed in WorldData::problems.
#include <string>

#include "content/world/WorldData.h"

namespace sp {

class WorldDataLoader {
public:
    // `dir` holds world.json and tracks.json (normally <data>/world).
    static WorldData Load(const std::string& dir);
    // The same from JSON texts (tests).
    static WorldData FromText(const std::string& worldJson, const std::string& tracksJson,
                              const std::string& sourceName = "memory");
    // A flat, empty world of the usual size: what the game drives on when the data is unusable.
    static WorldData Fallback(const std::string& why);
    static std::string DefaultDir();
    // Distance from a road's centre line to the middle of each of its traffic lanes.
    static float LaneOffset(float roadWidth);
    // How far from a road's centre line the player's car starts (and respawns): clear of
    // both traffic lanes.
    static float StartShoulder(float roadWidth);
};

}  // namespace sp
