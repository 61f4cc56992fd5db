// Frames per second of a scene of 2,000 objects at 1280x720, drawn offscreen by the
// software renderer (Mesa llvmpipe), and the draw calls per frame it takes.
//   Render2000/instanced  2,000 movable objects: 4 meshes x 8 colours, batched by look
//   Render2000/static     the same after StaticBatching::Combine (scenery)
//   Render2000/unique     every object its own mesh and look: the worst case
//   Render2000/pipelined  as instanced, but frames are not waited for one by one: the
//                         next frame's CPU work overlaps the last one's rasterising,
//                         as in the game loop (one wait at the end of the run)
//   Render2000/window     as instanced, in a real window with swaps (needs a display, e.g.
//                         xvfb-run -s "-screen 0 1280x720x24" build/bin/bench_render)
//   Render2000/noRender   no-render mode: the frame without any drawing
// Counters: fps, draw_calls, triangles, visible (renderers that passed culling).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"

using namespace sp;

namespace {

enum Variant { Instanced, Static, Unique, Pipelined, InWindow, NoRender };

void buildScene(Variant v) {
    RenderSettings::SetAmbientLight(Color(0.45f, 0.48f, 0.55f));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogDensity(0.004f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();

    auto ground = std::make_shared<Material>("lit");
    ground->color = Color(0.35f, 0.55f, 0.3f);
    GameObject* g = GameObject::Create("Ground");
    g->AddComponent<MeshFilter>(MeshBuilder::Plane(600, 600, 4));
    g->AddComponent<MeshRenderer>(ground);

    std::shared_ptr<Mesh> meshes[4] = {MeshBuilder::Box(), MeshBuilder::Cylinder(0.5f, 1, 12),
                                       MeshBuilder::Sphere(0.5f, 12, 8), MeshBuilder::Cone(0.5f, 1, 12)};
    std::shared_ptr<Material> looks[8];
    for (int i = 0; i < 8; ++i) {
        looks[i] = std::make_shared<Material>("lit");
        looks[i]->color = Color::HSVToRGB(float(i) / 8.0f, 0.6f, 0.9f);
    }
    GameObject* root = GameObject::Create("Field");
    // A 50 x 40 grid, 4 m apart, in front of the camera.
    for (int i = 0; i < 2000; ++i) {
        int x = i % 50, z = i / 50;
        GameObject* o = GameObject::Create("Obj", root->transform());
        float h = 1.0f + float((i * 7) % 5);
        o->transform()->SetPosition(Vector3(float(x) * 4 - 98, h * 0.5f, float(z) * 4 + 6));
        o->transform()->SetLocalScale(Vector3(1.5f, h, 1.5f));
        o->transform()->SetRotation(Quaternion::Euler(0, float(i * 13), 0));
        auto mesh = meshes[i % 4];
        auto mat = looks[(i / 4) % 8];
        if (v == Unique) {
            mesh = std::make_shared<Mesh>(*mesh);
            mat = std::make_shared<Material>(*mat);
            mat->emissionColor = Color(float(i) / 20000.0f, 0, 0);  // a look of its own
        }
        o->AddComponent<MeshFilter>(mesh);
        o->AddComponent<MeshRenderer>(mat);
    }
    if (v == Static) StaticBatching::Combine(root);

    GameObject* c = GameObject::Create("Main Camera");
    c->tag = "MainCamera";
    c->transform()->SetPosition(Vector3(0, 30, -40));
    c->transform()->LookAt(Vector3(0, 0, 60));
    Camera* cam = c->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 500;
}

void Render2000(benchmark::State& state, Variant v) {
    RuntimeOptions o;
    o.persistent = false;
    Runtime rt(o);
    RendererOptions ro;
    ro.mode = v == NoRender ? RenderMode::None : v == InWindow ? RenderMode::Window : RenderMode::Offscreen;
    ro.vsync = false;  // measure the drawing, not the display's refresh
    ro.width = 1280;
    ro.height = 720;
    std::string err;
    if (v == InWindow && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display for a window");
        return;
    }
    Renderer* r = Renderer::Create(rt, ro, &err);
    if (r && v == InWindow && r->mode() != RenderMode::Window) {
        // One video driver per process: an offscreen run before this one chose it.
        state.SkipWithError("this process draws offscreen already; run it alone: --benchmark_filter=window");
        return;
    }
    if (!r) {
        state.SkipWithError(("no renderer of that kind: " + err).c_str());
        return;
    }
    buildScene(v);
    for (int i = 0; i < 3; ++i) rt.Tick(1.0f / 60.0f);  // uploads, shader variants
    r->Finish();
    int64_t frames = 0;
    for (auto _ : state) {
        rt.Tick(1.0f / 60.0f);
        if (v != Pipelined && v != InWindow) r->Finish();  // a window's swap waits by itself
        ++frames;
    }
    r->Finish();
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = r->stats().drawCalls;
    state.counters["triangles"] = double(r->stats().triangles);
    state.counters["visible"] = r->stats().visibleRenderers;
}

}  // namespace

BENCHMARK_CAPTURE(Render2000, instanced, Instanced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(Render2000, static, Static)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(Render2000, unique, Unique)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(Render2000, pipelined, Pipelined)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(Render2000, window, InWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(Render2000, noRender, NoRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
