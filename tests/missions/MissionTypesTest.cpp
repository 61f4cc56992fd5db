// The mission-type registry: one registration per type, every catalogue mission of a type
// the flow and the autoplay can serve, and the plain answers for a type with none.
#include <gtest/gtest.h>

#include <set>

#include "core/Config.h"
#include "core/InitMissions.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "missions/MissionTypes.h"
#include "missions/TrackMain.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {
// Checks the table of mission types from both ends: no type number is entered twice, and each
// catalogue mission resolves through Find to an entry with a controller and a playable bot. The
// second test looks for controllers on hand-made objects, where null means a missing component or
// an unregistered type.
struct MissionTypesTest : test::GameTest {};
}  // namespace

TEST_F(MissionTypesTest, EveryTypeIsRegisteredOnceAndEveryCatalogueMissionCanBePlayed) {
    std::set<int> seen;
    for (const MissionType& t : MissionTypes::All()) {
        EXPECT_TRUE(seen.insert(t.type).second) << "type " << t.type << " registered twice";
        EXPECT_FALSE(t.name.empty()) << "type " << t.type;
    }
    InitMissions::setAllMissions();
    // An empty catalogue would skip the loop below and let the test pass with nothing checked.
    ASSERT_FALSE(Config::AllMissions.empty());
    for (const auto& m : Config::AllMissions) {
        const MissionType* t = MissionTypes::Find(m->Type);
        ASSERT_NE(t, nullptr) << "mission " << m->Id << " has type " << m->Type << " with no registration";
        EXPECT_TRUE(t->controller) << "mission " << m->Id;
        EXPECT_TRUE(t->bot.playable()) << "mission " << m->Id;
    }
}

TEST_F(MissionTypesTest, TheControllerIsFoundOnTheMissionObjectAndThePrefabHasItsPlainPath) {
    start();
    OneMission drift(1, Config::typeTrackDrift, 20, 10, 1000, 2, 60, 0, "T", 100, 6);
    OneMission unknown = drift;
    // Only the type differs from the copied record, so the null for it below comes from type 3
    // having no entry.
    unknown.Type = 3;
    GameObject* bare = GameObject::Create("M6-prefab");
    GameObject* track = GameObject::Create("M6-prefab");
    TrackMain* tm = track->AddComponent<TrackMain>();
    EXPECT_EQ(MissionTypes::ControllerOn(drift, *track), tm);
    EXPECT_EQ(MissionTypes::ControllerOn(drift, *bare), nullptr);
    EXPECT_EQ(MissionTypes::ControllerOn(unknown, *track), nullptr);
    EXPECT_EQ(MissionTypes::Find(3), nullptr);
    // The 6 in the path is the record's last argument, not its id 1.
    EXPECT_EQ(MissionTypes::PrefabPath(drift), "mission/M6-prefab");
    EXPECT_EQ(MissionTypes::PrefabPath(unknown), "mission/M6-prefab");
}
