// Hinge and fixed joints: a hanging chain, rigid links, run-time changes and breaking.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

using namespace sp;
using namespace sp::test;

namespace {

struct JointTest : PhysicsFixture {
    Rigidbody* anchor(const Vector3& p) {
        GameObject* a = GameObject::Create("Anchor");
        a->transform()->SetPosition(p);
        auto* rb = a->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        return rb;
    }
};

TEST_F(JointTest, TenHingedLinksHangFromAKinematicAnchorWithoutExploding) {
    Rigidbody* top = anchor(Vector3(0, 20, 0));
    std::vector<Rigidbody*> links;
    Rigidbody* prev = top;
    // Links of 1 m laid out sideways, so the chain swings down and has to hold together.
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("Link" + std::to_string(i));
        go->transform()->SetPosition(Vector3(0.5f + float(i), 20, 0));
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->SetDirection(0);
        cap->SetRadius(0.1f);
        cap->SetHeight(0.9f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(1);
        rb->SetDrag(0.5f);
        rb->SetAngularDrag(1.0f);
        auto* h = go->AddComponent<HingeJoint>();
        h->SetAnchor(Vector3(-0.5f, 0, 0));
        h->SetAxis(Vector3(0, 0, 1));
        h->SetConnectedBody(prev);
        links.push_back(rb);
        prev = rb;
    }
    float maxSpeed = 0, worstGap = 0;
    for (int s = 0; s < 600; ++s) {
        steps(1);
        for (size_t i = 0; i < links.size(); ++i) {
            Vector3 p = links[i]->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            maxSpeed = std::max(maxSpeed, links[i]->velocity().magnitude());
            // Where this link's hinge is, against the end of the one above.
            Vector3 hingeHere = links[i]->transform()->TransformPoint(Vector3(-0.5f, 0, 0));
            Vector3 hingeAbove =
                i == 0 ? top->position() : links[i - 1]->transform()->TransformPoint(Vector3(0.5f, 0, 0));
            worstGap = std::max(worstGap, Vector3::Distance(hingeHere, hingeAbove));
        }
    }
    EXPECT_LT(worstGap, 0.1f);
    EXPECT_LT(maxSpeed, 25.0f);  // a 10 m chain falling from level tops out near sqrt(2 g 10) = 14 m/s
    // After 12 s of damped swinging it hangs below the anchor, inside the plane of the hinges.
    Vector3 end = links.back()->position();
    EXPECT_LT(end.y, 20 - 7.0f);
    EXPECT_LT(std::fabs(end.x), 2.0f);
    for (auto* rb : links) EXPECT_NEAR(rb->position().z, 0, 0.05f);
    EXPECT_EQ(PhysicsWorld::Current().stats().joints, 10);
}

TEST_F(JointTest, FixedJointHoldsTheRelativePoseThroughALanding) {
    ground();
    Rigidbody* a = box("A", Vector3(0, 3, 0));
    Rigidbody* b = box("B", Vector3(1.5f, 3.5f, 0), Vector3(0.5f, 0.5f, 0.5f));
    b->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    auto* fj = a->gameObject()->AddComponent<FixedJoint>();
    fj->SetConnectedBody(b);
    Quaternion rel0 = Quaternion::Inverse(a->rotation()) * b->rotation();
    Vector3 off0 = a->transform()->InverseTransformPoint(b->position());
    steps(150);
    EXPECT_LT(a->position().y, 1.5f);  // it fell and tipped over onto the ground
    Quaternion rel = Quaternion::Inverse(a->rotation()) * b->rotation();
    EXPECT_LT(Quaternion::Angle(rel, rel0), 2.0f);
    EXPECT_LT(Vector3::Distance(a->transform()->InverseTransformPoint(b->position()), off0), 0.03f);
}

TEST_F(JointTest, JointsCanBeRewiredAndRemovedAtRunTime) {
    Rigidbody* left = anchor(Vector3(-1, 10, 0));
    Rigidbody* right = anchor(Vector3(1, 10, 0));
    Rigidbody* bob = box("Bob", Vector3(0, 8, 0), Vector3(0.5f, 0.5f, 0.5f));
    auto* h = bob->gameObject()->AddComponent<HingeJoint>();
    h->SetAnchor(Vector3(0, 2, 0));
    h->SetAxis(Vector3(0, 0, 1));
    h->SetConnectedBody(left);
    steps(50);
    EXPECT_NEAR(bob->position().x, 0, 0.05f);
    EXPECT_NEAR(bob->position().y, 8, 0.05f);
    // Hook it to the other anchor and carry that one away: the bob goes with it.
    h->SetConnectedBody(right);
    for (int i = 0; i < 100; ++i) {
        right->MovePosition(right->position() + Vector3(0.02f, 0, 0));
        steps(1);
    }
    EXPECT_NEAR(right->position().x, 3, 1e-3f);
    EXPECT_GT(bob->position().x, 1.5f);
    EXPECT_NEAR(Vector3::Distance(h->transform()->TransformPoint(Vector3(0, 2, 0)),
                                  right->transform()->TransformPoint(h->connectedAnchor())),
                0, 0.05f);
    // Remove the joint: it falls.
    Destroy(h);
    steps(60);
    EXPECT_LT(bob->position().y, 2);
    EXPECT_EQ(PhysicsWorld::Current().stats().joints, 0);
}

TEST_F(JointTest, WorldAnchoredJointsAndLimits) {
    Rigidbody* held = box("Held", Vector3(0, 5, 0));
    held->gameObject()->AddComponent<FixedJoint>();  // no connected body: fixed to the world
    GameObject* doorGo = GameObject::Create("Door");
    doorGo->transform()->SetPosition(Vector3(10, 1, 0.5f));
    doorGo->AddComponent<BoxCollider>()->SetSize(Vector3(0.1f, 2, 1));
    auto* door = doorGo->AddComponent<Rigidbody>();
    door->SetUseGravity(false);
    auto* hinge = doorGo->AddComponent<HingeJoint>();
    hinge->SetAnchor(Vector3(0, 0, -0.5f));
    hinge->SetAxis(Vector3::up());
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    steps(2);
    for (int i = 0; i < 60; ++i) {
        door->AddForceAtPosition(Vector3(50, 0, 0), doorGo->transform()->TransformPoint(Vector3(0, 0, 0.5f)));
        steps(1);
    }
    EXPECT_NEAR(held->position().y, 5, 0.01f);
    EXPECT_LT(std::fabs(hinge->angle()), 33.0f);
    EXPECT_GT(std::fabs(hinge->angle()), 25.0f);  // pushed against the stop
    // A motor turns it back the other way.
    hinge->SetUseMotor(true);
    hinge->SetMotor({-90, 500, false});
    float before = hinge->angle();
    steps(20);
    EXPECT_LT(hinge->angle() * (before > 0 ? 1 : -1), std::fabs(before) - 10);
}

TEST_F(JointTest, OverloadedJointBreaksAndRemovesItself) {
    Rigidbody* top = anchor(Vector3(0, 10, 0));
    Rigidbody* load = box("Load", Vector3(0, 9, 0), Vector3::one(), 500);
    auto* fj = load->gameObject()->AddComponent<FixedJoint>();
    fj->SetConnectedBody(top);
    fj->SetBreakForce(1000);  // 500 kg weighs about 4900 N
    LogCapture cap;
    Ref<FixedJoint> ref = fj;
    steps(5);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(cap.contains("broke"));
    steps(30);
    EXPECT_LT(load->position().y, 8);
}

}  // namespace
