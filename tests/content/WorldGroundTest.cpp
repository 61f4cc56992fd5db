// The built world under the wheels: every node, start and respawn over drivable ground,
// roads and courses smooth and level with the ground or their bridge decks, no prop
// standing on a road, water where a car can fall in and nowhere under the courses.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "content/world/WaterZone.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "platform/traffic/TrafficRoad.h"

using namespace sp;
using namespace sp::test;

namespace {

bool inDeepWater(const Vector3& p) {
    for (Collider* c : Physics::OverlapSphere(p, 0.5f, 1 << 4, QueryTriggerInteraction::Collide))
        if (c->isTrigger()) return true;
    return false;
}

}  // namespace

using WorldGround = BuiltWorld;

TEST_F(WorldGround, NodesStartsAndRespawnsStandOnDrivableGround) {
    for (const TrackData& t : W().tracks) {
        SCOPED_TRACE(t.name);
        for (const TrackNodeData& n : t.nodes) {
            float g = GroundBelow(n.position.x, n.position.z, n.position.y + 20.0f);
            ASSERT_FALSE(std::isnan(g)) << "no ground under node " << n.number;
            EXPECT_NEAR(n.position.y - g, 0.5f, 0.2f) << "node " << n.number;
            EXPECT_FALSE(inDeepWater(Vector3(n.position.x, g + 0.3f, n.position.z))) << "node " << n.number;
        }
        for (const Pose* p : {&t.spawnStart, &t.respawn}) {
            float g = GroundBelow(p->position.x, p->position.z, p->position.y + 20.0f);
            ASSERT_FALSE(std::isnan(g));
            EXPECT_NEAR(p->position.y - g, 0.5f, 0.2f) << "pose at " << p->position.x << ", " << p->position.z;
        }
    }
    for (const Pose& p : W().playerStarts) {
        float g = GroundBelow(p.position.x, p.position.z, p.position.y + 20.0f);
        ASSERT_FALSE(std::isnan(g));
        EXPECT_NEAR(p.position.y - g, 0.5f, 0.2f);
    }
}

TEST_F(WorldGround, CoursesAreSmoothAndLevelAcross) {
    // Across the road and over the kerbs, every two metres: the ground follows the
    // course's height profile (within the give of a 13 m height grid on a climbing
    // bend), climbs no steeper than a road may, and has no step a car would feel.
    for (const TrackData& t : W().tracks) {
        SCOPED_TRACE(t.name);
        for (float lateral :
             {-(t.width * 0.5f + 1.0f), -t.width * 0.25f, 0.0f, t.width * 0.25f, t.width * 0.5f + 1.0f}) {
            float prev = std::numeric_limits<float>::quiet_NaN();
            for (float s = 0; s < t.length; s += 2.0f) {
                PathSample q = PathShape::At(t.samples, true, s);
                Vector3 p = q.position + PathShape::Right(q) * lateral;
                float g = GroundBelow(p.x, p.z, q.position.y + 30.0f);
                ASSERT_FALSE(std::isnan(g)) << "no ground at " << s << " m";
                EXPECT_NEAR(g, q.position.y, 0.45f) << "at " << s << " m, lateral " << lateral;
                if (!std::isnan(prev)) {
                    EXPECT_LT(std::fabs(g - prev), 0.35f) << "step at " << s << " m, lateral " << lateral;
                }
                prev = g;
            }
        }
        for (size_t i = 1; i < t.samples.size(); ++i) {
            float ds = t.samples[i].s - t.samples[i - 1].s;
            float dy = t.samples[i].position.y - t.samples[i - 1].position.y;
            EXPECT_LE(std::fabs(dy), ds * (W().terrain.maxGrade + 0.01f));
        }
    }
}

TEST_F(WorldGround, RoadsRunOnTheGroundOrOnBridgeDecks) {
    for (const RoadData& r : W().roads) {
        if (r.kind == "track") continue;
        SCOPED_TRACE(r.name);
        for (size_t i = 0; i < r.samples.size(); i += 2) {
            const PathSample& q = r.samples[i];
            float g = GroundBelow(q.position.x, q.position.z, q.position.y + 30.0f);
            ASSERT_FALSE(std::isnan(g)) << "no ground at " << q.s << " m";
            EXPECT_NEAR(g, q.position.y, 0.45f) << "at " << q.s << " m";
        }
    }
    // The river is crossed on decks: under them there is water.
    int bridges = 0;
    for (const RoadData& r : W().roads)
        for (const BridgeSpan& b : r.bridges) {
            ++bridges;
            PathSample mid = PathShape::At(r.samples, r.closed, (b.s0 + b.s1) * 0.5f);
            EXPECT_LT(W().GroundHeight(mid.position.x, mid.position.z), W().terrain.seaLevel - 2.0f) << r.name;
            EXPECT_TRUE(inDeepWater(Vector3(mid.position.x, W().terrain.seaLevel - 1.5f, mid.position.z))) << r.name;
        }
    EXPECT_GE(bridges, 3) << "the coast road and both crossings of the bridge course";
}

TEST_F(WorldGround, NoPropStandsOnARoadOrACourse) {
    // Straight down onto every road and course (with its run-off), the first thing hit
    // is the ground layer, never a building, tree or wall.
    for (const RoadData& r : W().roads) {
        SCOPED_TRACE(r.name);
        const TrackData* t = r.trackSpot ? W().Track(r.trackSpot) : nullptr;
        float edge = t ? t->BarrierOffset() - 0.5f : r.width * 0.5f;
        for (size_t i = 0; i < r.samples.size(); i += 3) {
            const PathSample& q = r.samples[i];
            for (float lateral : {-edge, 0.0f, edge}) {
                Vector3 p = q.position + PathShape::Right(q) * lateral;
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 60, 0), Vector3::down(), hit, 100.0f, Physics::AllLayers,
                                             QueryTriggerInteraction::Ignore));
                GameObject* what = hit.collider ? hit.collider->gameObject() : nullptr;
                ASSERT_NE(what, nullptr);
                EXPECT_EQ(what->layer, 9)
                    << "'" << what->name << "' stands on " << r.name << " at " << q.s << " m, lateral " << lateral;
            }
        }
    }
}

TEST_F(WorldGround, DeepWaterFailsAndShallowWaterSprays) {
    int deep = 0, shallow = 0;
    for (auto& [g, a] : objects.waterVolumes) {
        auto* zone = g->GetComponent<WaterZone>();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->deep, a->deep);
        if (a->deep) {
            ++deep;
            EXPECT_EQ(g->layer, 4) << g->name;
            EXPECT_LE(a->top, W().terrain.seaLevel - 0.4f) << "a car on the shore would already be in " << g->name;
        } else {
            ++shallow;
            EXPECT_EQ(g->tag, "ShallowWater");
            EXPECT_NE(g->layer, 4) << "shallow water must not fail the car";
            // The volume reaches from below the road surface to above the water.
            float ground = GroundBelow(a->center.x, a->center.z, a->top + 10.0f);
            EXPECT_LT(a->bottom, ground);
            EXPECT_GT(a->top, a->center.y);
            EXPECT_GT(a->center.y, ground + 0.1f) << g->name << " holds no water";
        }
    }
    EXPECT_GE(deep, 3);
    EXPECT_GE(shallow, 1);
    // Off the quay of the docks a car drops into deep water; on the docks it does not.
    const TrackData* docks = W().Track(1);
    ASSERT_NE(docks, nullptr);
    EXPECT_TRUE(inDeepWater(Vector3(700, W().terrain.seaLevel - 1.5f, -1060)));
    EXPECT_FALSE(inDeepWater(docks->spawnStart.position));
    // The sea volume ends at the shore: none of it reaches up to dry land.
    for (const TrackData& t : W().tracks)
        for (const PathSample& q : t.samples)
            ASSERT_FALSE(inDeepWater(q.position + Vector3(0, 0.2f, 0))) << t.name << " at " << q.s;
}

TEST_F(WorldGround, BonusStarsCanBeReachedByCar) {
    ASSERT_EQ(W().stars.size(), 10u);
    for (const StarData& s : W().stars) {
        SCOPED_TRACE("star " + std::to_string(s.id) + " (" + s.where + ")");
        float g = GroundBelow(s.position.x, s.position.z, s.position.y + 40.0f);
        ASSERT_FALSE(std::isnan(g));
        EXPECT_GT(s.position.y - g, 0.5f);
        EXPECT_LT(s.position.y - g, 2.5f) << "out of a car's reach";
        EXPECT_GT(g, W().terrain.seaLevel + 0.3f) << "under water";
        float e = 4.0f;
        float slope =
            std::hypot(
                W().GroundHeight(s.position.x + e, s.position.z) - W().GroundHeight(s.position.x - e, s.position.z),
                W().GroundHeight(s.position.x, s.position.z + e) - W().GroundHeight(s.position.x, s.position.z - e)) /
            (2 * e);
        EXPECT_LT(slope, 0.35f);
        EXPECT_LT(std::fabs(s.position.x), W().limits.activeBeyond);
        EXPECT_LT(std::fabs(s.position.z), W().limits.activeBeyond);
        // Nothing solid where the star hangs.
        for (Collider* c : Physics::OverlapSphere(s.position, 2.0f, ~(1 << 9), QueryTriggerInteraction::Ignore))
            ADD_FAILURE() << "'" << c->gameObject()->name << "' fills the star's place";
    }
}

TEST_F(WorldGround, TrafficDrivesThePublicRoadsOnTheirSurface) {
    std::vector<TrafficRoad> roads = GameplayWorld::TrafficRoads(W());
    int publicRoads = 0;
    for (const RoadData& r : W().roads) publicRoads += r.kind != "track";
    ASSERT_GE(int(roads.size()), publicRoads);
    for (TrafficRoad& t : roads) {
        t.Prepare();
        ASSERT_TRUE(t.usable());
        for (const Vector3& p : t.points) {
            float g = GroundBelow(p.x, p.z, p.y + 20.0f);
            ASSERT_FALSE(std::isnan(g));
            EXPECT_NEAR(g, p.y, 0.05f) << "traffic point at " << p.x << ", " << p.z;
            for (const TrackData& tr : W().tracks)
                EXPECT_GE(PathShape::DistanceTo(tr.samples, true, p), tr.BarrierOffset())
                    << "traffic drives onto " << tr.name;
        }
    }
}
