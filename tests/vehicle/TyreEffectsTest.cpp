// Tyre smoke and skid marks on the real car: a slide smokes in the colour bought in the
// garage and lays marks that fade away; a straight drive lays none; the pools never grow.
#include "CarRig.h"
#include "content/TyreEffects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/KeepUpright.h"

using namespace sp;
using namespace sp::cartest;

namespace {

struct TyreEffectsTest : CarRig {
    GameObject* car = nullptr;
    CarController* vc = nullptr;
    TyreEffects* fx = nullptr;

    void SetUp() override {
        CarRig::SetUp();
        Config::MODE_DRIFT = true;
        Config::PadMode = 1;
        Config::COLORSMOKE = Color(1.0f, 0.2f, 0.6f, 1);  // pink, from the smoke shop
        VehicleSettings::SetBehaviorPreset(3);
        panel();
        ground(3000);
        car = playerCar(Vector3(0, 0, -1200));
        vc = car->GetComponent<CarController>();
        fx = car->GetComponent<TyreEffects>();
        frames(40);
        Config::Step = Config::stepInGameButNotReady;
    }
    int smokeParticles() const {
        int n = 0;
        for (auto& s : fx->smoke)
            if (s) n += s->particleCount();
        return n;
    }
};

TEST_F(TyreEffectsTest, ASlideSmokesInTheChosenColourAndLaysMarksThatFade) {
    ASSERT_NE(fx, nullptr);
    SkidMarks* marks = SkidMarks::Get();
    // A straight run up to speed (the launch may spin the tyres), then cruising: no marks.
    Input::InjectKey(KeyCode::W, true);
    for (int i = 0; i < 2000 && vc->speedKmh() < 70; ++i) frames(1);
    ASSERT_GE(vc->speedKmh(), 70.0f);
    frames(10);
    const long cruising = marks->laidTotal();
    frames(30);
    EXPECT_EQ(marks->laidTotal(), cruising);

    // Thrown into a slide: smoke from the rear tyres, in pink, and black marks on the road.
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::A, true);
    int peak = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        peak = std::max(peak, smokeParticles());
        if (i == 18) Input::InjectKey(KeyCode::Space, false);
    }
    Input::InjectKey(KeyCode::A, false);
    Input::InjectKey(KeyCode::W, false);
    EXPECT_GT(peak, 5);
    for (auto& s : fx->smoke) {
        ASSERT_TRUE(s);
        EXPECT_LE(s->particleCount(), fx->particlesPerWheel);  // a fixed pool
        EXPECT_NEAR(s->startColor.r, 1.0f, 1e-4);
        EXPECT_NEAR(s->startColor.g, 0.2f, 1e-4);
        EXPECT_NEAR(s->startColor.b, 0.6f, 1e-4);
    }
    EXPECT_GT(marks->laidTotal() - cruising, 5);
    frames(12);  // the mesh holds what was laid
    EXPECT_GT(marks->mesh()->vertexCount(), 0);

    // Standing still, the smoke clears and the marks fade out and leave the mesh.
    Input::InjectKey(KeyCode::S, true);
    frames(150);
    Input::InjectKey(KeyCode::S, false);
    for (int i = 0; i < int(marks->life / 0.02f) + 20; ++i) frames(1);
    EXPECT_EQ(smokeParticles(), 0);
    EXPECT_EQ(marks->liveQuads(), 0);
    EXPECT_EQ(marks->mesh()->vertexCount(), 0);
}

TEST_F(TyreEffectsTest, TheMarkRingReusesItsOldestQuads) {
    SkidMarks* marks = SkidMarks::Get();
    for (int i = 0; i < SkidMarks::kMaxQuads + 40; ++i) {
        float z = float(i);
        marks->AddQuad({0, 0, z}, {0.2f, 0, z}, {0, 0, z + 1}, {0.2f, 0, z + 1}, 1);
    }
    frames(1);
    EXPECT_EQ(marks->liveQuads(), SkidMarks::kMaxQuads);
    EXPECT_EQ(marks->mesh()->vertexCount(), 4 * SkidMarks::kMaxQuads);
    EXPECT_EQ(rt->FindObjectsOfType<SkidMarks>(true).size(), 1u);  // one mesh for every tyre
}

}  // namespace

namespace {

// The car's ground shadow is held flat by KeepUpright whatever the body does.
TEST_F(TyreEffectsTest, TheGroundShadowStaysFlatWhenTheCarRolls) {
    Transform* shadow = car->transform()->Find("GroundShadow");
    ASSERT_NE(shadow, nullptr);
    KeepUpright* keep = shadow->GetComponent<KeepUpright>();
    ASSERT_NE(keep, nullptr);
    car->GetComponent<Rigidbody>()->SetRotation(Quaternion::Euler(20, 75, 40));
    frames(1);
    EXPECT_GT(Quaternion::Dot(shadow->rotation(), keep->WantedRot), 0.9999f);
    // Its disc lies flat: every vertex at the same height in the world.
    MeshFilter* mf = shadow->GetComponent<MeshFilter>();
    ASSERT_TRUE(mf && mf->mesh);
    for (const Vector3& v : mf->mesh->vertices()) EXPECT_NEAR((shadow->rotation() * v).y, 0.0f, 1e-4f);
}

}  // namespace
