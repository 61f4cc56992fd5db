// Contact and trigger callbacks: once per pair, both objects, exits on disable and destroy,
// and the layer collision matrix.
#include "PhysicsFixture.h"

using namespace sp;
using namespace sp::test;

namespace {

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, LandingReportsOneEnterThenStaysThenOneExit) {
    GameObject* g = ground();
    auto* groundLog = g->AddComponent<EventLog>();
    Rigidbody* rb = box("Crate", Vector3(0, 5, 0), Vector3::one(), 3);
    auto* log = rb->gameObject()->AddComponent<EventLog>();
    steps(120);  // lands after about 48 steps
    ASSERT_EQ(log->count("CE"), 1);
    EXPECT_EQ(groundLog->count("CE"), 1);
    EXPECT_GT(log->count("CS"), 60);
    EXPECT_EQ(log->count("CX"), 0);

    const Collision& c = log->first("CE")->collision;
    EXPECT_EQ(c.collider->gameObject()->name, "Ground");
    EXPECT_EQ(c.rigidbody.get(), nullptr);
    EXPECT_EQ(c.gameObject->name, "Ground");
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_EQ(c.GetContact(0).thisCollider.get(), rb->GetComponent<Collider>());
    EXPECT_EQ(c.GetContact(0).otherCollider.get(), g->GetComponent<Collider>());
    EXPECT_GT(c.GetContact(0).normal.y, 0.99f);  // from the ground towards the crate
    // It hit at the speed of a 4.5 m fall, taken before the solver stopped it.
    EXPECT_NEAR(c.relativeVelocity.magnitude(), std::sqrt(2 * 9.81f * 4.5f), 0.4f);
    EXPECT_GT(c.relativeVelocity.y, 0);
    EXPECT_GT(c.impulse.y, 0);
    const Collision& gc = groundLog->first("CE")->collision;
    EXPECT_EQ(gc.collider->gameObject()->name, "Crate");
    EXPECT_EQ(gc.rigidbody.get(), rb);
    EXPECT_LT(gc.GetContact(0).normal.y, -0.99f);
    EXPECT_LT(gc.impulse.y, 0);

    rb->SetPosition(Vector3(0, 30, 0));
    steps(2);
    EXPECT_EQ(log->count("CX"), 1);
    EXPECT_EQ(groundLog->count("CX"), 1);
    EXPECT_EQ(log->first("CX")->collision.contactCount(), 0);
    steps(10);
    EXPECT_EQ(log->count("CX"), 1);
}

struct TriggerScene : PhysicsFixture {
    GameObject* zone = nullptr;
    EventLog* zoneLog = nullptr;
    Rigidbody* ball = nullptr;
    EventLog* ballLog = nullptr;
    void SetUp() override {
        zone = wall("Zone", Vector3(0, 0, 10), Vector3(4, 4, 4));
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zoneLog = zone->AddComponent<EventLog>();
        GameObject* b = GameObject::Create("Ball");
        b->AddComponent<SphereCollider>()->SetRadius(0.5f);
        ball = b->AddComponent<Rigidbody>();
        ball->SetUseGravity(false);
        ballLog = b->AddComponent<EventLog>();
    }
};

TEST_F(TriggerScene, PassingThroughGivesOneEnterAndOneExitOnBothSides) {
    ball->SetVelocity(Vector3(0, 0, 5));
    steps(150);  // 15 m: in at z 7.5, out past z 12.5
    EXPECT_GT(ball->position().z, 14);
    EXPECT_NEAR(ball->velocity().z, 5, 1e-4f);  // triggers do not push
    EXPECT_EQ(zoneLog->count("TE", "Ball"), 1);
    EXPECT_EQ(zoneLog->count("TX", "Ball"), 1);
    EXPECT_EQ(ballLog->count("TE", "Zone"), 1);
    EXPECT_EQ(ballLog->count("TX", "Zone"), 1);
    EXPECT_GT(zoneLog->count("TS"), 30);
    EXPECT_EQ(zoneLog->count("CE"), 0);
}

TEST_F(TriggerScene, DestroyedInsideTheVolumeStillExits) {
    ball->SetPosition(Vector3(0, 0, 10));
    steps(3);
    ASSERT_EQ(zoneLog->count("TE"), 1);
    Destroy(ball->gameObject());
    steps(1);  // destroyed at the end of this frame
    EXPECT_EQ(zoneLog->count("TX", "Ball"), 1);
    steps(10);
    EXPECT_EQ(zoneLog->count("TX"), 1);
    EXPECT_EQ(zoneLog->count("TE"), 1);
}

TEST_F(TriggerScene, DeactivatedInsideExitsAndReactivatedEntersAgain) {
    ball->SetPosition(Vector3(0, 0, 10));
    steps(3);
    ball->gameObject()->SetActive(false);
    EXPECT_EQ(zoneLog->count("TX", "Ball"), 1);
    EXPECT_EQ(ballLog->count("TX"), 0);  // an inactive object hears nothing
    steps(5);
    ball->gameObject()->SetActive(true);
    steps(2);
    EXPECT_EQ(zoneLog->count("TE", "Ball"), 2);
    EXPECT_EQ(ballLog->count("TE", "Zone"), 2);
    // Disabling just the trigger collider ends the pair for both.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(ballLog->count("TX", "Zone"), 1);
    EXPECT_EQ(zoneLog->count("TX", "Ball"), 2);
}

TEST_F(TriggerScene, TriggerChildOfABodyReportsToTheBodysObject) {
    // A sensor riding on a moving body: the body's object hears the sensor's overlaps.
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform()->SetPosition(Vector3(20, 0, 0));
    auto* crb = carrier->AddComponent<Rigidbody>();
    crb->SetUseGravity(false);
    carrier->AddComponent<BoxCollider>();
    auto* carrierLog = carrier->AddComponent<EventLog>();
    GameObject* sensor = GameObject::Create("Sensor", carrier->transform());
    sensor->transform()->SetLocalPosition(Vector3(0, 0, 3));
    auto* sc = sensor->AddComponent<SphereCollider>();
    sc->SetIsTrigger(true);
    GameObject* post = wall("Post", Vector3(20, 0, 10), Vector3(1, 1, 1));
    crb->SetVelocity(Vector3(0, 0, 2));
    steps(250);  // the sensor reaches the post (t = 3 s) before the body does (t = 4.5 s)
    EXPECT_EQ(carrierLog->count("TE", "Post"), 1);
    EXPECT_EQ(sc->attachedRigidbody(), crb);
    EXPECT_GT(carrierLog->count("CE", "Post"), 0);  // then the body itself hits it
    (void)post;
}

TEST_F(ContactTest, StaticTriggerAndStaticColliderReportNothing) {
    GameObject* zone = wall("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4));
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<EventLog>();
    wall("Rock", Vector3(0, 0, 0), Vector3(1, 1, 1));
    steps(10);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(ContactTest, LayerMatrixDecidesWhatFallsThrough) {
    ground(200, 9);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Rigidbody* ghost = box("Ghost", Vector3(0, 2, 0), Vector3::one(), 1, 8);
    Rigidbody* solid = box("Solid", Vector3(3, 2, 0), Vector3::one(), 1, 10);
    auto* ghostLog = ghost->gameObject()->AddComponent<EventLog>();
    steps(100);
    EXPECT_LT(ghost->position().y, -5);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.05f);
    EXPECT_TRUE(ghostLog->entries.empty());

    // Changing a layer at run time takes effect at the next step, even at rest.
    solid->gameObject()->layer = 8;
    steps(30);
    EXPECT_LT(solid->position().y, 0);
    // And the matrix can be opened again.
    Physics::IgnoreLayerCollision(8, 9, false);
    Rigidbody* late = box("Late", Vector3(6, 2, 0), Vector3::one(), 1, 8);
    steps(100);
    EXPECT_NEAR(late->position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, StaticColliderChangingLayerLetsThingsThrough) {
    GameObject* g = ground();
    Rigidbody* crate = box("Crate", Vector3(0, 2, 0), Vector3::one(), 1, 8);
    steps(60);
    ASSERT_NEAR(crate->position().y, 0.5f, 0.05f);
    Physics::IgnoreLayerCollision(8, 12);
    g->layer = 12;
    crate->WakeUp();
    steps(30);
    EXPECT_LT(crate->position().y, 0);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(5, 10, 5), Vector3::down(), hit, 100, ~(1 << 12)));
    EXPECT_TRUE(Physics::Raycast(Vector3(5, 10, 5), Vector3::down(), hit, 100, 1 << 12));
}

TEST_F(ContactTest, CompoundChildrenKeepTheirOwnLayerAndTag) {
    ground(200, 9);
    auto build = [&](const std::string& name, float x, int childLayer) {
        Rigidbody* rb = box(name, Vector3(x, 3, 0));
        GameObject* foot = GameObject::Create(name + "Foot", rb->transform());
        foot->layer = childLayer;
        foot->tag = "Foot";
        foot->transform()->SetLocalPosition(Vector3(0, -1.5f, 0));
        foot->AddComponent<BoxCollider>()->SetSize(Vector3(0.8f, 1, 0.8f));
        return rb;
    };
    Physics::IgnoreLayerCollision(12, 9);
    Rigidbody* standing = build("Standing", 0, 0);
    Rigidbody* sinking = build("Sinking", 5, 12);
    auto* log = standing->gameObject()->AddComponent<EventLog>();
    steps(150);
    EXPECT_NEAR(standing->position().y, 2.0f, 0.06f);  // stands on its foot
    EXPECT_NEAR(sinking->position().y, 0.5f, 0.06f);   // the foot passes, the body rests
    // The root hears its child's contact, reported as the child's collider.
    const auto* e = log->first("CE");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->collision.GetContact(0).thisCollider->gameObject()->tag, "Foot");
    EXPECT_EQ(e->collision.GetContact(0).thisCollider->attachedRigidbody(), standing);
}

TEST_F(ContactTest, KinematicBodiesDoNotCollideWithStaticOnes) {
    ground();
    Rigidbody* k = box("Lift", Vector3(0, 0.4f, 0), Vector3(2, 1, 2));
    k->SetIsKinematic(true);
    auto* log = k->gameObject()->AddComponent<EventLog>();
    steps(5);
    EXPECT_EQ(log->count("CE"), 0);
    Rigidbody* crate = box("Crate", Vector3(0, 2, 0));
    steps(60);
    EXPECT_EQ(log->count("CE", "Crate"), 1);
    EXPECT_NEAR(crate->position().y, 1.4f, 0.05f);  // resting on the lift
}

int g_targetCalls = 0;

TEST_F(ContactTest, HandlerThatDestroysDuringDeliveryIsSafe) {
    ground();
    struct Breaker : Component {
        void OnCollisionEnter(const Collision& c) override {
            if (c.gameObject && c.gameObject->name == "Target") DestroyImmediate(c.gameObject.get());
        }
    };
    struct Counter : Component {
        void OnCollisionEnter(const Collision&) override { ++g_targetCalls; }
    };
    g_targetCalls = 0;
    Rigidbody* rb = box("Bomb", Vector3(0, 2, 0));
    rb->gameObject()->AddComponent<Breaker>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(0, 0.4f, 0));
    target->AddComponent<BoxCollider>()->SetSize(Vector3(3, 0.2f, 3));
    target->AddComponent<Counter>();
    steps(60);
    // The bomb's side is told first (older collider); the target is gone before its turn.
    EXPECT_EQ(g_targetCalls, 0);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.05f);  // then it lands on the ground
}

}  // namespace
