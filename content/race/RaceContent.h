#pragma once
// The race family's assets and scenes: the level table (four chapters of three career
// levels, then the free-mode level), the hover-car templates of the roster and the
// opponents, the four race controller templates, titles, colour pairs, stickers, rims and
// skid emitters; one scene per track and the race menu.
#include <string>

namespace sp {

struct LevelData;

class RaceContent {
public:
    static constexpr const char* kMenuScene = "RaceMenu";
    static constexpr int kChapters = 4;
    static constexpr int kLevelsPerChapter = 3;

    // Fills the runtime's race data (adding to the roster the open world registered, or
    // registering the roster first) and registers the race scenes.
    static void Register();
    // The race type's name of a level ("Circuit race", "Knockout", "Time trial", "Drift").
    static std::string RaceTypeName(const LevelData& level);
    // Sets up the save holder for level `index` of the table (chapter, slot, free mode).
    // False (logged) when there is no such level.
    static bool SelectLevel(int index);
};

}  // namespace sp
