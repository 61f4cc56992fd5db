#pragma once
// One race level scene: a track with its camera, the race HUD, messages and sounds.
// The HUD's start creates the race controller of the level selected in the save holder.
#include <string>

namespace sp {

class RaceLevelScene {
public:
    static void Build(const std::string& trackName);
};

}  // namespace sp
