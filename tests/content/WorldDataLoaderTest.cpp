// Reading world data: rounded corners come out with the radii asked for, and bad or
// missing data gives a drivable fallback and a clear list of what was dropped, never
// a crash.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "content/world/PathShape.h"
#include "content/world/WorldDataLoader.h"
#include "engine/core/Debug.h"
#include "engine/io/AtomicFile.h"
#include "engine/math/Mathf.h"

using namespace sp;
using namespace sp::test;

namespace {

// A small valid world: a square course with 25 m bends and a road leading to it.
const char* kWorld = R"({
  "terrain": {"size": 1200, "resolution": 65, "baseHeight": 5, "coastZ": -5000, "noiseAmplitude": 0, "edgeStart": 5000},
  "roads": [{"name": "Access", "width": 12, "points": [[0, -400], [0, -150]]}],
  "playerStarts": [{"road": "Access", "s": 30}],
  "stars": [{"id": 1, "x": 300, "z": 300}]
})";
const char* kTracks = R"({"tracks": [
  {"spot": 1, "name": "Square Track", "width": 14, "height": 5, "access": "Access",
   "points": [[-150, -150, 25], [150, -150, 25], [150, 150, 25], [-150, 150, 25]],
   "pads": {"road": "Access", "s": 40, "side": "left", "offset": 17, "spacing": 14},
   "respawn": {"road": "Access", "s": 60, "reverse": true}, "forceRespawn": true}
]})";

bool listed(const WorldData& w, const std::string& text) {
    for (const std::string& p : w.problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

using WorldDataLoaderTest = GameTest;

TEST(PathShapeTest, RoundedSquareHasItsArcsStraightsAndLength) {
    std::vector<PathPoint> sq = {{0, 0, 20, {}}, {100, 0, 20, {}}, {100, 100, 20, {}}, {0, 100, 20, {}}};
    std::vector<PathCorner> corners;
    std::vector<std::string> warn;
    auto s = PathShape::Sample(sq, true, 2.0f, &corners, &warn);
    EXPECT_TRUE(warn.empty());
    ASSERT_EQ(corners.size(), 4u);
    for (const PathCorner& c : corners) {
        EXPECT_NEAR(c.radius, 20.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(c.turnDegrees), 90.0f, 1e-2f);
    }
    // Four straights of 100 - 2r and four quarter circles.
    float expected = 4 * (100 - 40) + 2 * Mathf::PI * 20;
    EXPECT_NEAR(PathShape::Length(s, true), expected, 0.5f);
    // Heading changes smoothly: never more than a sample step's worth of arc.
    for (size_t i = 1; i < s.size(); ++i) {
        EXPECT_LT(Vector3::Angle(s[i - 1].tangent, s[i].tangent), 7.0f);
        float on = std::fabs(s[i].curvature);
        EXPECT_TRUE(on == 0.0f || std::fabs(on - 1.0f / 20.0f) < 1e-4f);
    }
    // The course starts half way along the first leg, heading along it.
    EXPECT_NEAR(s.front().position.x, 50.0f, 1e-3f);
    EXPECT_NEAR(s.front().position.z, 0.0f, 1e-3f);
    // Counter-clockwise seen from above with +Z north and +X east: left turns.
    EXPECT_LT(corners[0].turnDegrees, 0.0f);
    // Every arc point is exactly r from its centre: the sample at mid-arc of the corner at (100, 0).
    PathSample mid = PathShape::At(s, true, (corners[0].sStart + corners[0].sEnd) * 0.5f);
    EXPECT_NEAR(Vector3::Distance(mid.position, Vector3(80, 0, 20)), 20.0f, 0.05f);
}

TEST(PathShapeTest, RadiiThatDoNotFitAreShrunkAndReported) {
    std::vector<PathPoint> tight = {{0, 0, 0, {}}, {40, 0, 60, {}}, {40, 40, 60, {}}, {80, 40, 0, {}}};
    std::vector<PathCorner> corners;
    std::vector<std::string> warn;
    auto s = PathShape::Sample(tight, false, 1.0f, &corners, &warn);
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_LT(corners[0].radius, 60.0f);
    EXPECT_NEAR(corners[0].radius, 20.0f, 0.01f);  // two arcs share the 40 m leg
    EXPECT_FALSE(warn.empty());
    // The open path still ends exactly at its last point.
    EXPECT_NEAR(s.back().position.x, 80.0f, 1e-3f);
    EXPECT_NEAR(s.back().position.z, 40.0f, 1e-3f);
}

TEST(PathShapeTest, PinnedHeightsRunLinearlyBetweenPins) {
    PathPoint a{0, 0, 0, 10.0f}, b{100, 0, 0, 20.0f};
    auto s = PathShape::Sample({a, b}, false, 5.0f);
    ASSERT_GE(s.size(), 3u);
    EXPECT_NEAR(PathShape::At(s, false, 50).position.y, 15.0f, 1e-3f);
    EXPECT_NEAR(s.front().position.y, 10.0f, 1e-3f);
    EXPECT_NEAR(s.back().position.y, 20.0f, 1e-3f);
}

TEST_F(WorldDataLoaderTest, SmallWorldLoadsWithItsCourseAndPoses) {
    WorldData w = WorldDataLoader::FromText(kWorld, kTracks);
    for (const std::string& p : w.problems) ADD_FAILURE() << p;
    ASSERT_TRUE(w.loaded);
    ASSERT_EQ(w.tracks.size(), 1u);
    const TrackData& t = w.tracks[0];
    EXPECT_EQ(t.prefabName, "M1-prefab");
    EXPECT_GE(t.nodes.size(), 8u);
    EXPECT_NEAR(t.minRadius, 25.0f, 1e-3f);
    EXPECT_EQ(t.pads.size(), 3u);
    EXPECT_TRUE(t.forceRespawn.has_value());
    // The access road was eased onto the course height where it joins it.
    const RoadData* access = w.Road("Access");
    ASSERT_NE(access, nullptr);
    EXPECT_NEAR(access->samples.back().position.y, 5.0f, 0.05f);
    ASSERT_EQ(w.stars.size(), 1u);
    EXPECT_NEAR(w.stars[0].position.y, w.GroundHeight(300, 300) + 1.4f, 1e-3f);
}

TEST_F(WorldDataLoaderTest, CorruptOrMissingWorldGivesAFlatFallback) {
    {
        LogCapture cap;
        WorldData w = WorldDataLoader::FromText("{ not json", kTracks, "broken.json");
        EXPECT_FALSE(w.loaded);
        EXPECT_TRUE(cap.contains("broken.json"));
        EXPECT_TRUE(w.tracks.empty());
        ASSERT_TRUE(w.heights && w.heights->valid());
        EXPECT_NEAR(w.GroundHeight(100, -200), w.terrain.baseHeight, 1e-3f);
        ASSERT_FALSE(w.playerStarts.empty());
    }
    {
        const std::string dir = dataDir(false) + "/no-world";  // a folder that is not there
        LogCapture cap;
        WorldData w = WorldDataLoader::Load(dir);
        EXPECT_FALSE(w.loaded);
        EXPECT_TRUE(cap.contains("world.json"));
        EXPECT_FALSE(w.problems.empty());
    }
    {
        // A good world with a corrupt track file: the world loads, without tracks.
        LogCapture cap;
        WorldData w = WorldDataLoader::FromText(kWorld, "[1, 2", "half");
        EXPECT_TRUE(w.loaded);
        EXPECT_TRUE(w.tracks.empty());
        EXPECT_TRUE(listed(w, "no drift track"));
    }
}

TEST_F(WorldDataLoaderTest, BadEntriesAreDroppedAndListed) {
    const char* tracks = R"({"tracks": [
      {"spot": 1, "name": "Good", "width": 14, "height": 5, "access": "Access",
       "points": [[-150, -150, 25], [150, -150, 25], [150, 150, 25], [-150, 150, 25]]},
      {"spot": 1, "name": "Twice", "points": [[0, 0, 10], [10, 0, 10], [10, 10, 10]]},
      {"spot": 2, "name": "Too Short", "points": [[0, 0, 1], [3, 0, 1]]},
      {"name": "No Spot", "points": [[0, 0, 10], [100, 0, 10], [100, 100, 10]]},
      {"spot": 3, "name": "Bad Points", "points": "here"}
    ]})";
    const char* world = R"({
      "terrain": {"size": 1200, "resolution": 9999, "coastZ": -5000, "edgeStart": 5000},
      "roads": [{"name": "Access", "points": [[0, -400], [0, -150]]},
                {"name": "Access", "points": [[5, 5], [9, 9]]},
                {"name": "Lonely", "points": [[1, 2]]},
                {"name": "Odd", "points": [[0, 0], ["x", 1], [50, 0]]}],
      "props": [{"x": 1, "z": 1}],
      "stars": [{"id": 4, "x": 0, "z": 0}, {"id": 4, "x": 10, "z": 10}],
      "playerStarts": [{"road": "Nowhere", "s": 10}],
      "roadside": [{"type": "lamp", "road": "Nowhere"}],
      "scatter": [{"type": "oak", "count": 5}]
    })";
    LogCapture cap;
    WorldData w = WorldDataLoader::FromText(world, tracks);
    ASSERT_TRUE(w.loaded);
    ASSERT_EQ(w.tracks.size(), 1u);
    EXPECT_EQ(w.tracks[0].name, "Good");
    EXPECT_EQ(w.terrain.resolution, 257);
    EXPECT_TRUE(listed(w, "resolution 9999"));
    EXPECT_TRUE(listed(w, "spot 1 given twice"));
    EXPECT_TRUE(listed(w, "Too Short"));
    EXPECT_TRUE(listed(w, "no valid spot"));
    EXPECT_TRUE(listed(w, "Bad Points has no point list"));
    EXPECT_TRUE(listed(w, "road 'Access' given twice"));
    EXPECT_TRUE(listed(w, "road 'Lonely' has fewer than two points"));
    EXPECT_TRUE(listed(w, "a point is not [x, z, radius]"));
    EXPECT_TRUE(listed(w, "a prop has no type"));
    EXPECT_TRUE(listed(w, "bonus star id 4 given twice"));
    EXPECT_TRUE(listed(w, "unknown road 'Nowhere'"));
    EXPECT_TRUE(listed(w, "a scatter needs"));
    // Each problem was logged once.
    EXPECT_EQ(cap.count("road 'Access' given twice"), 1);
    // Still usable: a start on the ground, one star, the odd road kept with its good points.
    ASSERT_EQ(w.playerStarts.size(), 1u);
    EXPECT_EQ(w.stars.size(), 1u);
    ASSERT_NE(w.Road("Odd"), nullptr);
    EXPECT_EQ(w.Road("Odd")->points.size(), 2u);
}
