// Rigid bodies: integration, drag, force modes, kinematic switching, constraints, determinism.
#include <cmath>

#include "PhysicsFixture.h"

using namespace sp;
using namespace sp::test;

namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FallsUnderGravityInFixedSteps) {
    Rigidbody* rb = box("Falling", Vector3(0, 100, 0));
    steps(50);
    // Semi-implicit Euler: v = -g t, y = y0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    // Fifty steps of 0.02 s make one second, and n(n + 1)/2 = 1275, so the drop is 9.81 * 0.0004 *
    // 1275 = 5.003 m. The continuous formula gives 4.905 m, which this tolerance would reject: the
    // test pins the integrator as well as the gravity.
    EXPECT_NEAR(rb->position().y, 100 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(rb->position().x, 0, 1e-6f);
}

TEST_F(BodyTest, DragDampsOncePerStep) {
    Rigidbody* rb = box("Sliding", Vector3(0, 10, 0));
    rb->SetUseGravity(false);
    rb->SetDrag(1);
    rb->SetAngularDrag(2);
    rb->SetVelocity(Vector3(10, 0, 0));
    rb->SetAngularVelocity(Vector3(0, 3, 0));
    steps(1);
    // Drag divides by (1 + drag * dt) rather than multiplying by (1 - drag * dt): 10 / 1.02 =
    // 9.8039, against 9.8 for the other form. The tolerance is tight enough to tell them apart.
    EXPECT_NEAR(rb->velocity().x, 10 / 1.02f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 3 / 1.04f, 1e-4f);
    // Nine more steps make ten in all, so a drag applied twice or skipped in some step would
    // compound into a visible error; the expected speed is about 8.20.
    steps(9);
    EXPECT_NEAR(rb->velocity().x, 10 / std::pow(1.02f, 10.0f), 1e-3f);
    EXPECT_NEAR(rb->position().y, 10, 1e-6f);  // no gravity, no drift
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for 10 units on a 2 kg body
    } cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
                 {ForceMode::Acceleration, 10 * 0.02f},
                 {ForceMode::Impulse, 10 / 2.0f},
                 {ForceMode::VelocityChange, 10}};
    // A mass of 2 and a step of 0.02 s give every mode its own answer: 0.1, 0.2, 5 and 10 in table
    // order. With a mass of 1, Force and Acceleration would look the same, and so would Impulse
    // and VelocityChange.
    for (const Case& c : cases) {
        Rigidbody* rb = box("Pushed", Vector3(0, 50, 0), Vector3::one(), 2);
        rb->SetUseGravity(false);
        rb->AddForce(Vector3(10, 0, 0), c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        steps(1);  // forces do not linger past their step
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        // The next case creates its box at the same spot, so this one has to be gone at once; a
        // deferred Destroy could leave the two overlapping and pushing each other.
        DestroyImmediate(rb->gameObject());
    }
}

TEST_F(BodyTest, TorquesAndOffCentreForcesSpinTheRightWay) {
    Rigidbody* rb = box("Spun", Vector3(0, 50, 0));
    rb->SetUseGravity(false);
    // Without this, angular drag would shave the spin within the same step and the expected value
    // of exactly 1 would not hold.
    rb->SetAngularDrag(0);
    rb->AddTorque(Vector3(0, 1, 0), ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 1, 1e-4f);
    // Clear the first spin, so that the yaw measured below can come only from the off-centre push.
    rb->SetAngularVelocity(Vector3::zero());
    // Pushing the front of the body to the right turns it right (positive yaw).
    rb->AddForceAtPosition(Vector3(1, 0, 0), rb->position() + Vector3(0, 0, 0.5f), ForceMode::Impulse);
    // Read before any step: an impulse changes the velocities immediately. The arm (0, 0, 0.5)
    // crossed with the push (1, 0, 0) gives a torque of (0, 0.5, 0), hence the positive sign.
    EXPECT_GT(rb->angularVelocity().y, 0.1f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    steps(10);
    // The angle is in degrees. Even the minimum spin accepted above, 0.1 rad/s, turns the body
    // 0.02 rad or 1.15 degrees in these 0.2 s.
    EXPECT_GT(Quaternion::Angle(Quaternion::identity(), rb->rotation()), 1.0f);
}

TEST_F(BodyTest, KinematicToDynamicAndBackKeepsThePose) {
    Rigidbody* rb = box("Switch", Vector3(0, 20, 0));
    rb->SetIsKinematic(true);
    steps(5);
    EXPECT_NEAR(rb->position().y, 20, 1e-6f);  // kinematic bodies do not fall
    Quaternion q = Quaternion::Euler(10, 35, -5);
    rb->transform()->SetPositionAndRotation(Vector3(3, 5, 1), q);
    steps(1);
    EXPECT_EQ(rb->position(), Vector3(3, 5, 1));
    // The pose is compared before the next step too, so the switch itself may not shift the body,
    // and the step after it has to start from the pose set through the transform.
    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->position(), Vector3(3, 5, 1));
    EXPECT_TRUE(rb->rotation() == q);
    steps(1);
    EXPECT_NEAR(rb->position().x, 3, 1e-4f);
    EXPECT_NEAR(rb->position().z, 1, 1e-4f);
    // One step of gravity from rest drops it 9.81 * 0.0004 = 0.0039 m. The narrow window also
    // shows that the earlier jump left no velocity behind, since metres covered in one step would
    // mean a speed of hundreds of m/s.
    EXPECT_LT(rb->position().y, 5);
    EXPECT_GT(rb->position().y, 4.99f);
    EXPECT_TRUE(rb->rotation() == q);
    steps(20);
    // Sampled in mid-fall, 21 dynamic steps in and moving at about 4.1 m/s, so freezing the pose
    // and zeroing the velocity are both real changes.
    Vector3 mid = rb->position();
    Quaternion midRot = rb->rotation();
    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->position(), mid);
    steps(10);
    EXPECT_EQ(rb->position(), mid);
    EXPECT_TRUE(rb->rotation() == midRot);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
}

TEST_F(BodyTest, ComesToRestOnTheGroundAndSleeps) {
    ground();
    Rigidbody* rb = box("Crate", Vector3(0, 3, 0));
    // Falling 2.5 m takes about 0.7 s; the rest of the 4 s is for settling and for the sleep timer
    // to run out.
    steps(200);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    // The impulse has to wake the body by itself, before any step. At 100 m/s it then rises about
    // 2 m in one step, far beyond the 0.6 checked.
    rb->AddForce(Vector3(0, 100, 0), ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    steps(1);
    EXPECT_GT(rb->position().y, 0.6f);
}

TEST_F(BodyTest, ConstraintsFreezeAxes) {
    ground();
    Rigidbody* tilted = box("Tilted", Vector3(0, 2, 0));
    // Tilted by 30 degrees the box lands on an edge, where contact would normally tip it flat;
    // only the frozen rotation keeps the angle.
    tilted->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
    tilted->SetConstraints(FreezeRotation);
    Rigidbody* slider = box("Slider", Vector3(5, 0.5f, 0));
    slider->SetConstraints(FreezePositionX);
    // The velocity points along both the frozen X axis and the free Z axis, so one body shows that
    // the first part is dropped and the second survives.
    slider->SetVelocity(Vector3(4, 0, 3));
    steps(100);
    EXPECT_TRUE(tilted->rotation() == Quaternion::Euler(0, 0, 30));
    EXPECT_NEAR(slider->position().x, 5, 1e-4f);
    EXPECT_GT(slider->position().z, 0.5f);
}

namespace {
// A parked prop: kinematic until something runs into it, then free to fly.
struct LetGoWhenHit : Component {
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        if (!c.gameObject || c.gameObject->name != "Ram") return;
        ++hits;
        // The switch to dynamic happens inside the collision callback, so the body has to accept a
        // change of type while contacts are being delivered.
        GetComponent<Rigidbody>()->SetIsKinematic(false);
    }
};
}  // namespace

// Parked kinematic props sleep while they stand still; a body running into one still meets
// it, and the prop let go on impact flies off.
TEST_F(BodyTest, ASleepingKinematicPropIsStillHitAndCanBeLetGo) {
    ground();
    Rigidbody* prop = box("Prop", Vector3(0, 0.5f, 0), Vector3::one(), 5);
    prop->SetIsKinematic(true);
    auto* hit = prop->gameObject()->AddComponent<LetGoWhenHit>();
    steps(50);  // long asleep
    // Its front face starts 4.9 m from the prop, and at 0.24 m per step it arrives after about 21
    // of the 60 steps. The remaining steps show whether the prop gives way.
    Rigidbody* ram = box("Ram", Vector3(-6, 0.6f, 0), Vector3(1.2f, 1.2f, 1.2f), 500);
    for (int i = 0; i < 60; ++i) {
        ram->SetVelocity(Vector3(12, 0, 0));  // driven on, as the game's car keeps its speed
        steps(1);
    }
    EXPECT_EQ(hit->hits, 1);
    EXPECT_FALSE(prop->isKinematic());
    EXPECT_GT(prop->position().x, 2.0f);  // knocked away, not a wall
}

TEST_F(BodyTest, MovePositionSweepsAndPushesDynamicBodies) {
    ground();
    Rigidbody* paddle = box("Paddle", Vector3(-3, 0.75f, 0), Vector3(0.5f, 1.5f, 3));
    paddle->SetIsKinematic(true);
    Rigidbody* ball = box("Crate", Vector3(0, 0.5f, 0));
    steps(20);
    for (int i = 0; i < 40; ++i) {
        // A kinematic body gets its velocity from the requested move, so each request is paired
        // with one step. Forty moves of 0.1 m take the paddle from x -3 to 1, and its front face
        // to 1.25, well past where the crate started.
        paddle->MovePosition(paddle->position() + Vector3(0.1f, 0, 0));
        steps(1);
    }
    EXPECT_NEAR(paddle->position().x, 1, 1e-3f);
    EXPECT_GT(paddle->velocity().x, 4.0f);  // 0.1 m per 0.02 s step
    EXPECT_GT(ball->position().x, 1.2f);    // shoved ahead, not passed through
    // Turning by MoveRotation gives the body a spin for that step, then it stops.
    paddle->MoveRotation(Quaternion::Euler(0, 9, 0));
    steps(1);
    EXPECT_TRUE(paddle->rotation() == Quaternion::Euler(0, 9, 0));
    // Nine degrees are 0.157 rad, and over 0.02 s that is about 7.85 rad/s. The following step has
    // no request, so the spin returns to zero.
    EXPECT_NEAR(paddle->angularVelocity().y, 9 * Mathf::Deg2Rad / 0.02f, 0.05f);
    steps(1);
    EXPECT_NEAR(paddle->angularVelocity().y, 0, 1e-4f);
}

TEST_F(BodyTest, CentreOfMassFollowsTheColliders) {
    GameObject* go = GameObject::Create("Hammer");
    go->transform()->SetPosition(Vector3(0, 50, 0));
    go->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 1));
    GameObject* head = GameObject::Create("Head", go->transform());
    head->transform()->SetLocalPosition(Vector3(0, 0, 2));
    head->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 1));
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    steps(1);
    EXPECT_NEAR(rb->centerOfMass().z, 1, 1e-4f);  // two equal boxes at z 0 and 2
    // A push through the centre of mass moves without turning.
    rb->AddForceAtPosition(Vector3(0, 0, 5), rb->worldCenterOfMass(), ForceMode::Impulse);
    steps(10);
    EXPECT_LT(rb->angularVelocity().magnitude(), 1e-4f);
    // An explicit centre replaces the one derived from the colliders. The last check makes sure
    // that only the centre moved and the child box kept its offset.
    rb->SetCenterOfMass(Vector3(0, 0, 0));
    steps(1);
    EXPECT_NEAR(rb->worldCenterOfMass().z, rb->position().z, 1e-4f);
    EXPECT_NEAR(head->transform()->position().z - go->transform()->position().z, 2, 1e-4f);
}

TEST_F(BodyTest, SettingThePoseTeleportsAndKeepsVelocity) {
    Rigidbody* rb = box("Jumper", Vector3(0, 50, 0));
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(1, 0, 0));
    steps(1);
    rb->SetPosition(Vector3(100, 50, 0));
    EXPECT_EQ(rb->position(), Vector3(100, 50, 0));
    steps(1);
    // One step at 1 m/s adds 0.02 m. Had the jump been treated as motion, as MovePosition does,
    // the 99 m would have turned into an enormous velocity.
    EXPECT_NEAR(rb->position().x, 100.02f, 1e-4f);
    rb->transform()->SetPosition(Vector3(-7, 50, 0));  // moving the transform works too
    steps(1);
    EXPECT_NEAR(rb->position().x, -6.98f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(BodyTest, DisabledBodyLeavesItsCollidersStaticAndKeepsItsVelocity) {
    ground();
    Rigidbody* rb = box("Crate", Vector3(0, 5, 0));
    // With gravity off, the -1 m/s seen after re-enabling can only be the stored velocity, not
    // speed picked up by falling again.
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(0, -1, 0));
    steps(1);
    rb->SetEnabled(false);
    Vector3 p = rb->position();
    steps(10);
    EXPECT_EQ(rb->position(), p);  // now a static box
    RaycastHit hit;
    // The ray meets the crate before the ground, which proves the collider is still in the world
    // although the hit no longer names a body.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Crate");
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    rb->SetEnabled(true);
    steps(1);
    EXPECT_NEAR(rb->velocity().y, -1, 1e-4f);
    EXPECT_LT(rb->position().y, p.y);
}

TEST_F(BodyTest, SameSeedSameInputsSameResult) {
    auto run = [] {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 3;
        // The runtime is local to the lambda, so each run starts from a new world and tears it
        // down on return. Results are therefore copied out as plain floats, since the body
        // pointers do not outlive it.
        Runtime r(o);
        GameObject* g = GameObject::Create("Ground");
        g->transform()->SetPosition(Vector3(-50, 0, -50));
        g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(100, 100));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i) {
            std::string name = "B";
            name += std::to_string(i);
            GameObject* go = GameObject::Create(name);
            // Staggered offsets and differing rotations make the stack collapse into many
            // simultaneous contacts, where any dependence on ordering would soon show.
            go->transform()->SetPosition(Vector3(0.3f * float(i % 3), 1 + 1.1f * float(i), 0.2f * float(i % 2)));
            go->transform()->SetRotation(Quaternion::Euler(float(i) * 7, float(i) * 13, 0));
            go->AddComponent<BoxCollider>();
            bodies.push_back(go->AddComponent<Rigidbody>());
        }
        r.RunFrames(300, 0.02f);
        std::vector<float> out;
        for (auto* b : bodies) {
            Vector3 p = b->position();
            Quaternion q = b->rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    auto a = run();
    auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compared without a tolerance, because small differences grow in a pile. Each body fills
    // seven slots, so a failure at index 23 is body 3, component 2: its z position.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

}  // namespace
