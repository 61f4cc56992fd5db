#pragma once
// One record of the mission catalogue. What the stars and options mean depends on the
// mission type; for a drift track: star1 = drift points to win, star2/star3 = percent
// above star1 for two/three stars, opt1 = laps, opt2 = time limit (s), opt3 > 0 = car damage on.
#include <string>

#include "engine/math/Vector3.h"

namespace sp {

struct OneMission {
    int Id = 1;
    int Type = 0;
    float star3 = 0;
    float star2 = 0;
    float star1 = 0;
    float opt1 = 0;
    float opt2 = 0;
    float opt3 = 0;
    std::string line1;
    int coin = 0;
    int spotId = 0;

    // Missions of the second catalogue (data/missions) also say what they are played in,
    // where they start and where they sit in the mission list; the 24 built-in drift
    // tracks keep the defaults (car, their track's anchor, the groups of five).
    std::string vehicle = "car";  // "car" or "helicopter"
    bool hasStartAnchor = false;  // the record carries its own start anchor below
    Vector3 startPosition;        // on the ground, where the car is put at the launch
    float startYaw = 0;           // degrees, heading at the launch
    std::string group;            // the list group ("Police"...); empty: the groups of five
    int unlockStars = 0;          // total stars of every mission that open its row
    std::string layout;           // the mission's world layout (routes, zones) by name

    OneMission() = default;
    OneMission(int id, int type, float s3, float s2, float s1, float o1, float o2, float o3, std::string name,
               int coins, int spot);
};

}  // namespace sp
