// The objects the game logic finds in the built world: the eight track prefabs with
// their node courses and the hook that lets the mission code dress them, the start
// anchors under "Missions", one pad per catalogue mission, the bonus stars, the world
// limits and the player's start positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "WorldFixture.h"
#include "content/world/PropBuilder.h"
#include "content/world/WorldMarkersBuilder.h"
#include "core/Config.h"
#include "core/InitMissions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "platform/ledsign/LedSign.h"
#include "platform/traffic/TrafficRoad.h"

using namespace sp;
using namespace sp::test;

namespace {

// What a mission component would do in Awake: look at the object it was put on.
class AwakeProbe : public Component {
public:
    // Stays at -1 when Awake never ran or found no "trackPath", so those failures look different
    // from a path with 0 nodes.
    int nodesSeen = -1;
    // The count is taken at wake-up and kept, because looking later would not show whether the
    // nodes were already in place when the component woke.
    void Awake() override {
        if (Transform* path = transform()->Find("trackPath")) nodesSeen = path->childCount();
    }
};

}  // namespace

struct WorldObjects : QuietGameTest {
    static inline std::unique_ptr<WorldData> world;
    static void SetUpTestSuite() { world = std::make_unique<WorldData>(WorldDataLoader::Load(shippedWorldDir())); }
    static void TearDownTestSuite() { world.reset(); }
    void SetUp() override {
        QuietGameTest::SetUp();
        InitMissions::setAllMissions();
        start();
    }
    const WorldData& W() const { return *world; }
};

TEST_F(WorldObjects, EveryTrackIsAMissionPrefabWithItsNodeCourse) {
    int hookCalls = 0;
    WorldHooks hooks;
    hooks.onTrackPrefab = [&](const TrackPrefabParts& p, const TrackData& t) {
        ++hookCalls;
        EXPECT_EQ(p.root->name, t.prefabName);
        EXPECT_EQ(p.nodes.size(), t.nodes.size());
        EXPECT_NE(p.ledSign, nullptr);
        EXPECT_NE(p.crashedSmokes, nullptr);
        EXPECT_EQ(p.forceRespawn != nullptr, t.forceRespawn.has_value());
        p.root->AddComponent<AwakeProbe>();
    };
    GameplayWorld::Build(W(), hooks);
    rt->Tick(1.0f / 45.0f);

    for (const TrackData& t : W().tracks) {
        SCOPED_TRACE(t.name);
        auto prefab = Resources::Load<Prefab>("mission/M" + std::to_string(t.spot) + "-prefab");
        ASSERT_TRUE(prefab && *prefab);
        GameObject* m = Instantiate(*prefab);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, "M" + std::to_string(t.spot) + "-prefab");

        Transform* path = m->transform()->Find("trackPath");
        ASSERT_NE(path, nullptr);
        ASSERT_EQ(path->childCount(), int(t.nodes.size()));
        for (int i = 0; i < path->childCount(); ++i) {
            Transform* n = path->GetChild(i);
            EXPECT_EQ(n->gameObject()->name, std::to_string(i + 1));
            EXPECT_LT(Vector3::Distance(n->position(), t.nodes[size_t(i)].position), 1e-3f);
            // Forward axis down the course: towards the next node, the last one away from its previous.
            Vector3 d = i + 1 < path->childCount() ? path->GetChild(i + 1)->position() - n->position()
                                                   : n->position() - path->GetChild(i - 1)->position();
            EXPECT_GT(Vector3::Dot(n->forward(), d.normalized()), 0.999f) << "node " << i + 1;
        }
        // The components the hook added saw the whole course when they woke up.
        auto* probe = m->GetComponent<AwakeProbe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->nodesSeen, int(t.nodes.size()));

        auto* sign = m->transform()->Find("LedSign")
                         ? m->transform()->Find("LedSign")->gameObject()->GetComponent<LedSign>()
                         : nullptr;
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->text(), t.name);
        GameObject* smoke = m->transform()->Find("CrashedSmokes")->gameObject();
        EXPECT_FALSE(smoke->activeSelf());
        EXPECT_NE(smoke->GetComponent<ParticleSystem>(), nullptr);
        Transform* fr = m->transform()->Find("ForceRespawn");
        ASSERT_NE(fr, nullptr);
        EXPECT_LT(Vector3::Distance(fr->position(), t.forceRespawn->position), 1e-3f);

        GameObject* barriers = m->transform()->Find("Barriers")->gameObject();
        EXPECT_EQ(barriers->layer, 11);
        auto* wall = barriers->GetComponent<MeshCollider>();
        ASSERT_NE(wall, nullptr);
        ASSERT_TRUE(wall->mesh());
        EXPECT_GT(wall->mesh()->triangles.size(), 1000u);
        Transform* cones = m->transform()->Find("Cones");
        ASSERT_NE(cones, nullptr);
        ASSERT_GT(cones->childCount(), 8);
        for (Transform* c : cones->children()) {
            EXPECT_EQ(c->gameObject()->tag, "RigidKine");
            auto* body = c->gameObject()->GetComponent<Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isKinematic());
        }
        // A barrier sits between the spawn and the run-off edge: a ray across the road from the
        // start hits it on both sides.
        Physics::SyncTransforms();
        Vector3 right = t.spawnStart.rotation() * Vector3::right();
        for (float side : {-1.0f, 1.0f}) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(t.spawnStart.position + Vector3(0, -0.2f, 0), right * side, hit, 40.0f,
                                         1 << 11, QueryTriggerInteraction::Ignore))
                << "no barrier on side " << side;
            EXPECT_NEAR(hit.distance, t.BarrierOffset(), 1.0f);
        }
        DestroyImmediate(m);
    }
    EXPECT_EQ(hookCalls, int(W().tracks.size()));
}

TEST_F(WorldObjects, EveryCatalogueSpotHasItsAnchorAndEveryMissionItsPad) {
    GameplayWorldObjects w = GameplayWorld::Build(W());
    rt->Tick(1.0f / 45.0f);
    GameObject* missions = GameObject::Find("Missions");
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions, w.markers.missions);
    EXPECT_EQ(missions->transform()->parent(), nullptr) << "looked up by name at the scene root";
    // The first anchor is spot 1: the one used when a spot has no anchor of its own.
    ASSERT_FALSE(w.markers.startAnchors.empty());
    EXPECT_EQ(w.markers.startAnchors.front()->name, "StartMission1");

    std::set<int> spots;
    for (const auto& m : Config::AllMissions) spots.insert(m->spotId);
    for (int spot : spots) {
        SCOPED_TRACE("spot " + std::to_string(spot));
        Transform* a = missions->transform()->Find("StartMission" + std::to_string(spot));
        ASSERT_NE(a, nullptr);
        Transform* ss = a->Find("SpawnStart");
        Transform* rs = a->Find("ReSpawn");
        ASSERT_NE(ss, nullptr);
        ASSERT_NE(rs, nullptr);
        const TrackData* t = W().Track(spot);
        ASSERT_NE(t, nullptr);
        EXPECT_LT(Vector3::Distance(ss->position(), t->spawnStart.position), 1e-3f);
        EXPECT_LT(Vector3::Distance(rs->position(), t->respawn.position), 1e-3f);
        EXPECT_GT(Vector3::Dot(ss->forward(), t->spawnStart.forward()), 0.999f);
    }

    ASSERT_EQ(w.markers.spots.size(), Config::AllMissions.size());
    for (size_t i = 0; i < w.markers.spots.size(); ++i) {
        const MissionSpotInfo& s = w.markers.spots[i];
        const auto& m = Config::AllMissions[i];
        SCOPED_TRACE("mission " + std::to_string(m->Id));
        EXPECT_EQ(s.missionId, m->Id);
        EXPECT_EQ(s.spotId, m->spotId);
        EXPECT_EQ(s.trigger->name, "Misssion" + std::to_string(m->Id));
        auto* box = s.trigger->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        // The pad is one of its track's pads, apart from every other pad.
        const TrackData* t = W().Track(m->spotId);
        float nearest = 1e9f;
        for (const Pose& p : t->pads)
            nearest = std::min(nearest, Vector3::Distance(p.position, s.trigger->transform()->position()));
        EXPECT_LT(nearest, 0.01f);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(Vector3::Distance(w.markers.spots[j].trigger->transform()->position(),
                                        s.trigger->transform()->position()),
                      box->size().x + 2.0f)
                << "pads of missions " << j + 1 << " and " << i + 1 << " overlap";
        // A car on the respawn pose of its spot is not standing in a pad.
        EXPECT_GT(Vector3::Distance(t->respawn.position, s.trigger->transform()->position()), box->size().x);
    }
}

TEST_F(WorldObjects, HooksReceiveEveryWorldObjectTheGameDresses) {
    int anchors = 0, spots = 0, water = 0, stars = 0, pushes = 0, groups = 0, fences = 0, missionsRoot = 0,
        mainStars = 0;
    WorldHooks h;
    h.onMissions = [&](GameObject* m, const std::vector<GameObject*>& a) {
        ++missionsRoot;
        EXPECT_EQ(m->name, "Missions");
        EXPECT_EQ(a.size(), W().tracks.size());
    };
    h.onStartAnchor = [&](GameObject* a, const TrackData& t) {
        ++anchors;
        EXPECT_EQ(a->name, "StartMission" + std::to_string(t.spot));
    };
    h.onMissionSpot = [&](const MissionSpotInfo&) { ++spots; };
    h.onWater = [&](GameObject* g, const WaterArea& a) {
        ++water;
        EXPECT_EQ(g->layer == 4, a.deep);
    };
    h.onMainStars = [&](GameObject* g) {
        ++mainStars;
        EXPECT_EQ(g->name, "MainStars");
    };
    h.onBonusStar = [&](GameObject* g, const StarData& s) {
        ++stars;
        EXPECT_EQ(g->name, "Star" + std::to_string(s.id));
        auto* c = g->GetComponent<SphereCollider>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger());
    };
    h.onLimitFence = [&](GameObject* f, const LimitData& l) {
        ++fences;
        EXPECT_EQ(l.activeBeyond, 1250.0f);
        EXPECT_NE(f, nullptr);
    };
    h.onPushZone = [&](const PushZoneInfo& z) {
        ++pushes;
        // Pushes back towards the middle of the world.
        Vector3 at = z.volume->transform()->position();
        EXPECT_LT(at.x * z.X + at.z * z.Z, 0.0f);
        EXPECT_GT(z.force, 0.0f);
        auto* box = z.volume->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        // The volume starts beyond the fence.
        float inner =
            std::fabs(z.X) > 0 ? std::fabs(at.x) - box->size().x * 0.5f : std::fabs(at.z) - box->size().z * 0.5f;
        EXPECT_NEAR(inner, W().limits.pushFrom, 1.0f);
        EXPECT_GT(inner, W().limits.activeBeyond);
    };
    std::set<std::string> groupNames;
    h.onPropGroup = [&](GameObject* g, const PropGroupData& d) {
        ++groups;
        groupNames.insert(d.name);
        if (d.distance == "none") {
            EXPECT_EQ(g->name, d.name);
            return;
        }
        // Switched by distance: one tile of the group, standing inside its own tile, so the
        // distance to it is the distance to its props.
        EXPECT_EQ(g->name.rfind(d.name + " ", 0), 0u) << g->name;
        Vector3 at = g->transform()->position();
        std::string cell = std::to_string(int(std::floor(at.x / PropBuilder::kTileSize))) + "," +
                           std::to_string(int(std::floor(at.z / PropBuilder::kTileSize)));
        EXPECT_EQ(g->name, d.name + " " + cell);
    };
    GameplayWorld::Build(W(), h);
    EXPECT_EQ(missionsRoot, 1);
    EXPECT_EQ(anchors, 8);
    EXPECT_EQ(spots, 24);
    EXPECT_EQ(water, int(W().water.size()));
    EXPECT_EQ(mainStars, 1);
    EXPECT_EQ(stars, 10);
    EXPECT_EQ(fences, 1);
    EXPECT_EQ(pushes, 4);
    EXPECT_EQ(groupNames.size(), W().groups.size());
    EXPECT_GT(groups, int(W().groups.size()));  // the spread groups come in tiles
}

TEST_F(WorldObjects, GroundPropsAndStartsAreOnTheirLayersAndTags) {
    GameplayWorldObjects w = GameplayWorld::Build(W());
    rt->Tick(1.0f / 45.0f);
    ASSERT_NE(w.terrain, nullptr);
    // The ground queries in the fixture use the mask 1 << 9, so they would miss terrain on another
    // layer.
    EXPECT_EQ(w.terrain->layer, 9);
    EXPECT_EQ(w.terrain->tag, "Terrain");
    EXPECT_EQ(w.markers.startPositions.size(), W().playerStarts.size());
    int movable = 0, soft = 0;
    for (auto& [g, d] : w.propGroups) {
        // Looks only at direct children of each group, so a movable or soft object nested deeper
        // is neither checked nor counted.
        for (Transform* c : g->transform()->children()) {
            GameObject* o = c->gameObject();
            if (o->name == "Soft") {
                ++soft;
                EXPECT_EQ(o->tag, "Props");
            }
            if (o->tag == "RigidKine") {
                ++movable;
                auto* body = o->GetComponent<Rigidbody>();
                ASSERT_NE(body, nullptr) << o->name;
                EXPECT_TRUE(body->isKinematic());
            }
        }
    }
    // These minimums keep the loop from passing when no object carries the expected tag or name.
    EXPECT_GT(movable, 10);
    EXPECT_GT(soft, 3);
    // The world stays a few hundred objects, so finding things by name stays cheap.
    EXPECT_LT(rt->objects().size(), 2000u);
}

// The player's car starts and respawns at a road's edge, clear of both traffic lanes: a
// traffic car passing in its lane never touches it.
TEST_F(WorldObjects, StartAndRespawnPosesAreClearOfTheTrafficLanes) {
    const std::vector<TrafficRoad> roads = GameplayWorld::TrafficRoads(W());
    ASSERT_FALSE(roads.empty());
    // Half a traffic car, half the police car and a little air, from a lane's middle.
    const float clear = 0.9f + 0.92f + 0.3f;
    auto check = [&](const Vector3& at, const std::string& what) {
        for (const TrafficRoad& r : roads) {
            const auto& pts = r.points;
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                Vector3 a = pts[i], b = pts[i + 1];
                a.y = b.y = 0;
                Vector3 p(at.x, 0, at.z), ab = b - a;
                float t = std::clamp(Vector3::Dot(p - a, ab) / std::max(1e-6f, ab.sqrMagnitude()), 0.0f, 1.0f);
                float fromCentre = Vector3::Distance(p, a + ab * t);
                // Both lanes lie laneOffset either side of the centre line.
                EXPECT_GE(std::fabs(fromCentre - r.laneOffset), clear) << what << " at " << at.x << ", " << at.z;
            }
        }
    };
    for (size_t i = 0; i < W().playerStarts.size(); ++i)
        check(W().playerStarts[i].position, "start " + std::to_string(i));
    for (const TrackData& t : W().tracks) check(t.respawn.position, t.name + " respawn");
}
