/*
 * Builds the race save records that the tests compare, and turns fixture files into raw bytes to
 * compare them with. Unusual starts from FixedDefault, so neither record keeps a random colour and
 * both come out the same on each run.
 */
#pragma once
// Records shared by the race save tests, matching the ones the .NET fixture tool writes
// (tests/engine/nrbf/dotnet/Fixtures.cs).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "race/GameData.h"

namespace sp::test {

inline std::string FixturePath(const std::string& name) {
    return std::string(SP_SOURCE_DIR) + "/tests/engine/nrbf/data/" + name;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    // A file that can't be opened gives an empty vector, not an error.
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The first-start record with colours 0,1,2,3,4,0,1,... instead of random ones.
inline GameData FixedDefault() {
    GameData g;
    for (size_t i = 0; i < g.carData.size(); ++i) g.carData[i].color = static_cast<int32_t>(i % 5);
    return g;
}

inline GameData Unusual() {
    GameData g = FixedDefault();
    g.balance = -7;
    g.gems = std::numeric_limits<int32_t>::max();
    g.maxBalance = std::numeric_limits<int32_t>::min();
    // 2^40 + 123 is 1099511627899, which a 32-bit field would cut short.
    g.playerXp = (int64_t{1} << 40) + 123;
    g.selectedCar = 9;
    g.chapters[1].chapterName = "Chapitre \u00e9t\u00e9 \u2014 \U0001F693";
    g.chapters[1].completeLevels = {1, 0, 1};
    g.chapters[1].completed = true;
    g.chapters[2].chapterName = "";
    g.carData[3].carAccel = 17.8f;
    g.carData[3].bonnetSticker = -1;
    g.carData[3].sideSticker = 5;
    g.carData[4].carSpeed = std::numeric_limits<float>::infinity();
    // Negative zero equals 0.0f under ==, so only its bits show whether the sign was kept.
    g.carData[5].handelling = -0.0f;
    g.carData[6].nos = 1.0e-45f;
    g.carData[7].carAccel = std::numeric_limits<float>::max();
    g.carData[8].carName = std::string(300, 'x');
    g.bonnetStickers.assign(1000, 0);
    // Runs -1, 0, 1, -1 and so on; the cast comes before the subtraction because size_t would wrap
    // at 0 - 1.
    for (size_t i = 0; i < g.bonnetStickers.size(); ++i) g.bonnetStickers[i] = static_cast<int32_t>(i % 3) - 1;
    g.sideStickers.clear();
    return g;
}

}  // namespace sp::test
