#pragma once
// The read-only look data of the race cars, loaded from the resource
// "GlobalCarDataObject": colour pairs, rims, stickers and skid emitters.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "race/ColorPallets.h"
#include "race/WheelRims.h"

namespace sp {

class Texture2D;

class GlobalCarData {
public:
    static constexpr const char* ResourceName = "GlobalCarDataObject";
    // A new roster record draws its colour among the first five pairs.
    static constexpr int DefaultColorCount = 5;

    Prefab asphaltSkidParticle;
    Prefab dirtSkidParticle;
    std::vector<ColorPallets> colorPallets;
    std::vector<std::string> glabalPhysicsMats;  // not used
    std::vector<WheelRims> wheelsRims;
    std::vector<std::shared_ptr<Texture2D>> bonnetStickers;
    std::vector<std::shared_ptr<Texture2D>> sideStickers;

    // The shared instance; null (with a log line) when the project has none.
    static std::shared_ptr<GlobalCarData> Instance();
    // The five colour pairs a new car can get; emitters, rims and stickers are left to content.
    static std::shared_ptr<GlobalCarData> CreateDefault();
    static void Register(std::shared_ptr<GlobalCarData> data);
};

}  // namespace sp
