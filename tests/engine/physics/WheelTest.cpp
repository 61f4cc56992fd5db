// Wheel colliders: suspension at rest, driving, braking, steering, poses and the tyre model.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"

using namespace sp;
using namespace sp::test;

namespace {

struct Cart {
    Rigidbody* rb = nullptr;
    WheelCollider* wheels[4] = {};  // FL, FR, RL, RR
};

struct WheelTest : PhysicsFixture {
    Cart cart(const Vector3& pos, float mass = 1000) {
        Cart c;
        GameObject* root = GameObject::Create("Cart");
        root->transform()->SetPosition(pos);
        root->AddComponent<BoxCollider>()->SetSize(Vector3(1.6f, 0.5f, 3.6f));
        c.rb = root->AddComponent<Rigidbody>();
        c.rb->SetMass(mass);
        c.rb->SetCenterOfMass(Vector3(0, -0.2f, 0));
        const Vector3 at[4] = {
            {-0.75f, -0.1f, 1.3f}, {0.75f, -0.1f, 1.3f}, {-0.75f, -0.1f, -1.3f}, {0.75f, -0.1f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel" + std::to_string(i), root->transform());
            w->transform()->SetLocalPosition(at[i]);
            auto* wc = w->AddComponent<WheelCollider>();
            wc->radius = 0.35f;
            wc->suspensionDistance = 0.2f;
            c.wheels[i] = wc;
        }
        return c;
    }
};

TEST_F(WheelTest, SuspensionRestsAtItsTargetAndCarriesTheWeight) {
    ground();
    Cart c = cart(Vector3(0, 1.2f, 0));
    steps(150);
    float load = 0;
    for (auto* w : c.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->compression(), 0.1f, 0.01f);  // targetPosition 0.5 of 0.2 m
        load += w->sprungMass();
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 60);
        EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    }
    EXPECT_NEAR(load, 1000, 1e-2f);
    EXPECT_LT(c.rb->velocity().magnitude(), 0.02f);
    // Wheel meshes sit on the ground: centre one radius up.
    Vector3 p;
    Quaternion q;
    c.wheels[0]->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.35f, 0.01f);
}

TEST_F(WheelTest, MotorDrivesBrakeStopsSteerTurns) {
    ground(400);
    Cart c = cart(Vector3(0, 1.2f, 0));
    steps(50);
    for (int i = 0; i < 150; ++i) {
        c.wheels[2]->motorTorque = c.wheels[3]->motorTorque = 600;
        steps(1);
    }
    float v = Vector3::Dot(c.rb->velocity(), c.rb->transform()->forward());
    EXPECT_GT(v, 5.0f);
    EXPECT_LT(std::fabs(c.rb->position().x), 0.2f);  // straight ahead
    EXPECT_GT(c.wheels[2]->rpm(), 100.0f);
    WheelHit hit;
    ASSERT_TRUE(c.wheels[2]->GetGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0.0f);  // driven wheels turn faster than the road
    EXPECT_GT(std::fabs(hit.forwardSlip), 0.001f);
    // Steer right: heading and path bend to the right.
    for (int i = 0; i < 60; ++i) {
        c.wheels[0]->steerAngle = c.wheels[1]->steerAngle = 20;
        steps(1);
    }
    EXPECT_GT(c.rb->transform()->eulerAngles().y, 10.0f);
    EXPECT_LT(c.rb->transform()->eulerAngles().y, 180.0f);
    Vector3 pose;
    Quaternion rot;
    c.wheels[0]->GetWorldPose(pose, rot);
    // Spin turns about the axle, so the axle shows the steer alone.
    EXPECT_NEAR(Vector3::Angle(rot * Vector3::right(), c.rb->transform()->right()), 20, 0.5f);
    // Brake hard: it stops and stays stopped.
    for (int i = 0; i < 200; ++i) {
        for (auto* w : c.wheels) {
            w->motorTorque = 0;
            w->steerAngle = 0;
            w->brakeTorque = 3000;
        }
        steps(1);
    }
    EXPECT_LT(c.rb->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(c.wheels[0]->rpm(), 0, 1e-3f);
}

TEST_F(WheelTest, RaysIgnoreTheirOwnBodyAndTriggers) {
    ground();
    Cart c = cart(Vector3(0, 1.2f, 0));
    GameObject* mist = wall("Mist", Vector3(0, 0.3f, 0), Vector3(10, 0.6f, 10));
    mist->GetComponent<BoxCollider>()->SetIsTrigger(true);
    steps(150);
    WheelHit hit;
    ASSERT_TRUE(c.wheels[3]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
    // A wheel on a layer that ignores the ground's layer finds nothing.
    c.wheels[3]->gameObject()->layer = 5;
    Physics::IgnoreLayerCollision(5, 0);
    steps(2);  // even a parked (sleeping) car notices
    EXPECT_FALSE(c.wheels[3]->isGrounded());
}

TEST(WheelTyre, SlipsAndForcesFollowTheFrictionCurves) {
    RuntimeOptions o;
    o.persistent = false;
    Runtime rt(o);
    GameObject* go = GameObject::Create("W");
    auto* w = go->AddComponent<WheelCollider>();
    w->radius = 0.3f;
    w->wheelDampingRate = 0;
    WheelCollider::Contact c;
    c.hit = true;
    c.distance = 0.3f + 0.15f;  // mid-travel
    c.point = Vector3::zero();
    c.normal = c.up = Vector3::up();
    c.forward = Vector3::forward();
    w->suspensionSpring = {20000, 0, 0};
    float fz = 20000 * 0.15f;

    // Rolling freely at 20 m/s while sliding sideways at 1 m/s: pure lateral slip.
    c.pointVelocity = Vector3(1, 0, 20);
    for (int i = 0; i < 30; ++i) w->Simulate(c, 0.02f);  // let the wheel spin up to road speed
    auto f = w->Simulate(c, 0.02f);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.sidewaysSlip, std::atan(1.0f / 20), 1e-4f);
    EXPECT_NEAR(hit.forwardSlip, 0, 2e-3f);
    EXPECT_NEAR(hit.force, fz, 1e-2f);
    EXPECT_LT(f.tyre.x, 0);  // pushes back against the slide
    EXPECT_NEAR(-f.tyre.x, w->sidewaysFriction.Evaluate(hit.sidewaysSlip) * fz, fz * 0.01f);

    // Locked wheel at the same slide: almost all of the grip goes into braking.
    w->brakeTorque = 1e6f;
    for (int i = 0; i < 5; ++i) f = w->Simulate(c, 0.02f);
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(w->rpm(), 0, 1e-4f);
    EXPECT_NEAR(hit.forwardSlip, 1, 1e-3f);
    EXPECT_LT(f.tyre.z, -0.4f * fz);
    EXPECT_LT(std::fabs(f.tyre.x), 0.2f * std::fabs(f.tyre.z));

    // Curve shape: rises to the extremum, falls to the asymptote, stays.
    WheelFrictionCurve curve{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    EXPECT_NEAR(curve.Evaluate(0), 0, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.2f), 1, 1e-6f);
    EXPECT_LT(curve.Evaluate(0.1f), 1);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(3), 0.75f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(-0.2f), 1, 1e-6f);
}

}  // namespace
