#pragma once
// The race save record: the coin wallet of the whole game (balance), gems, the career
// chapters, the car roster and the stickers and rims owned. Field names and order are the
// save file's. A default-constructed record is the first-start record.
#include <cstdint>
#include <vector>

#include "race/CarData.h"
#include "race/Chapters.h"

namespace sp {

struct GameData {
    using Chapters = sp::Chapters;  // nested in GameData in the save file

    int32_t balance = 500;  // coins, shared with the open world
    int32_t gems = 50;
    int32_t maxBalance = 9999999;  // not used by the logic
    int64_t playerXp = 0;
    int32_t chaptersUnlocked = 1;  // not used by the logic
    std::vector<Chapters> chapters = DefaultChapters();
    int32_t unlockedCars = 1;     // not used by the logic
    int32_t selectedCar = 0;      // last car chosen in the shop
    int32_t selectedChapter = 0;  // not used by the logic
    std::vector<CarData> carData = DefaultCarData();
    std::vector<int32_t> bonnetStickers = DefaultBonnetStickers();  // 1 = owned
    std::vector<int32_t> sideStickers = DefaultSideStickers();      // 1 = owned
    std::vector<int32_t> rims = DefaultRims();                      // 1 = owned

    // The first-start record; each car draws its random colour (see CarData).
    GameData() = default;

    // A record with the scalar defaults and empty arrays, for readers that fill it from a
    // file: like a deserialiser, it runs no constructor logic and draws no random numbers.
    struct Unfilled {};
    explicit GameData(Unfilled) : chapters(), carData(), bonnetStickers(), sideStickers(), rims() {}

    // "Chapter01" open, "Chapter02".."Chapter04" locked, no slot won.
    static std::vector<Chapters> DefaultChapters();
    // The ten cars "Car1".."Car10"; only the first is unlocked and bought.
    static std::vector<CarData> DefaultCarData();
    static std::vector<int32_t> DefaultBonnetStickers() { return std::vector<int32_t>(9, 0); }
    static std::vector<int32_t> DefaultSideStickers() { return std::vector<int32_t>(6, 0); }
    // Rim style 0 is free.
    static std::vector<int32_t> DefaultRims() { return {1, 0, 0, 0, 0, 0, 0, 0, 0}; }

    bool operator==(const GameData&) const = default;
};

}  // namespace sp
