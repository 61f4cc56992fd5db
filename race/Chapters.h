#pragma once
// One career chapter of the race save: its name, which of its three level slots are won,
// and whether it is open. The save file records it as the class nested in GameData.
#include <cstdint>
#include <string>
#include <vector>

namespace sp {

struct Chapters {
    std::string chapterName;
    std::vector<int32_t> completeLevels = std::vector<int32_t>(3, 0);  // 1 = that slot won
    bool completed = false;                                            // not used by the logic
    bool unlocked = false;

    Chapters() = default;
    Chapters(std::string name, bool isUnlocked);

    bool operator==(const Chapters&) const = default;
};

}  // namespace sp
