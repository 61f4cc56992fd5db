// Hierarchy and space conversions of Transform.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace sp;

namespace {

// Compares component by component with an absolute tolerance, since poses built from quaternions
// carry float rounding. The checks don't stop the test, so one bad vector can report x, y and z
// together.
void near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    static RuntimeOptions opts() {
        RuntimeOptions o;
        o.persistent = false;
        return o;
    }
    Runtime rt{opts()};
};

TEST_F(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c")->transform();
    c->SetPosition({0, 0, 5});
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    // Keeping the world pose means solving for the local one: the offset (-10, 0, 5) measured
    // along the parent's right (0, 0, -1) gives x = -5, and along its forward (1, 0, 0) gives z =
    // -10.
    c->SetParent(p, true);
    near(c->position(), {0, 0, 5});
    near(c->localPosition(), {-5, 0, -10});  // the parent faces +X after yawing 90
    p->SetPosition({20, 0, 0});
    near(c->position(), {10, 0, 5});
    c->SetParent(nullptr, true);
    near(c->position(), {10, 0, 5});
    // With false the local numbers stay and the world pose changes instead. Without a parent,
    // local equalled world, so (10, 0, 5) carries over as the offset from p.
    c->SetParent(p, false);
    near(c->localPosition(), {10, 0, 5});
}

TEST_F(TransformTest, DirectionsPointsAndInverses) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({1, 2, 3});
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->SetLocalScale({2, 2, 2});
    near(t->forward(), {1, 0, 0});
    near(t->right(), {0, 0, -1});
    near(t->up(), {0, 1, 0});
    // Scale, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3,
    // 2, 3).
    near(t->TransformPoint({0, 0, 1}), {3, 2, 3});
    near(t->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
    // A direction is only rotated and keeps its length. A vector, below, is scaled as well, giving
    // 2, but neither takes the position.
    near(t->TransformDirection({0, 0, 1}), {1, 0, 0});
    near(t->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    near(t->TransformVector({0, 0, 1}), {2, 0, 0});
    near(t->InverseTransformVector({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, LookAtRotateAndSiblings) {
    Transform* t = GameObject::Create("t")->transform();
    t->LookAt(Vector3(5, 0, 0));
    near(t->forward(), {1, 0, 0});
    t->Rotate(Vector3(0, -90, 0), Space::World);
    near(t->forward(), {0, 0, 1});
    Transform* root = GameObject::Create("root")->transform();
    Transform* a = GameObject::Create("a", root)->transform();
    Transform* b = GameObject::Create("b", root)->transform();
    EXPECT_EQ(root->GetChild(0), a);
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_TRUE(a->IsChildOf(root));
    root->SetParent(a);  // refused: would make a cycle
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(TransformTest, VersionBumpsWhenAnAncestorMoves) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    uint32_t v = c->version();
    // Only the parent is touched. The child's version must differ all the same, but by how much is
    // left open.
    p->SetPosition({1, 0, 0});
    EXPECT_NE(c->version(), v);
}

}  // namespace
