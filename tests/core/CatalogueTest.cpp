// The mission catalogue: 24 drift-track runs, built the same way every time.
#include <gtest/gtest.h>

#include <set>

#include "core/Config.h"
#include "core/InitMissions.h"
#include "core/Utils.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

// Builds the catalogue twice before each test, so the expected count of 24 also shows that a
// rebuild replaces the records. The tests then check record order, sample rows, coin groups, and
// the star and prize sums worked out from a record. Lookups by id rely on ids running from 1 in
// catalogue order, which the first test checks.
struct Catalogue : test::GameTest {
    void SetUp() override {
        GameTest::SetUp();
        InitMissions::setAllMissions();
        InitMissions::setAllMissions();  // a second build must not append
    }
    // An id outside the catalogue throws from at(); id 0 does too, because 0 - 1 becomes a huge
    // index when cast to size_t.
    const OneMission& m(int id) { return *Config::AllMissions.at(size_t(id - 1)); }
};

TEST_F(Catalogue, TwentyFourRecordsWithIdEqualToPositionPlusOne) {
    ASSERT_EQ(Config::AllMissions.size(), 24u);
    for (size_t i = 0; i < Config::AllMissions.size(); ++i) {
        const OneMission& r = *Config::AllMissions[i];
        EXPECT_EQ(r.Id, int(i) + 1);
        EXPECT_EQ(Utils::MissionGetPosFromId(r.Id), int(i));
        EXPECT_EQ(r.Type, Config::typeTrackDrift);
        // These are percentages on top of the one-star value, not point counts: 1500 points for
        // one star become 1650 for two and 1800 for three.
        EXPECT_FLOAT_EQ(r.star2, 10);
        EXPECT_FLOAT_EQ(r.star3, 20);
        EXPECT_FLOAT_EQ(r.opt1, 1);
        EXPECT_FLOAT_EQ(r.opt3, r.Id >= 17 ? 1.0f : 0.0f) << "damage from mission 17 on, id " << r.Id;
    }
    // An unknown id also yields position 0, the same answer as for mission 1, so the result alone
    // does not tell whether the id was found.
    EXPECT_EQ(Utils::MissionGetPosFromId(99), 0);
}

TEST_F(Catalogue, RowsOfTheTable) {
    struct Want {
        int id;
        float points, seconds;
        int coin, spot;
        const char* name;
    };
    const Want rows[] = {
        {1, 1500, 80, 500, 1, "Docker Track"},       {2, 3600, 110, 500, 6, "Home Track"},
        {5, 2400, 105, 500, 4, "Parking Track"},     {6, 7500, 160, 1000, 2, "Speed Track"},
        {7, 6000, 155, 1000, 8, "Bridge Track"},     {8, 4300, 110, 1000, 5, "Church Track"},
        {12, 11500, 120, 1600, 3, "Mountain Track"}, {19, 10300, 110, 2500, 7, "Forest Track"},
        {20, 18100, 120, 2500, 3, "Mountain Track"}, {22, 18700, 150, 3500, 2, "Speed Track"},
        {24, 11800, 100, 3500, 5, "Church Track"},
    };
    for (const Want& w : rows) {
        SCOPED_TRACE(w.id);
        EXPECT_FLOAT_EQ(m(w.id).star1, w.points);
        EXPECT_FLOAT_EQ(m(w.id).opt2, w.seconds);
        EXPECT_EQ(m(w.id).coin, w.coin);
        EXPECT_EQ(m(w.id).spotId, w.spot);
        EXPECT_EQ(m(w.id).line1, w.name);
    }
}

TEST_F(Catalogue, GroupsOfFiveShareTheCoinPrizeAndEveryTrackIsUsed) {
    const int prize[] = {500, 1000, 1600, 2500, 3500};
    std::set<int> spots;
    for (const auto& r : Config::AllMissions) {
        // Integer division picks the group: ids 1 to 5 give index 0 and id 20 gives 3. The last
        // group, ids 21 to 24, has only four missions.
        EXPECT_EQ(r->coin, prize[(r->Id - 1) / 5]) << r->Id;
        spots.insert(r->spotId);
    }
    EXPECT_EQ(spots, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Catalogue, StarThresholdsAndCoinPrizes) {
    const OneMission& first = m(1);
    EXPECT_FLOAT_EQ(InitMissions::DriftPointsForStars(first, 1), 1500);
    EXPECT_FLOAT_EQ(InitMissions::DriftPointsForStars(first, 2), 1650);
    EXPECT_FLOAT_EQ(InitMissions::DriftPointsForStars(first, 3), 1800);
    EXPECT_EQ(InitMissions::StarsForDriftPoints(first, 1500), 1);
    // A threshold is inclusive: 1649.9 still earns one star, and exactly 1650 earns the second.
    EXPECT_EQ(InitMissions::StarsForDriftPoints(first, 1649.9f), 1);
    EXPECT_EQ(InitMissions::StarsForDriftPoints(first, 1650), 2);
    EXPECT_EQ(InitMissions::StarsForDriftPoints(first, 1799), 2);
    EXPECT_EQ(InitMissions::StarsForDriftPoints(first, 1800), 3);

    const OneMission& last = m(24);
    // Prizes grow by the same percentages as the points: 3500 + 10% is 3850 and 3500 + 20% is
    // 4200.
    EXPECT_EQ(InitMissions::CoinPrize(last, 1), 3500);
    EXPECT_EQ(InitMissions::CoinPrize(last, 2), 3850);
    EXPECT_EQ(InitMissions::CoinPrize(last, 3), 4200);
    EXPECT_EQ(InitMissions::CoinPrize(first, 2), 550);
    EXPECT_EQ(InitMissions::CoinPrize(m(11), 3), 1920);

    // Halves go to the even neighbour: 25 + 2.5 -> 27.5 -> 28, 15 + 1.5 -> 16.5 -> 16.
    OneMission odd;
    odd.coin = 25;
    odd.star2 = 10;
    EXPECT_EQ(InitMissions::CoinPrize(odd, 2), 28);
    // This is the telling case: rounding halves upwards would also give 28 above, but would give
    // 17 here.
    odd.coin = 15;
    EXPECT_EQ(InitMissions::CoinPrize(odd, 2), 16);
}

TEST_F(Catalogue, RecordsAreSharedNotCopied) {
    // Comparing the raw pointers proves that both names hold one record, so a change made through
    // either shows in the other. Index 3 holds id 4.
    Config::currentMISSION = Config::AllMissions[3];
    EXPECT_EQ(Config::currentMISSION.get(), Config::AllMissions[3].get());
    EXPECT_EQ(Config::currentMISSION->Id, 4);
}

}  // namespace
