#pragma once
// The race menu: the garage (car shop, upgrades, paint, stickers, rims), the career
// chapters on a pager and the free race, each under its mode button; the coins and gems,
// the purchase panels and reward notices, and Back to the main menu.
#include <string>

namespace sp {

class RaceMenuScene {
public:
    // `page`: 0 the garage, 1 the career chapters (on chapter `chapter`, from 0), 2 the free race.
    // The share, rate and more-games links follow the preferences MainMenu::kStoreHostKey
    // and MainMenu::kDeveloperKey (empty by default: no link offered).
    static void Build(int page = 0, int chapter = 0);
};

}  // namespace sp
