// World queries: rays, sphere casts and overlaps with layer masks and the trigger policy;
// mesh texture coordinates; terrain sampling; bad input.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Debug.h"
#include "engine/physics/MeshCollider.h"

using namespace sp;
using namespace sp::test;

namespace {

// Four walls stand in a row along +z, each 2 m wide and high and 0.5 m thick. Their front faces
// are a quarter metre before their centres, at z 1.75, 4.75, 9.75 and 14.75, which is where the
// expected distances below come from. Adding or moving a wall changes the results of most queries
// here.
struct QueryTest : PhysicsFixture {
    void SetUp() override {
        wall("Near", Vector3(0, 0, 5), Vector3(2, 2, 0.5f), 0);
        wall("Middle", Vector3(0, 0, 10), Vector3(2, 2, 0.5f), 8);
        wall("Far", Vector3(0, 0, 15), Vector3(2, 2, 0.5f), 9);
        wall("Hidden", Vector3(0, 0, 2), Vector3(2, 2, 0.5f), 2);  // the Ignore Raycast layer
    }
    // "-" marks a hit without a collider, so a miss can be compared like a name.
    static std::string name(const RaycastHit& h) { return h.collider ? h.collider->gameObject()->name : "-"; }
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderInTheMask) {
    // Each mask takes away the walls in front of the expected one. The default mask leaves out
    // layer 2 and so skips Hidden; clearing bit 0 as well skips Near, which leaves Middle. No wall
    // is on layer 20, so that case must miss.
    struct Case {
        int mask;
        const char* expected;
        float distance;
    } cases[] = {{Physics::DefaultRaycastLayers, "Near", 4.75f},
                 {Physics::AllLayers, "Hidden", 1.75f},
                 {~1 & Physics::DefaultRaycastLayers, "Middle", 9.75f},
                 {1 << 9, "Far", 14.75f},
                 {1 << 20, "-", 0}};
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction is 3 long on purpose of the check: distance must come back in metres.
        // Counted in lengths of the direction vector, Near would be at 4.75 / 3, about 1.58.
        bool got = Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 3), hit, 100, c.mask);
        EXPECT_EQ(got, std::string(c.expected) != "-") << c.expected;
        if (!got) continue;
        EXPECT_EQ(name(hit), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the hit's z equals its distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
        EXPECT_EQ(hit.rigidbody.get(), nullptr);
    }
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 4.0f));  // too short
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::zero(), 100));    // no direction
}

// The zone's front face is at z 3.25, ahead of Near, so the name of the first hit tells whether
// triggers were counted. An explicit policy argument wins over the global setting in both
// directions.
TEST_F(QueryTest, TriggerPolicy) {
    GameObject* zone = wall("Zone", Vector3(0, 0, 3.5f), Vector3(2, 2, 0.5f));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(name(hit), "Zone");  // queries hit triggers by default
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(name(hit), "Near");
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(name(hit), "Near");
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(name(hit), "Zone");
    // The sphere covers z 3 to 4, between Hidden's back at 2.25 and Near's front at 4.75. It can
    // touch nothing but the zone, so the count is 0 or 1 by policy alone.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 3.5f), 0.5f).size(), 0u);
    EXPECT_EQ(
        Physics::OverlapSphere(Vector3(0, 0, 3.5f), 0.5f, Physics::AllLayers, QueryTriggerInteraction::Collide).size(),
        1u);
}

TEST_F(QueryTest, RaycastAllGivesOneHitPerColliderNearestFirst) {
    auto hits = Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100, Physics::AllLayers);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(name(hits[0]), "Hidden");
    EXPECT_EQ(name(hits[1]), "Near");
    EXPECT_EQ(name(hits[2]), "Middle");
    EXPECT_EQ(name(hits[3]), "Far");
    EXPECT_NEAR(hits[3].distance, 14.75f, 1e-3f);
    // With the default mask Hidden drops out, and a 12 m limit stops short of Far at 14.75,
    // leaving Near and Middle.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 12).size(), 2u);
}

TEST_F(QueryTest, SphereCastHitsWhatARayPassesBy) {
    Vector3 o(0, 1.6f, 0);  // passes 0.6 m over the tops of the walls
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(o, Vector3::forward(), hit));
    // The sphere's centre passes 0.6 m above the wall's top edge, so a radius of 1 touches it when
    // the centre is sqrt(1 - 0.36) = 0.8 m before the front face. That gives a distance of about
    // 4.75 - 0.8 = 3.95, inside the bounds checked below.
    ASSERT_TRUE(Physics::SphereCast(o, 1.0f, Vector3::forward(), hit));
    EXPECT_EQ(name(hit), "Near");
    EXPECT_LT(hit.distance, 4.75f);
    EXPECT_GT(hit.distance, 3.0f);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);  // touches the top edge
    ASSERT_TRUE(Physics::SphereCast(o, 1.0f, Vector3::forward(), hit, 100, 1 << 9));
    EXPECT_EQ(name(hit), "Far");
    EXPECT_FALSE(Physics::SphereCast(o, 0, Vector3::forward(), hit));
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersInAStableOrder) {
    Rigidbody* rb = box("Body", Vector3(0, 0, 7.5f));
    GameObject* arm = GameObject::Create("Arm", rb->transform());
    arm->transform()->SetLocalPosition(Vector3(0, 0, 1.0f));
    arm->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // Gravity acts for this one step, but the body drops just a few millimetres before it is made
    // kinematic, far too little to change the overlaps.
    steps(1);
    rb->SetIsKinematic(true);
    // The sphere reaches from z 5 to 10. Near ends at 5.25 and Middle begins at 9.75, so both
    // overlap it by a quarter metre; Hidden and Far are out of reach. The expected order is the
    // order in which the colliders were created.
    auto found = Physics::OverlapSphere(Vector3(0, 0, 7.5f), 2.5f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Body", "Arm"}));
    auto masked = Physics::OverlapSphere(Vector3(0, 0, 7.5f), 2.5f, ~(1 << 8));
    EXPECT_EQ(masked.size(), 3u);
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 15), 0.5f));
    // The sphere covers z 12 to 13, inside the gap between Middle's back at 10.25 and Far's front
    // at 14.75.
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0, 12.5f), 0.5f));
    // A negative radius finds nothing, even at a centre where 2.5 found four colliders.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 7.5f), -1).empty());
}

TEST_F(QueryTest, MovedCollidersAreSeenAfterSync) {
    GameObject* near = GameObject::Find("Near");
    steps(1);
    near->transform()->SetPosition(Vector3(0, 0, 30));
    // No frame runs between the move and the cast, so this call is what carries the new position
    // over. Near at z 30 is then behind Middle, which becomes the first hit.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(name(hit), "Middle");
    steps(1);
    near->transform()->SetPosition(Vector3(0, 0, 1));
    steps(1);  // a new frame syncs by itself
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(name(hit), "Near");
}

TEST_F(QueryTest, MeshHitsCarryTextureCoordinates) {
    // A 4 x 4 m floor quad at y = -3 with UVs running 0..1 across x and z.
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    // The two triangles share the diagonal x = z. The sample at (0, 0) falls right on it and the
    // others lie on either side, so the index check below accepts both triangles.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -3, 0));
    floor->AddComponent<MeshCollider>()->SetMesh(mesh);
    struct Case {
        float x, z;
    } cases[] = {{0, 0}, {1, -1.5f}, {-1.9f, 1.2f}, {1.5f, 1.9f}};
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(c.x, 0, c.z), Vector3::down(), hit));
        EXPECT_EQ(name(hit), "Floor");
        EXPECT_NEAR(hit.point.y, -3, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);  // facing the ray, whatever the winding
        // For the sample x = 1, z = -1.5 the coordinates are 3 / 4 = 0.75 and 0.5 / 4 = 0.125.
        EXPECT_NEAR(hit.textureCoord.x, (c.x + 2) / 4, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, (c.z + 2) / 4, 1e-4f);
        EXPECT_GE(hit.triangleIndex, 0);
        EXPECT_LT(hit.triangleIndex, 2);
    }
}

TEST_F(QueryTest, BadMeshesAndTerrainsAreRefusedWithALogLine) {
    LogCapture cap;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}};
    // The first triangle is good, the second names vertex 7 of a mesh with three, and the last
    // index belongs to no complete triangle. Three indices must remain, and the ray at x 1, z 0
    // must still hit that surviving triangle.
    mesh->triangles = {0, 2, 1, 0, 7, 2, 1};
    GameObject* g = GameObject::Create("Broken");
    g->transform()->SetPosition(Vector3(0, -3, 0));
    auto* mc = g->AddComponent<MeshCollider>();
    mc->SetMesh(mesh);
    EXPECT_TRUE(cap.contains("dropped 1 bad triangle"));
    EXPECT_EQ(mc->mesh()->triangles.size(), 3u);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(1, 0, 0), Vector3::down(), hit));

    auto data = std::make_shared<TerrainData>();
    data->resolutionX = 4;
    data->resolutionZ = 4;
    data->size = Vector3(10, 0, 10);
    // A 4 x 4 grid needs 16 heights. The refused data is not kept, so the collider has null
    // terrain data and samples as 0.
    data->heights.assign(5, 0);  // too few
    auto* tc = GameObject::Create("Land")->AddComponent<TerrainCollider>();
    tc->SetTerrainData(data);
    EXPECT_TRUE(cap.contains("height grid is unusable"));
    EXPECT_EQ(tc->terrainData(), nullptr);
    EXPECT_EQ(tc->SampleHeight(Vector3(1, 0, 1)), 0);
    // Both components stay in the scene while the world steps, so refused input must not upset
    // later frames either.
    steps(2);
}

// Uses the base fixture, so the four walls are absent. The 33 x 17 samples span 64 x 32 m, which
// makes 2 m cells, and the heights are stored row by row with x running fastest.
TEST_F(PhysicsFixture, TerrainSamplingMatchesTheCollisionSurface) {
    auto data = std::make_shared<TerrainData>();
    data->resolutionX = 33;
    data->resolutionZ = 17;
    data->size = Vector3(64, 0, 32);
    for (int j = 0; j < data->resolutionZ; ++j)
        for (int i = 0; i < data->resolutionX; ++i)
            data->heights.push_back(3 * std::sin(0.4f * float(i)) + 2 * std::cos(0.7f * float(j)) + 0.1f * float(i));
    GameObject* land = GameObject::Create("Land");
    land->transform()->SetPosition(Vector3(-20, 5, -10));
    auto* tc = land->AddComponent<TerrainCollider>();
    tc->SetTerrainData(data);
    for (int k = 0; k < 40; ++k) {
        // The multiply and modulo scatter the samples repeatably and keep them on the terrain: x
        // stays between -19.63 and about 41.8 of an edge at 44, and z between -9.79 and about 19.9
        // of an edge at 22. For k = 1 the point is about (37.2, 13.1).
        Vector3 p(-20 + 63.0f * float((k * 37) % 41) / 41.0f + 0.37f, 0,
                  -10 + 31.0f * float((k * 17) % 23) / 23.0f + 0.21f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(p.x, 100, p.z), Vector3::down(), hit)) << k;
        // SampleHeight is relative to the terrain's object while the ray's hit point is in world
        // space, so the object's y of 5 has to be added.
        float h = tc->SampleHeight(p) + land->transform()->position().y;
        EXPECT_NEAR(hit.point.y, h, 2e-3f) << k;
        EXPECT_NEAR(hit.textureCoord.x, (p.x + 20) / 64, 1e-3f);
        EXPECT_NEAR(hit.textureCoord.y, (p.z + 10) / 32, 1e-3f);
    }
    // Off the grid the edge height holds.
    EXPECT_NEAR(tc->SampleHeight(Vector3(-100, 0, -10)), data->HeightAt(0, 0), 1e-5f);
}

TEST_F(QueryTest, ColliderRaycastAndBoundsSeeOnlyThatCollider) {
    Collider* middle = GameObject::Find("Middle")->GetComponent<Collider>();
    RaycastHit hit;
    // The ray passes through Hidden and Near first, yet the distance is Middle's, because the
    // query tests this one collider. The second ray runs at x 5, well beside a wall that ends at x
    // 1.
    ASSERT_TRUE(middle->Raycast(Ray(Vector3::zero(), Vector3::forward()), hit, 100));
    EXPECT_NEAR(hit.distance, 9.75f, 1e-3f);
    EXPECT_FALSE(middle->Raycast(Ray(Vector3(5, 0, 0), Vector3::forward()), hit, 100));
    // The bounds are in world space: the centre is the wall's position, not the collider's local
    // origin.
    Bounds b = middle->bounds();
    EXPECT_NEAR(b.center.z, 10, 1e-3f);
    EXPECT_NEAR(b.size().x, 2, 0.05f);
}

}  // namespace
