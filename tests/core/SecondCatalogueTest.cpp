// The second mission catalogue: records read from data/missions after the 24 built-in
// ones, bad files and bad records skipped with a reason, lookups by id reaching them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Config.h"
#include "core/InitMissions.h"
#include "core/MissionCatalogue.h"
#include "core/Utils.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

// The second record leaves out the vehicle and gives its own unlockStars, so one text shows both a
// file default (4 stars for 101) and a record overriding it (9 for 102). Other tests here count on
// exactly two records with ids 101 and 102.
const char* kGood = R"({
  "format": 1, "group": "Police", "unlockStars": 4,
  "missions": [
    {"id": 101, "type": 44, "name": "Getaway", "vehicle": "car", "star2": 20, "star3": 40,
     "opt1": 90, "coin": 1500, "start": {"x": 10, "z": -20, "yaw": 90}, "layout": "coast"},
    {"id": 102, "type": 46, "name": "Boss", "unlockStars": 9, "start": {"x": 1, "z": 2}}
  ]})";

using SecondCatalogue = test::GameTest;

TEST_F(SecondCatalogue, RecordsTakeTheFileDefaultsAndTheirOwnFields) {
    MissionCatalogue::Records all;
    auto r = MissionCatalogue::Parse(kGood, "police.json", all);
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    ASSERT_EQ(all.size(), 2u);
    const OneMission& a = *all[0];
    EXPECT_EQ(a.Id, 101);
    EXPECT_EQ(a.Type, 44);
    EXPECT_EQ(a.line1, "Getaway");
    EXPECT_EQ(a.vehicle, "car");
    EXPECT_EQ(a.spotId, 101);  // its own anchor, its own world object
    EXPECT_FLOAT_EQ(a.opt1, 90);
    EXPECT_EQ(a.coin, 1500);
    EXPECT_TRUE(a.hasStartAnchor);
    EXPECT_FLOAT_EQ(a.startPosition.x, 10);
    EXPECT_FLOAT_EQ(a.startPosition.z, -20);
    EXPECT_FLOAT_EQ(a.startYaw, 90);
    EXPECT_EQ(a.group, "Police");
    EXPECT_EQ(a.unlockStars, 4);
    EXPECT_EQ(a.layout, "coast");
    EXPECT_EQ(all[1]->unlockStars, 9);
    // Record 102 names no vehicle, so this "car" is the fallback, while record 101 states its own.
    EXPECT_EQ(all[1]->vehicle, "car");
}

TEST_F(SecondCatalogue, BadRecordsAreSkippedWithTheirReason) {
    struct Case {
        const char* record;
        const char* reason;
    } cases[] = {
        {R"({"id": 24, "type": 44, "name": "x", "start": {"x": 0, "z": 0}})", "\"id\" = 24"},
        {R"({"type": 44, "name": "x", "start": {"x": 0, "z": 0}})", "\"id\" is missing"},
        {R"({"id": 101, "type": "arrest", "name": "x", "start": {"x": 0, "z": 0}})", "\"type\" is not a whole number"},
        {R"({"id": 101, "type": 44, "start": {"x": 0, "z": 0}})", "\"name\" is missing"},
        {R"({"id": 101, "type": 44, "name": "", "start": {"x": 0, "z": 0}})", "\"name\" is empty"},
        {R"({"id": 101, "type": 44, "name": "x", "vehicle": "boat", "start": {"x": 0, "z": 0}})", "\"vehicle\""},
        {R"({"id": 101, "type": 44, "name": "x"})", "\"start\" is missing"},
        {R"({"id": 101, "type": 44, "name": "x", "start": {"z": 0}})", "start: \"x\" is missing"},
        {R"({"id": 101, "type": 44, "name": "x", "opt1": 1e30, "start": {"x": 0, "z": 0}})",
         "\"opt1\" is out of range"},
        {R"({"id": 101, "type": 44, "name": "x", "coin": -5, "start": {"x": 0, "z": 0}})", "\"coin\" = -5"},
        {R"("just text")", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        MissionCatalogue::Records all;
        // The bad record stands in front of a good one, so a Parse that gave up at the first error
        // would leave the list empty. The list is new for each case: otherwise id 150 from the
        // case before would count as taken and add a second problem.
        std::string text = std::string(R"({"format": 1, "missions": [)") + c.record +
                           R"(, {"id": 150, "type": 8, "name": "ok", "start": {"x": 0, "z": 0}}]})";
        auto r = MissionCatalogue::Parse(text, "bad.json", all);
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_NE(r.problems[0].find("bad.json"), std::string::npos) << r.problems[0];
        EXPECT_NE(r.problems[0].find(c.reason), std::string::npos) << r.problems[0];
        // The good record after the bad one is still read.
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0]->Id, 150);
    }
}

TEST_F(SecondCatalogue, BadFilesAreSkippedWhole) {
    // In order: broken syntax, no "missions", another format number, a "group" of the wrong type.
    // The third is well formed apart from its format, so the number alone must reject it.
    const char* files[] = {"{ not json", R"({"format": 1})", R"({"format": 2, "missions": []})",
                           R"({"format": 1, "group": 5, "missions": []})"};
    for (const char* f : files) {
        SCOPED_TRACE(f);
        MissionCatalogue::Records all;
        auto r = MissionCatalogue::Parse(f, "x.json", all);
        EXPECT_EQ(r.problems.size(), 1u);
        EXPECT_NE(r.problems[0].find("the file is skipped"), std::string::npos) << r.problems[0];
        EXPECT_TRUE(all.empty());
    }
}

TEST_F(SecondCatalogue, AnIdTakenInAnEarlierFileIsSkipped) {
    MissionCatalogue::Records all;
    MissionCatalogue::Parse(kGood, "a.json", all);
    // The same list goes into both calls, which is how the second one finds 101 and 102 taken. The
    // added count covers this call alone, with one problem for each rejected record.
    auto r = MissionCatalogue::Parse(kGood, "b.json", all);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(SecondCatalogue, BuildAllKeepsTheTwentyFourFirstAndLookupsReachTheNewOnes) {
    const std::string dir = dataDir(false);
    // Each temporary stream closes at the end of its statement, so the text is on disk before
    // BuildAll reads the folder. The expected 26 is 24 built-in missions plus the two in this
    // file; the other two files add nothing.
    std::ofstream(dir + "/a-police.json") << kGood;
    std::ofstream(dir + "/b-broken.json") << "{ oops";
    std::ofstream(dir + "/notes.txt") << "not a catalogue";
    MissionCatalogue::BuildAll(dir);
    MissionCatalogue::BuildAll(dir);  // a second build does not append
    ASSERT_EQ(Config::AllMissions.size(), 26u);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(Config::AllMissions[size_t(i)]->Id, i + 1);
    EXPECT_EQ(Config::AllMissions[24]->Id, 101);
    // Id and position part ways after the built-in missions: id 24 sits at position 23, but id 101
    // at 24, so id - 1 cannot stand in for a lookup.
    EXPECT_EQ(MissionCatalogue::FindPos(101), 24);
    EXPECT_EQ(MissionCatalogue::FindPos(102), 25);
    EXPECT_EQ(Utils::MissionGetPosFromId(102), 25);
    EXPECT_EQ(MissionCatalogue::FindPos(103), -1);  // unknown: not the first mission
    EXPECT_EQ(MissionCatalogue::Find(103), nullptr);
    EXPECT_EQ(MissionCatalogue::Find(5)->line1, "Parking Track");
}

TEST_F(SecondCatalogue, AMissingFolderLeavesTheTwentyFour) {
    MissionCatalogue::Records all;
    auto r = MissionCatalogue::LoadDir("/nonexistent/skidpatrol/missions", all);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("only the built-in missions"), std::string::npos);
    // The built-in missions must reach Config::AllMissions even when the folder cannot be read.
    MissionCatalogue::BuildAll("/nonexistent/skidpatrol/missions");
    EXPECT_EQ(Config::AllMissions.size(), 24u);
}

TEST_F(SecondCatalogue, TheShippedCatalogueLoadsCleanly) {
    MissionCatalogue::Records all;
    auto r = MissionCatalogue::LoadDir(std::string(SP_SOURCE_DIR) + "/data/missions", all);
    for (const auto& p : r.problems) ADD_FAILURE() << p;
    // A lower bound, so missions can be added to the data without changing this test.
    EXPECT_GE(r.added, 2);
    for (const auto& m : all) {
        EXPECT_GE(m->Id, MissionCatalogue::FirstId);
        EXPECT_TRUE(m->hasStartAnchor) << m->Id;
        // Parse accepts a record without a group, as the id 150 record above shows, so this holds
        // the shipped data to a stricter rule.
        EXPECT_FALSE(m->group.empty()) << m->Id;
    }
}

}  // namespace
