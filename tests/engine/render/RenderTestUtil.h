/*
 * Boots a fresh runtime and offscreen renderer for each fixture test, fills the scene through
 * small builders and turns a tick into a readable image. A runtime must exist before the builders
 * run, since they create objects without being handed one. A test then calls frame(), which ticks
 * once and captures, and checks sampled pixels with near().
 */
#pragma once
// A throwaway runtime with an offscreen renderer, and small scene helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace sp::test {

inline RuntimeOptions quietOptions() {
    RuntimeOptions o;
    o.persistent = false;
    // A fixed seed keeps random values, such as those behind particles, the same from run to run.
    o.seed = 1;
    return o;
}

// Runtime + offscreen renderer of w x h pixels. Fails the test when no GL context can be made.
struct OffscreenFixture : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    // Not owned here: TearDown only resets rt, so the pointer must not be used after that.
    Renderer* renderer = nullptr;
    int width = 160, height = 120;

    void SetUp() override {
        rt = std::make_unique<Runtime>(quietOptions());
        RendererOptions ro;
        ro.mode = RenderMode::Offscreen;
        ro.width = width;
        ro.height = height;
        std::string err;
        renderer = Renderer::Create(*rt, ro, &err);
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use renderer
        // unchecked.
        ASSERT_NE(renderer, nullptr) << "offscreen GL renderer could not start: " << err;
        ASSERT_EQ(renderer->mode(), RenderMode::Offscreen);
    }
    void TearDown() override { rt.reset(); }

    // Changes made before the call show in the image, and stats read afterwards describe this
    // tick. A failed capture marks the test as failed but still returns null.
    std::shared_ptr<Texture2D> frame() {
        rt->Tick(1.0f / 60.0f);
        auto shot = renderer->CaptureScreen();
        EXPECT_TRUE(shot);
        return shot;
    }
};

inline GameObject* meshObject(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                              const Vector3& pos = Vector3::zero()) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(mat));
    return g;
}

inline std::shared_ptr<Material> material(const std::string& shader, const Color& c) {
    auto m = std::make_shared<Material>(shader);
    m->color = c;
    return m;
}

inline Camera* camera(const Vector3& pos, const Vector3& lookAt, CameraClearFlags clear = CameraClearFlags::SolidColor,
                      const Color& bg = Color(0, 0, 1, 1)) {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition(pos);
    g->transform()->LookAt(lookAt);
    Camera* c = g->AddComponent<Camera>();
    c->clearFlags = clear;
    c->backgroundColor = bg;
    return c;
}

// Channel-wise comparison with a tolerance, printing the colours on failure.
inline ::testing::AssertionResult near(Color32 got, Color32 want, int tol = 3) {
    // Channels widen to int, so 0 against 255 gives 255 and cannot wrap. Alpha is not compared.
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << ") +-" << tol;
}

}  // namespace sp::test
