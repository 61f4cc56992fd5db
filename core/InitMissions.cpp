/*
 * Fills the shared mission list from a constant table, then rates a run in two steps: drift points
 * to stars, stars to coins. On drift tracks both steps read star2 and star3 as percentages, so
 * changing one moves a star's threshold and its payout together. The rating methods use only the
 * mission passed in.
 */
#include "core/InitMissions.h"

#include <memory>

#include "core/Config.h"
#include "engine/math/Mathf.h"

namespace sp {

namespace {

struct Row {
    float points;   // star1
    float seconds;  // opt2
    float damage;   // opt3
    int coin;
    int spot;
};

const char* trackName(int spot) {
    switch (spot) {
        case 1: return "Docker Track";
        case 2: return "Speed Track";
        case 3: return "Mountain Track";
        case 4: return "Parking Track";
        case 5: return "Church Track";
        case 6: return "Home Track";
        case 7: return "Forest Track";
        case 8: return "Bridge Track";
        default: return "";
    }
}

// Ids come from row position, so inserting or reordering rows renumbers the missions after them.
// Rows 17 to 24 set damage to 1.
constexpr Row kCatalogue[] = {
    {1500, 80, 0, 500, 1},  {3600, 110, 0, 500, 6},   {4600, 120, 0, 500, 7},   {5800, 130, 0, 500, 3},
    {2400, 105, 0, 500, 4}, {7500, 160, 0, 1000, 2},  {6000, 155, 0, 1000, 8},  {4300, 110, 0, 1000, 5},
    {4100, 65, 0, 1000, 1}, {7200, 100, 0, 1000, 6},  {7400, 110, 0, 1600, 7},  {11500, 120, 0, 1600, 3},
    {5700, 95, 0, 1600, 4}, {12400, 150, 0, 1600, 2}, {9500, 145, 0, 1600, 8},  {7500, 100, 0, 2500, 5},
    {6900, 65, 1, 2500, 1}, {10900, 100, 1, 2500, 6}, {10300, 110, 1, 2500, 7}, {18100, 120, 1, 2500, 3},
    {9300, 95, 1, 3500, 4}, {18700, 150, 1, 3500, 2}, {14300, 145, 1, 3500, 8}, {11800, 100, 1, 3500, 5},
};

}  // namespace

void InitMissions::setAllMissions() {
    // Clearing first keeps a repeated call from duplicating Ids; a record still held by
    // Config::currentMISSION outlives it.
    Config::AllMissions.clear();
    Config::AllMissions.reserve(std::size(kCatalogue));
    int id = 1;
    for (const Row& r : kCatalogue) {
        // The percentages go in as star3 (20), then star2 (10), ahead of the star1 points.
        Config::AllMissions.push_back(std::make_shared<OneMission>(id++, Config::typeTrackDrift, 20.0f, 10.0f, r.points,
                                                                   1.0f, r.seconds, r.damage, trackName(r.spot), r.coin,
                                                                   r.spot));
    }
}

// With star1 at 1500, two stars need 1650 and three need 1800.
float InitMissions::DriftPointsForStars(const OneMission& m, int stars) {
    if (stars >= 3) return m.star1 + m.star1 * m.star3 / 100.0f;
    if (stars == 2) return m.star1 + m.star1 * m.star2 / 100.0f;
    return m.star1;
}

// Tests the highest threshold first; points below star1 still give 1.
int InitMissions::StarsForDriftPoints(const OneMission& m, float points) {
    if (points >= DriftPointsForStars(m, 3)) return 3;
    if (points >= DriftPointsForStars(m, 2)) return 2;
    return 1;
}

// A 500 coin drift mission pays 500, 550 or 600.
int InitMissions::CoinPrize(const OneMission& m, int stars) {
    float c = float(m.coin);
    // star2 and star3 are the bonus percentages of a drift track only; for the other types
    // they are times, counts or distances, and the bonus is the drift tracks' 10 and 20 %.
    const bool drift = m.Type == Config::typeTrackDrift;
    const float b2 = drift ? m.star2 : 10.0f, b3 = drift ? m.star3 : 20.0f;
    if (stars >= 3) return Mathf::RoundToInt(c + c * b3 / 100.0f);
    if (stars == 2) return Mathf::RoundToInt(c + c * b2 / 100.0f);
    return m.coin;
}

}  // namespace sp
