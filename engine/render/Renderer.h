#pragma once
// The renderer module: draws every enabled camera in Render() (order 100) and presents
// the frame in EndFrame(), after the UI passes have drawn over it.
//
// Modes:
//   Window     a desktop window (SDL2, OpenGL 3.3 core); events pumped by the Window module
//   Offscreen  the same drawing into a hidden surface with no display at all
//              (SDL's offscreen video driver, EGL on Mesa's software renderer)
//   None       nothing is drawn: bots, benchmarks, headless tests. Components still
//              work (bounds, particles, cameras' maths), only the pixels are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSettings.h"

namespace sp {

class Camera;
class GlDevice;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
class Runtime;
class Texture2D;
class Window;
struct CameraPass;
struct RenderFrame;

enum class RenderMode { Window, Offscreen, None };

struct RendererOptions {
    RenderMode mode = RenderMode::Offscreen;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    std::string title = "Skid Patrol";
};

struct RenderStats {
    int drawCalls = 0;  // glDraw* calls: meshes, particles, sky
    int batches = 0;    // instanced mesh draws
    int64_t triangles = 0;
    int visibleRenderers = 0;  // mesh renderers that passed culling (summed over cameras)
    int culledRenderers = 0;
    int particleSystems = 0;
    int cameras = 0;
};

class Renderer final : public EngineModule {
public:
    // Adds the renderer (and, for Window/Offscreen, the Window module) to the runtime.
    // Returns null with a reason when no GL context can be had; the runtime is then
    // left without a renderer. A renderer already present is returned as is.
    static Renderer* Create(Runtime& rt, const RendererOptions& opts, std::string* error = nullptr);
    // The runtime's renderer, or null.
    static Renderer* Of(Runtime& rt);
    // The runtime's renderer, made in None mode when there is none yet.
    static Renderer& GetOrCreate(Runtime& rt);

    explicit Renderer(Runtime& rt);  // None mode; use Create for the others
    ~Renderer() override;

    int order() const override { return ModuleOrder::Renderer; }
    void Render() override;
    void EndFrame() override;
    void OnSceneUnloading() override;

    RenderMode mode() const { return mode_; }
    bool drawing() const { return mode_ != RenderMode::None; }
    RenderSettingsState& settings() { return settings_; }
    const RenderStats& stats() const { return stats_; }
    int drawCallsLastFrame() const { return stats_.drawCalls; }

    // Size of the drawn frame in pixels.
    int width() const;
    int height() const;

    // Waits until every pixel asked for so far is drawn (benchmarks, timing).
    void Finish();
    // Draws one camera now (its target or the screen) outside the frame, e.g. to paint
    // into a render texture once. Adds to the current stats.
    void RenderCamera(Camera& cam);
    // Copies a render texture into a texture (resized to fit).
    bool ReadPixels(const RenderTexture& src, Texture2D& dst);
    // The frame as drawn so far (scene, then UI once the GUI pass ran). Null when not drawing.
    std::shared_ptr<Texture2D> CaptureScreen();
    // Writes a PNG of this frame, UI included, at the end of the frame (atomically).
    void RequestScreenshot(const std::string& path);
    // "<data folder>/screenshot-YYYYmmdd-HHMMSS.png" (F12).
    std::string ScreenshotPathNow() const;
    const std::string& lastScreenshot() const { return lastScreenshot_; }
    bool lastScreenshotOk() const { return lastScreenshotOk_; }

    // Bookkeeping used by MeshRenderer and ParticleSystem.
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    size_t rendererCount() const;
    // Enabled cameras, in the order they were enabled.
    std::vector<Camera*> cameras() const;

    GlDevice* device() const { return device_.get(); }

private:
    friend class Window;
    bool startGl(const RendererOptions& opts, std::string* error);
    // One camera's picture, in the order it is made: its target bound and cleared, the
    // meshes and particles it sees gathered and batched, then drawn with the sky between the
    // opaque and the blended ones.
    void drawCamera(Camera& cam, RenderFrame& f);
    bool bindTarget(Camera& cam);  // false: nothing to draw into
    void gatherMeshes(CameraPass& pass);
    void batchMeshes();
    void gatherParticles(const CameraPass& pass);
    void drawSky(CameraPass& pass);
    void drawBlended(CameraPass& pass);
    unsigned reflectionCube(CameraPass& pass, const Material& m);  // a GL texture name
    void bindScreen();
    void writeScreenshot();
    Light* findSun() const;

    Runtime& rt_;
    RenderMode mode_ = RenderMode::None;
    RenderSettingsState settings_;
    RenderStats stats_;
    std::shared_ptr<GlDevice> device_;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::string pendingScreenshot_;
    std::string lastScreenshot_;
    bool lastScreenshotOk_ = false;
    bool frameDrawn_ = false;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace sp
