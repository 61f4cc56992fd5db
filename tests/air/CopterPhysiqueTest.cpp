// The velocity-driven copter and its mediator: input shaping (the altitude floor, the turn
// dead band by screen class), the yaw dead band, the speed integrators and their limits,
// landing by contact normal, and take-off.
#include <cmath>

#include "HeliRig.h"
#include "air/CopterPhysique.h"
#include "air/PlayerMoveCopter.h"

namespace sp::helitest {

struct CopterRig : HeliRig {
    CopterPhysique* cp = nullptr;
    PlayerMoveCopter* pm = nullptr;
    void build(const Vector3& at = Vector3(0, 1, 0)) {
        rt->BeginBuild();
        GameObject* go = GameObject::Create("Copter");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 4));
        go->AddComponent<Rigidbody>()->SetMass(800);
        GameObject::Create("ApacheModele", go->transform());
        cp = go->AddComponent<CopterPhysique>();
        pm = go->AddComponent<PlayerMoveCopter>();
        rt->EndBuild();
        Config::Step = Config::stepInGame;
    }
};

TEST_F(CopterRig, AltitudeInputsHaveAFloorAndSaturate) {
    build();
    struct Row {
        float in, force;
    };
    for (Row r : {Row{0.1f, 15 * 0.475f}, Row{0.6f, 15}, Row{-0.1f, -15 * 0.475f}, Row{0, 0}}) {
        pm->Altitude(r.in);
        EXPECT_NEAR(cp->forceY, r.force, 1e-4f) << r.in;
    }
    // Steering hard cancels a small altitude input.
    pm->Altitude(0.5f);  // lifts off
    pm->Strafe(0.6f);
    pm->Altitude(0.3f);
    EXPECT_EQ(cp->forceY, 0);
}

TEST_F(CopterRig, TheTurnDeadBandFollowsTheScreenClass) {
    struct Row {
        bool tablet;
        float in, out;
    };
    for (Row r : {Row{false, 0.12f, 0}, Row{true, 0.12f, (0.12f * 1.111f - 0.111f) * 1.05f}, Row{false, 1.0f, 1.0f}}) {
        Config::Tablette = r.tablet;
        TearDown();
        SetUp();
        Config::Tablette = r.tablet;
        build();
        pm->Altitude(1);  // in the air: turning is ignored while landed
        pm->Altitude(0);
        pm->Turn(r.in);
        EXPECT_NEAR(cp->forceX, 139 * r.out, 1e-3f) << r.tablet << " " << r.in;
    }
}

TEST_F(CopterRig, YawBelowTheDeadBandActsLikeNoInputAndSpeedsStayWithinLimits) {
    build(Vector3(0, 30, 0));
    pm->Altitude(1);  // take-off
    ASSERT_EQ(cp->Atterissage, 0);
    pm->Altitude(0);
    cp->setForce(1, 19.0f / 139.0f);  // inside the 20 band
    for (int i = 0; i < 45; ++i) rt->Tick(1.0f / 45);
    EXPECT_EQ(cp->vitesseX, 0);
    cp->setForce(1, 1);
    for (int i = 0; i < 90; ++i) rt->Tick(1.0f / 45);
    EXPECT_GT(cp->vitesseX, 30);
    EXPECT_LE(cp->vitesseX, 49);
    cp->setForce(1, 0);
    for (int i = 0; i < 120; ++i) rt->Tick(1.0f / 45);
    EXPECT_EQ(cp->vitesseX, 0);  // decayed and snapped, no overshoot

    cp->setForce(3, 1);
    seconds(3);
    EXPECT_NEAR(cp->vitesseZ, 8.8f - 6 * 0.02f, 0.01f);  // the limit, less one step of decay
    const Vector3 v = cp->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(Vector3(v.x, 0, v.z).magnitude(), cp->vitesseZ, 0.05f);
}

TEST_F(CopterRig, ItLandsOnlyOnAFlatEnoughSurfaceAndWhileAlmostStopped) {
    struct Row {
        Vector3 n;
        bool flat;
    };
    for (Row r : {Row{{-0.2f, 0.97f, 0}, true}, Row{{0.2f, 0.97f, 0}, false}, Row{{0, 1, 0}, true},
                  Row{{0, 0.9f, -0.4f}, false}})
        EXPECT_EQ(CopterPhysique::isHorizontale(r.n), r.flat) << r.n.x << " " << r.n.z;

    ground();
    build(Vector3(0, 6, 0));
    pm->Altitude(1);
    ASSERT_EQ(cp->Atterissage, 0);
    pm->Altitude(-1);  // sink
    seconds(4);
    EXPECT_EQ(cp->Atterissage, 1);
    EXPECT_TRUE(cp->GetComponent<Rigidbody>()->isKinematic());
    // Landed: forward does nothing.
    pm->Forward(1);
    EXPECT_EQ(cp->forceZ, 0);
}

}  // namespace sp::helitest
