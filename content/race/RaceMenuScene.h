#pragma once
// The race menu: every level of the table by chapter (levels of locked chapters greyed),
// the free-mode race, the coins, and Back to the main menu. A level button sets up the
// save holder and loads the level's scene.
namespace sp {

class RaceMenuScene {
public:
    static void Build();
};

}  // namespace sp
