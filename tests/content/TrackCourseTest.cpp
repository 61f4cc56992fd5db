// The eight drift courses as the mission and the driver bot read them: named by spot,
// enough nodes, each facing the next, placed so the node-passing and wrong-way rules of
// the drift track work all the way round, corners a sliding car can take, and a length
// its time limits allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "WorldFixture.h"
#include "content/world/TrackLayout.h"
#include "content/world/TrackPrefabBuilder.h"
#include "core/Config.h"
#include "core/InitMissions.h"

using namespace sp;
using namespace sp::test;

namespace {

// Shortest time limit of the catalogue missions on each spot.
std::map<int, float> shortestTimeBySpot() {
    InitMissions::setAllMissions();
    std::map<int, float> t;
    for (const auto& m : Config::AllMissions) {
        auto it = t.find(m->spotId);
        t[m->spotId] = it == t.end() ? m->opt2 : std::min(it->second, m->opt2);
    }
    return t;
}

// The spots of the first group of five missions: the easy tracks.
std::vector<int> firstGroupSpots() {
    InitMissions::setAllMissions();
    std::vector<int> s;
    for (size_t i = 0; i < 5 && i < Config::AllMissions.size(); ++i) s.push_back(Config::AllMissions[i]->spotId);
    return s;
}

// The car has passed node n when it is beyond the plane through the node facing down the course.
bool passed(const TrackNodeData& n, const Vector3& car) { return Vector3::Dot(n.forward, n.position - car) < 0; }

}  // namespace

using TrackCourse = ShippedWorld;

TEST_F(TrackCourse, WorldLoadsCleanAndSpansTheMapAroundTheOrigin) {
    for (const std::string& p : W().problems) ADD_FAILURE() << p;
    EXPECT_TRUE(W().loaded);
    ASSERT_TRUE(W().heights && W().heights->valid());
    EXPECT_NEAR(W().terrain.size, 3400.0f, 200.0f);
    EXPECT_FLOAT_EQ(W().terrainOrigin.x, -W().terrain.size * 0.5f);
    EXPECT_FLOAT_EQ(W().terrainOrigin.z, -W().terrain.size * 0.5f);
    EXPECT_GE(W().heights->resolutionX, 129);
    EXPECT_LE(W().heights->resolutionX, 257);
    // Every track lies well inside the world limits.
    for (const TrackData& t : W().tracks)
        for (const PathSample& q : t.samples) {
            EXPECT_LT(std::fabs(q.position.x), W().limits.activeBeyond - t.BarrierOffset()) << t.name;
            EXPECT_LT(std::fabs(q.position.z), W().limits.activeBeyond - t.BarrierOffset()) << t.name;
        }
}

TEST_F(TrackCourse, EightTracksNamedAsTheCatalogueNamesTheirSpots) {
    InitMissions::setAllMissions();
    std::map<int, std::string> names;
    for (const auto& m : Config::AllMissions) names[m->spotId] = m->line1;
    ASSERT_EQ(W().tracks.size(), 8u);
    for (const auto& [spot, name] : names) {
        const TrackData* t = W().Track(spot);
        ASSERT_NE(t, nullptr) << "spot " << spot;
        EXPECT_EQ(t->name, name);
        EXPECT_EQ(t->prefabName, "M" + std::to_string(spot) + "-prefab");
        EXPECT_GE(t->width, 12.0f) << name;
        EXPECT_LE(t->width, 16.0f) << name;
    }
}

TEST_F(TrackCourse, NodesAreNumberedSpacedAndFaceTheNextNode) {
    for (const TrackData& t : W().tracks) {
        SCOPED_TRACE(t.name);
        ASSERT_GE(t.nodes.size(), 8u);
        for (size_t i = 0; i < t.nodes.size(); ++i) {
            const TrackNodeData& n = t.nodes[i];
            EXPECT_EQ(n.number, int(i) + 1);
            EXPECT_NEAR(n.forward.magnitude(), 1.0f, 1e-4f);
            if (i + 1 < t.nodes.size()) {
                Vector3 d = t.nodes[i + 1].position - n.position;
                EXPECT_GT(Vector3::Dot(n.forward, d.normalized()), 0.9999f) << "node " << n.number;
                EXPECT_GE(d.magnitude(), 4.0f) << "node " << n.number;
                EXPECT_LE(d.magnitude(), t.nodeSpacing + 2.0f) << "node " << n.number;
                EXPECT_GT(t.nodes[i + 1].s, n.s);
            } else {
                Vector3 d = n.position - t.nodes[i - 1].position;
                EXPECT_GT(Vector3::Dot(n.forward, d.normalized()), 0.9999f) << "last node";
            }
            // The quaternion the node object gets points the same way.
            EXPECT_GT(Vector3::Dot(n.rotation() * Vector3::forward(), n.forward), 0.9999f);
        }
        // The finish is close to the start line but before it, the first node after it.
        EXPECT_GT(t.nodes.front().s, 10.0f);
        EXPECT_LT(t.nodes.back().s, t.length);
        EXPECT_GT(t.nodes.back().s, t.length - 40.0f);
    }
}

TEST_F(TrackCourse, DrivingAnyLineOfTheCoursePassesEveryNodeInOrder) {
    // Lines along the centre and along both edges, a car's width over the kerbs (as far
    // as a bend lets a line stay beside it): the goal node advances at most two nodes at a time,
    // every node gets passed, and the orientation of the goal node never differs by
    // more than 120 degrees from a car sliding through the bends (the wrong-way rule).
    for (const TrackData& t : W().tracks) {
        SCOPED_TRACE(t.name);
        ASSERT_FALSE(passed(t.nodes.front(), t.spawnStart.position)) << "the car starts beyond node 1";
        float reach = std::min({t.width * 0.5f + 1.5f, t.BarrierOffset() - 1.0f, t.minRadius - 2.0f});
        for (float lateral : {-reach, 0.0f, reach}) {
            size_t goal = 0;
            for (float s = 0; s < t.length && goal < t.nodes.size(); s += 1.0f) {
                PathSample q = PathShape::At(t.samples, true, s);
                Vector3 car = q.position + PathShape::Right(q) * lateral + Vector3(0, 0.5f, 0);
                size_t before = goal;
                while (goal < t.nodes.size() && passed(t.nodes[goal], car)) ++goal;
                EXPECT_LE(goal - before, 2u) << "at " << s << " m, lateral " << lateral;
                if (lateral == 0 && goal > before) {
                    EXPECT_NEAR(s, t.nodes[goal - 1].s, 2.5f) << "node " << goal << " passed away from its place";
                }
                if (goal >= t.nodes.size()) break;
                Quaternion nodeRot = t.nodes[goal].rotation();
                // A sliding car points its nose into the bend; between bends it may swing
                // either way.
                float into = q.curvature > 0 ? 1.0f : (q.curvature < 0 ? -1.0f : 0.0f);
                std::vector<float> slides =
                    into == 0 ? std::vector<float>{-35, 0, 35} : std::vector<float>{-15 * into, 0, 50 * into};
                for (float slide : slides) {
                    Quaternion carRot = Quaternion::LookRotation(Quaternion::Euler(0, slide, 0) * q.tangent);
                    EXPECT_GE(std::fabs(Quaternion::Dot(nodeRot, carRot)), 0.5f)
                        << "wrong way at " << s << " m, lateral " << lateral << ", slide " << slide;
                }
            }
            EXPECT_EQ(goal, t.nodes.size()) << "the line at " << lateral << " m cannot complete the course";
        }
        for (size_t k = 1; k < t.nodes.size(); ++k)
            EXPECT_LE(Vector3::Angle(t.nodes[k - 1].forward, t.nodes[k].forward), 50.0f) << "node " << k + 1;
    }
}

TEST_F(TrackCourse, CornersAreFairAndTheEasyTracksGentlest) {
    std::vector<int> easy = firstGroupSpots();
    for (const TrackData& t : W().tracks) {
        SCOPED_TRACE(t.name);
        bool isEasy = std::find(easy.begin(), easy.end(), t.spot) != easy.end();
        float least = isEasy ? 15.0f : 12.0f;
        ASSERT_FALSE(t.corners.empty());
        for (const PathCorner& c : t.corners) {
            EXPECT_GE(c.radius, least) << "corner " << c.index;
            EXPECT_NEAR(c.radius, c.askedRadius, 0.5f) << "corner " << c.index << " had to be tightened";
            // The inside barrier must stay clear of the road on the tightest bends.
            EXPECT_GT(c.radius, t.BarrierOffset() + 0.5f) << "corner " << c.index;
        }
        EXPECT_NEAR(
            t.minRadius,
            std::min_element(t.corners.begin(), t.corners.end(), [](auto& a, auto& b) { return a.radius < b.radius; })
                ->radius,
            1e-3f);
    }
}

TEST_F(TrackCourse, EachCourseFitsTheTimeLimitsOfItsMissions) {
    // A sliding car averages well above 12.5 m/s (45 km/h); every course must be
    // shorter than that pace allows in its shortest time limit, with the car starting
    // at rest.
    auto shortest = shortestTimeBySpot();
    for (const TrackData& t : W().tracks) {
        ASSERT_TRUE(shortest.count(t.spot)) << t.name << " is used by no mission";
        float course = t.nodes.back().s;  // start line to the finish node
        EXPECT_LT(course / shortest[t.spot], 12.5f) << t.name << ": " << course << " m in " << shortest[t.spot] << " s";
        EXPECT_GT(course, 500.0f) << t.name << " is too short to be a course";
    }
}

TEST_F(TrackCourse, BarriersAndConesStayOffTheRoadAllRoundTheCourse) {
    // A leg of a course passing close to another leg would put its barrier on the road.
    for (const TrackData& t : W().tracks) {
        SCOPED_TRACE(t.name);
        for (int side : {-1, 1})
            for (const Vector3& p : TrackLayout::BarrierLine(t, side)) {
                float d = PathShape::DistanceTo(t.samples, true, p);
                EXPECT_GT(d, t.width * 0.5f + t.runoff * 0.5f) << "barrier at " << p.x << ", " << p.z;
            }
        TrackPrefabData prefab = TrackPrefabBuilder::Prepare(W(), t);
        ASSERT_FALSE(prefab.cones.empty());
        for (const Pose& c : prefab.cones)
            EXPECT_GT(PathShape::DistanceTo(t.samples, true, c.position), t.width * 0.5f + 0.3f)
                << "cone at " << c.position.x << ", " << c.position.z;
    }
}

TEST_F(TrackCourse, StartAndRespawnPosesAreOnTheirRoads) {
    for (const TrackData& t : W().tracks) {
        SCOPED_TRACE(t.name);
        // Start: on the course centre line, facing node 1.
        EXPECT_LT(PathShape::DistanceTo(t.samples, true, t.spawnStart.position), 0.5f);
        Vector3 toFirst = t.nodes.front().position - t.spawnStart.position;
        toFirst.y = 0;
        EXPECT_GT(Vector3::Dot(t.spawnStart.forward(), toFirst.normalized()), 0.95f);
        // Respawn: on the access road, off the course corridor and its barriers.
        const RoadData* access = W().Road(t.accessRoad);
        ASSERT_NE(access, nullptr) << t.accessRoad;
        EXPECT_LT(PathShape::DistanceTo(access->samples, access->closed, t.respawn.position), access->width * 0.5f);
        EXPECT_GT(PathShape::DistanceTo(t.samples, true, t.respawn.position), t.BarrierOffset() + 3.0f);
        ASSERT_TRUE(t.forceRespawn.has_value());
        // The LED sign stands beside the start straight, facing the cars coming down it.
        PathSample near = PathShape::At(t.samples, true, 0);
        Vector3 toSign = t.ledSign.position - near.position;
        EXPECT_GT(Vector3::Dot(toSign, near.tangent), 10.0f);
        EXPECT_GT(Vector3::Dot(t.ledSign.forward(), near.tangent * -1.0f), 0.85f);
        float lateral = PathShape::DistanceTo(t.samples, true, t.ledSign.position);
        EXPECT_GT(lateral, t.BarrierOffset());
        EXPECT_LT(lateral, t.BarrierOffset() + 8.0f);
    }
}
