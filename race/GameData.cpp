/*
 * Lists the starting chapters and the starting car roster. They make up a new record, and their
 * tails fill up saved lists that are too short, so the order of the entries matters.
 */
#include "race/GameData.h"

namespace sp {

std::vector<Chapters> GameData::DefaultChapters() {
    return {Chapters("Chapter01", true), Chapters("Chapter02", false), Chapters("Chapter03", false),
            Chapters("Chapter04", false)};
}

std::vector<CarData> GameData::DefaultCarData() {
    // A saved roster of four cars is completed with entries 4 to 9 of this list, "Car5" to
    // "Car10". Building the list draws ten random colours.
    std::vector<CarData> cars;
    cars.reserve(10);
    // carID, colour (redrawn), price, name, unlocked, bought, accel, speed, handling
    cars.emplace_back(0, 0, 0, "Car1", true, true, 15.0f, 90.0f, 2.5f);
    cars.emplace_back(1, 0, 500, "Car2", false, false, 16.0f, 70.0f, 2.3f);
    cars.emplace_back(2, 0, 1500, "Car3", false, false, 17.0f, 70.0f, 2.5f);
    cars.emplace_back(3, 0, 3000, "Car4", false, false, 17.8f, 90.0f, 3.0f);
    cars.emplace_back(4, 0, 7000, "Car5", false, false, 18.0f, 90.0f, 3.0f);
    cars.emplace_back(5, 0, 9000, "Car6", false, false, 18.0f, 80.0f, 3.0f);
    cars.emplace_back(6, 0, 11000, "Car7", false, false, 20.0f, 100.0f, 3.0f);
    cars.emplace_back(7, 0, 17000, "Car8", false, false, 24.0f, 120.0f, 3.0f);
    cars.emplace_back(8, 0, 19000, "Car9", false, false, 26.0f, 140.0f, 3.2f);
    cars.emplace_back(9, 0, 25000, "Car10", false, false, 25.0f, 160.0f, 3.5f);
    return cars;
}

}  // namespace sp
