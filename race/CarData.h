#pragma once
// One car of the race roster as the race save keeps it: identity, price, ownership,
// colour pair, stickers, rims and tuning. Field names and order are the save file's.
#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace sp {

struct CarData {
    int32_t carID = 0;
    int32_t color = 0;  // index into the colour pairs
    int32_t price = 0;
    std::string carName;
    bool unlocked = false;  // can be driven
    bool bought = false;
    int32_t bonnetSticker = -1;  // -1 = none
    int32_t sideSticker = -1;    // -1 = none
    int32_t wheelRim = 0;
    float carAccel = 0.0f;    // drive force
    float carSpeed = 0.0f;    // top speed
    float handelling = 0.0f;  // turn rate
    float nos = 2.0f;
    int32_t SpeedUpgradeCount = 1;
    int32_t AccelUpgradeCount = 1;
    int32_t HandllingUpgradeCount = 1;
    int32_t speedTuningValue = 0;
    int32_t accelTuningValue = 0;
    int32_t handellingTunngValue = 0;
    int32_t nosTuneValue = 0;

    CarData() = default;
    // A new roster entry. The colour argument is not kept: every new car draws its colour
    // pair index at random in 0..4 from the game's generator.
    CarData(int32_t carID, int32_t color, int32_t price, std::string carName, bool unlocked, bool bought,
            float carAccel, float carSpeed, float handelling);

    // "RRGGBB" (six hex digits, either case) to a colour, each channel / 255, alpha 1.
    // Anything else logs a warning and gives opaque black.
    static Color HexToColor(const std::string& hex);

    // Floats compare by their bits, so a record equals its own round trip exactly
    // (-0 differs from 0, a NaN equals the same NaN).
    bool operator==(const CarData& o) const;
};

}  // namespace sp
