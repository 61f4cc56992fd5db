// Camera maths and particle simulation need no pixels: they run headless.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"

using namespace sp;

namespace {

// The screen of 800 by 400 fixes numbers the camera tests count on: an aspect of 2 and a middle at
// pixel (400, 200).
RuntimeOptions quiet() {
    RuntimeOptions o;
    o.persistent = false;
    o.screenWidth = 800;
    o.screenHeight = 400;
    return o;
}

// The runtime is a member, so it is up before SetUp creates the camera object; googletest builds a
// new fixture per test, and no camera or setting carries over from one test to the next.
class CameraMath : public ::testing::Test {
protected:
    Runtime rt{quiet()};
    Camera* cam = nullptr;
    void SetUp() override {
        rt.screen().width = 800;
        rt.screen().height = 400;
        GameObject* g = GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        // Off the origin and turned about two axes, so a wrong sign or a swapped order in the view
        // transform can't cancel out as it would for an unturned camera at zero.
        g->transform()->SetPosition(Vector3(1, 2, 3));
        g->transform()->SetRotation(Quaternion::Euler(10, 30, 0));
        cam = g->AddComponent<Camera>();
    }
};

TEST_F(CameraMath, ScreenAndWorldPointsRoundTrip) {
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // Straight ahead lands in the middle of the screen, z = distance.
    Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 7;
    Vector3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 400, 1e-2f);
    EXPECT_NEAR(s.y, 200, 1e-2f);
    EXPECT_NEAR(s.z, 7, 1e-4f);
    // Right of the camera is right on screen, above is up (origin bottom-left).
    EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform()->right()).x, 400);
    EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform()->up()).y, 200);
    // In these points z is the depth along the camera's forward axis, not the length of the ray.
    // That is why the ray check below measures from the ray's origin to w and doesn't pass p.z to
    // GetPoint.
    for (Vector3 p : {Vector3(10, 70, 5), Vector3(790, 10, 50), Vector3(400, 399, 0.5f)}) {
        Vector3 w = cam->ScreenToWorldPoint(p);
        Vector3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
        Ray r = cam->ScreenPointToRay(p);
        Vector3 onRay = r.GetPoint(Vector3::Distance(r.origin, w));
        EXPECT_LT(Vector3::Distance(onRay, w), 1e-2f);
    }
    // The screen's top edge is half the field of view up.
    Vector3 top = cam->ScreenToWorldPoint(Vector3(400, 400, 1));
    Vector3 dir = (top - cam->transform()->position()).normalized();
    // Pixel (400, 400) is the middle of the top edge, so this angle is half the vertical field of
    // view: 30 degrees means the camera starts out with 60.
    EXPECT_NEAR(Vector3::Angle(dir, cam->transform()->forward()), 30.0f, 0.05f);
}

TEST_F(CameraMath, OrthographicViewportAndTarget) {
    cam->orthographic = true;
    cam->orthographicSize = 5;
    Vector3 p = cam->transform()->position() + cam->transform()->right() * 10 + cam->transform()->forward() * 3;
    // The view is 20 wide, so a point 10 to the right lands at 0.5 + 10 / 20 = 1; the 3 ahead
    // changes nothing, as orthographic views don't shrink with depth.
    Vector3 v = cam->WorldToViewportPoint(p);
    EXPECT_NEAR(v.x, 1.0f, 1e-4f);  // half width = size * aspect = 10
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    // Moving across an orthographic view shifts the ray's origin and leaves its direction alone,
    // so even a quarter of the way across the ray runs parallel to forward.
    Ray r = cam->ViewportPointToRay(Vector3(0.25f, 0.5f, 0));
    EXPECT_LT(Vector3::Angle(r.direction, cam->transform()->forward()), 1e-3f);

    // The upper right quarter starts at pixel (400, 200) and is 400 wide, so a point straight
    // ahead moves to x = 400 + 400 / 2 = 600.
    cam->rect = Rect(0.5f, 0.5f, 0.5f, 0.5f);
    Rect pr = cam->pixelRect();
    EXPECT_EQ(pr, Rect(400, 200, 400, 200));
    EXPECT_NEAR(cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward()).x, 600, 1e-2f);
    cam->targetTexture = std::make_shared<RenderTexture>(64, 32);
    // The rect still applies inside a render texture: half of 64 is 32. The target height ignores
    // the rect and stays the texture's full 32.
    EXPECT_EQ(cam->pixelWidth(), 32);
    EXPECT_EQ(cam->targetHeight(), 32);
}

TEST_F(CameraMath, LayerCullDistancesAndMainCamera) {
    cam->transform()->SetPosition(Vector3::zero());
    cam->transform()->SetRotation(Quaternion::identity());
    cam->cullingMask = ~(1 << 4);
    cam->layerCullDistances[2] = 10;
    EXPECT_FALSE(cam->PassesLayerCull(4, Vector3(0, 0, 1)));
    EXPECT_TRUE(cam->PassesLayerCull(1, Vector3(0, 0, 900)));  // no distance for layer 1
    // The flat test compares depth along the view, 8 against 10. The spherical one takes the
    // straight distance, sqrt(81 + 64) = 12.04, and so rejects the same point.
    EXPECT_TRUE(cam->PassesLayerCull(2, Vector3(9, 0, 8)));    // 8 deep...
    cam->layerCullSpherical = true;
    EXPECT_FALSE(cam->PassesLayerCull(2, Vector3(9, 0, 8)));  // ...but 12 away
    // Layer 40 has no bit in the 32-bit mask and must be turned down before it is used as a shift
    // or an index.
    EXPECT_FALSE(cam->PassesLayerCull(40, Vector3::zero()));
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

class Particles : public ::testing::Test {
protected:
    Runtime rt{quiet()};
    ParticleSystem* make(ParticlePreset p = ParticlePreset::Custom) {
        GameObject* g = GameObject::Create("Fx");
        g->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));  // emit upwards
        return g->AddComponent<ParticleSystem>(p);
    }
    // Advances in fixed steps of 0.02 s. The slack of 1e-4 absorbs rounding in the summed t:
    // without it, 50 additions could end just below 1.0 and a 51st step would run.
    static void step(ParticleSystem* ps, float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) ps->Simulate(0.02f);
    }
};

TEST_F(Particles, EmitsAtItsRateAndStops) {
    ParticleSystem* ps = make();
    ps->emissionRate = 20;
    // A life of 10 s outlasts the first second, so none die while the rate is measured: 20 per
    // second for 1 s gives 20, give or take one at the edge of a step.
    ps->startLifetime = 10;
    ps->randomness = 0;
    EXPECT_TRUE(ps->isPlaying());  // play on awake
    step(ps, 1.0f);
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    for (const Particle& p : ps->particles()) EXPECT_GT(p.velocity.y, 0.0f);  // inside the upward cone
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    int n = ps->particleCount();
    step(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), n);
    // The youngest particle was born by 1 s and has now aged at least 10.5 s, past its life of 10,
    // so the stopped system is empty and no longer alive.
    step(ps, 9.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, CapDurationGravityAndPause) {
    ParticleSystem* ps = make();
    ps->emissionRate = 1000;
    ps->maxParticles = 25;
    // Half a second at 1000 per second would make 500; the cap holds the count at 25.
    step(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 25);

    ParticleSystem* burst = make();
    burst->loop = false;
    burst->duration = 0.5f;
    burst->emissionRate = 20;
    burst->startLifetime = 0.3f;
    burst->randomness = 0;
    step(burst, 0.6f);
    EXPECT_FALSE(burst->isEmitting());
    // Emission ends at 0.5 s and the last particle dies about 0.3 s later, well before the 1.6 s
    // reached here. A system that doesn't loop stops playing once it has run dry.
    step(burst, 1.0f);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isPlaying());

    ParticleSystem* sparks = make(ParticlePreset::Sparks);
    sparks->Emit(10);
    float vy0 = 0;
    for (auto& p : sparks->particles()) vy0 += p.velocity.y;
    // Stopping first keeps new sparks, with their fresh upward speed, out of the second sum.
    sparks->Stop();
    step(sparks, 0.2f);
    float vy1 = 0;
    for (auto& p : sparks->particles()) vy1 += p.velocity.y;
    EXPECT_LT(vy1, vy0);  // they fall

    sparks->Play();
    sparks->Pause();
    int n = sparks->particleCount();
    step(sparks, 1.0f);
    EXPECT_EQ(sparks->particleCount(), n);
}

TEST_F(Particles, FrameTimeDrivesThemAndTimeScaleFreezes) {
    ParticleSystem* smoke = make(ParticlePreset::Smoke);
    ParticleSystem* idle = make();
    idle->playOnAwake = false;  // too late: already awake; stop it instead
    idle->Stop();
    // 45 frames of 1/45 s make one second of game time; here the runtime moves the particles, with
    // no call to Simulate.
    rt.RunFrames(45, 1.0f / 45.0f);
    EXPECT_GT(smoke->particleCount(), 5);
    EXPECT_EQ(idle->particleCount(), 0);
    int n = smoke->particleCount();
    rt.time().timeScale = 0;
    rt.RunFrames(20, 1.0f / 45.0f);
    EXPECT_EQ(smoke->particleCount(), n);
    // Effects run on their own random stream: the game's seeded numbers are untouched.
    RandomState before = Random::state();
    // The state is saved before this burst, so both Emit and the frames after it would show up in
    // the comparison if they drew from the shared generator.
    smoke->Emit(50);
    rt.time().timeScale = 1;
    rt.RunFrames(10, 1.0f / 45.0f);
    EXPECT_TRUE(Random::state() == before);
    EXPECT_GT(smoke->bounds().size().y, 0.0f);
}

}  // namespace
