#pragma once
// Builds the mission catalogue, Config::AllMissions: 24 timed drift-track runs on the
// eight tracks of the open world, in five groups that share a coin prize.
#include "core/OneMission.h"

namespace sp {

class InitMissions {
public:
    InitMissions() = delete;

    // Empties the catalogue (or makes it) and appends the 24 records in Id order.
    static void setAllMissions();

    // Stars of a won drift-track run with `points` drift points: 3 from star1 + star3 %,
    // 2 from star1 + star2 %, else 1. The caller decides whether the run was won at all.
    static int StarsForDriftPoints(const OneMission& m, float points);
    // Drift points needed for `stars` (1..3) stars.
    static float DriftPointsForStars(const OneMission& m, int stars);
    // Coin prize for `stars` stars: coin, coin + star2 %, coin + star3 %, rounded half to even.
    static int CoinPrize(const OneMission& m, int stars);
};

}  // namespace sp
