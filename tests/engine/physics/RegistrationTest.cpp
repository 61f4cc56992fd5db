// Registration of colliders with the physics world: a collider freed and replaced at once
// by one of another kind (often at the very address the allocator just took back) is seen
// as what it is, by queries and by the simulation.
#include <iterator>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

using namespace sp;
using namespace sp::test;

namespace {

enum class Kind { Box, Sphere, Capsule, Terrain };

const char* nameOf(Kind k) {
    switch (k) {
        case Kind::Box: return "box";
        case Kind::Sphere: return "sphere";
        case Kind::Capsule: return "capsule";
        case Kind::Terrain: return "terrain";
    }
    return "?";
}

Collider* addKind(GameObject* go, Kind k) {
    switch (k) {
        case Kind::Box: return go->AddComponent<BoxCollider>();
        case Kind::Sphere: return go->AddComponent<SphereCollider>();
        case Kind::Capsule: return go->AddComponent<CapsuleCollider>();
        case Kind::Terrain: {
            auto* t = go->AddComponent<TerrainCollider>();
            t->SetTerrainData(TerrainCollider::Flat(40, 40, 3));
            return t;
        }
    }
    return nullptr;
}

// Top of each shape above the object's origin at (0.2, 0.2) off it: unit box, 0.5 m ball,
// 2 m upright capsule, and the flat grid that starts at the origin.
float topNearOrigin(Kind k) {
    switch (k) {
        case Kind::Box: return 0.5f;
        case Kind::Sphere: return 0.4123f;
        case Kind::Capsule: return 0.9123f;
        case Kind::Terrain: return 0.0f;
    }
    return 0;
}

struct RegistrationTest : PhysicsFixture {};

TEST_F(RegistrationTest, ColliderReplacedByAnotherKindIsSeenAsTheNewOne) {
    const std::pair<Kind, Kind> cases[] = {
        {Kind::Box, Kind::Terrain},    {Kind::Terrain, Kind::Box},     {Kind::Sphere, Kind::Terrain},
        {Kind::Terrain, Kind::Sphere}, {Kind::Box, Kind::Capsule},     {Kind::Capsule, Kind::Box},
        {Kind::Sphere, Kind::Box},     {Kind::Terrain, Kind::Capsule},
    };
    int i = 0;
    for (auto [from, to] : cases) {
        SCOPED_TRACE(std::string(nameOf(from)) + " -> " + nameOf(to));
        const Vector3 at(100.0f * float(i++), 0, 0);
        GameObject* go = GameObject::Create(std::string("Spot ") + nameOf(to));
        go->transform()->SetPosition(at);
        Collider* old = addKind(go, from);
        steps(2);  // built and stepped as the old kind
        ASSERT_GT(old->bounds().size().sqrMagnitude(), 0.0f);

        // Freed and replaced in the same frame, before the world steps again.
        DestroyImmediate(old);
        Collider* now = addKind(go, to);
        SCOPED_TRACE(now == old ? "same address" : "new address");

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at + Vector3(0.2f, 5, 0.2f), Vector3::down(), hit, 10));
        EXPECT_EQ(hit.collider.get(), now);
        EXPECT_NEAR(hit.point.y, topNearOrigin(to), 0.02f);
        // Only the grid reaches out to (15, 15).
        bool far = Physics::Raycast(at + Vector3(15, 5, 15), Vector3::down(), hit, 10);
        EXPECT_EQ(far, to == Kind::Terrain);

        // The simulation sees the same: a block dropped out there lands only on a grid.
        Rigidbody* block = box("Block", at + Vector3(15, 2, 15), Vector3(0.2f, 0.2f, 0.2f));
        steps(60);
        float y = block->transform()->position().y;
        if (to == Kind::Terrain) EXPECT_NEAR(y, 0.1f, 0.03f);
        else EXPECT_LT(y, -3.0f);
        DestroyImmediate(block->gameObject());
    }
    steps(1);
    EXPECT_EQ(PhysicsWorld::Get(rt).stats().staticColliders, int(std::size(cases)));
}

}  // namespace
