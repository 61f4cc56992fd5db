#pragma once
// One record of the mission catalogue. What the stars and options mean depends on the
// mission type; for a drift track: star1 = drift points to win, star2/star3 = percent
// above star1 for two/three stars, opt1 = laps, opt2 = time limit (s), opt3 > 0 = car damage on.
#include <string>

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

    OneMission() = default;
    OneMission(int id, int type, float s3, float s2, float s1, float o1, float o2, float o3, std::string name,
               int coins, int spot);
};

}  // namespace sp
