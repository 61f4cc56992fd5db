/*
 * Draws a frame through OpenGL as one pass per active camera: bind and clear the target, cull and
 * gather meshes, merge them into instanced batches, build particle quads, upload, then draw opaque
 * batches, sky and blended work in that order. Components are enlisted through Add and Remove, and
 * the constructor picks up those enabled earlier. The draw lists in Scratch are refilled by each
 * pass and mean nothing after it. EndFrame belongs after Render, because it takes a pending
 * screenshot before swapping buffers. Without a device the drawing calls return early, while the
 * lists and settings keep working.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Cubemap.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"

namespace sp {

namespace {

// Everything that decides whether two drawn meshes can share one instanced draw.
// Material colour is not part of it: it travels per instance.
struct BatchKey {
    // Compared first in tie(), so sorted keys run in queue order.
    int queue = 2000;
    int shader = 0;
    GLuint tex = 0;
    GLuint cube = 0;
    const detail::GpuHandle* mesh = nullptr;
    int submesh = 0;
    float texST[4] = {1, 1, 0, 0};
    float emission[3] = {0, 0, 0};
    float reflectivity = 0;
    bool doubleSided = false;
    bool mirrored = false;  // a negative scale turns the triangles' winding round
    BlendMode blend = BlendMode::Alpha;

    // Equality and order both come from this one tuple. A new field must be added here too, or
    // meshes that differ in it would merge and be drawn with the first one's value.
    auto tie() const {
        return std::tie(queue, shader, tex, cube, mesh, submesh, texST[0], texST[1], texST[2], texST[3], emission[0],
                        emission[1], emission[2], reflectivity, doubleSided, mirrored, blend);
    }
    bool operator==(const BatchKey& o) const { return tie() == o.tie(); }
    bool operator<(const BatchKey& o) const { return tie() < o.tie(); }
};

// One submesh of one visible renderer, recorded by gatherMeshes and turned into an instance by
// batchMeshes.
struct DrawItem {
    BatchKey key;
    const float* model;  // the transform's cached matrix, valid for this pass
    Color color;
    float dist;  // squared distance from the camera
    bool huge;   // ground-sized: drawn after the rest of its queue
    uint32_t first, count;
};

// A run of draw items with equal keys. Its instances fill the slots of Scratch::instances from
// firstInstance on, without gaps.
struct Batch {
    BatchKey key;
    uint32_t first, count;  // index range
    uint32_t firstInstance, instances;
};

// One system's share of Scratch::particleVerts: quads * 4 vertices starting at baseVertex.
struct ParticleDraw {
    float dist;
    BlendMode blend;
    uint32_t baseVertex, quads;
};

// Points on the inner side give a*x + b*y + c*z + d >= 0.
struct Plane4 {
    float a, b, c, d;
};

// A visible point has -w <= x <= w in clip space, and likewise for y and z. Each half of that is a
// sum or difference of matrix rows, which gives the six planes in world space. They are not
// normalised, which is enough for boxVisible because it looks at the sign alone.
void frustumPlanes(const Matrix4x4& m, Plane4 out[6]) {
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) out[i] = {p[i].x, p[i].y, p[i].z, p[i].w};
}

// For each plane, d is the centre's value and r the most the extents can add, so d + r belongs to
// the innermost corner. With plane (1, 0, 0, 5), centre x -6 and extent 2, d is -1 and r is 2, so
// the box stays. A box just outside a frustum corner may pass too, which costs a draw but loses
// nothing visible.
bool boxVisible(const Plane4 pl[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Plane4& p = pl[i];
        float d = p.a * b.center.x + p.b * b.center.y + p.c * b.center.z + p.d;
        float r = std::fabs(p.a) * b.extents.x + std::fabs(p.b) * b.extents.y + std::fabs(p.c) * b.extents.z;
        if (d + r < 0) return false;
    }
    return true;
}

// Alpha is blended apart from colour. Additive leaves the target's alpha alone, while normal
// blending accumulates coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
void setBlend(BlendMode m) {
    if (m == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Light shared by the cameras of one frame. The black default sun colour stands when findSun
// returns null.
struct RenderFrame {
    Vector3 sunDir{0, -1, 0};
    Color sunColor{0, 0, 0, 1};
};

// Working storage kept between passes. The vectors are cleared rather than freed, so their
// capacity is reused from camera to camera.
struct Renderer::Scratch {
    std::vector<DrawItem> opaque, blended;
    std::vector<Batch> opaqueBatches, blendedBatches;
    std::vector<InstanceData> instances;
    std::vector<GpuVertex> particleVerts;
    std::vector<ParticleDraw> particleDraws;
    // Offscreen: the frame is drawn here.
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    // Sky reflection for "reflective" materials without a cube map.
    std::shared_ptr<Cubemap> skyCube;
    // The colours skyCube was built from; reflectionCube compares them to decide on a rebuild.
    Color skyCubeColors[3];
    // An empty Material for renderers without one.
    Material fallback{"lit"};
};

// ---- creation --------------------------------------------------------------------

Renderer::Renderer(Runtime& rt) : rt_(rt), scratch_(std::make_unique<Scratch>()) {
    // Renderers made before the module still get drawn.
    for (MeshRenderer* r : rt.FindObjectsOfType<MeshRenderer>())
        if (r->isActiveAndEnabled()) Add(r);
    for (ParticleSystem* p : rt.FindObjectsOfType<ParticleSystem>())
        if (p->isActiveAndEnabled()) Add(p);
    for (Camera* c : rt.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) Add(c);
    for (Light* l : rt.FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) Add(l);
}

// GL names belong to a context, so it has to be current before they are deleted. The names stay 0
// unless Create built an offscreen target.
Renderer::~Renderer() {
    if (device_) {
        device_->MakeCurrent();
        if (scratch_->fbo) glDeleteFramebuffers(1, &scratch_->fbo);
        if (scratch_->color) glDeleteTextures(1, &scratch_->color);
        if (scratch_->depth) glDeleteRenderbuffers(1, &scratch_->depth);
    }
}

Renderer* Renderer::Of(Runtime& rt) { return rt.module<Renderer>(); }

// Opens no device, so a runtime that draws nothing still gets the component lists and the
// settings.
Renderer& Renderer::GetOrCreate(Runtime& rt) {
    if (Renderer* r = Of(rt)) return *r;
    return *rt.AddModule(std::make_unique<Renderer>(rt));
}

// Gives a runtime a drawing renderer. One that already draws is returned as it is, whatever the
// options say; one made earlier by GetOrCreate gets the device added in place and so keeps its
// lists and settings. Returns null when the device or the offscreen target can't be made.
Renderer* Renderer::Create(Runtime& rt, const RendererOptions& opts, std::string* error) {
    Renderer* r = Of(rt);
    if (r && (r->drawing() || opts.mode == RenderMode::None)) return r;
    if (opts.mode == RenderMode::None) return &GetOrCreate(rt);
    auto dev = GlDevice::Open(opts, error);
    if (!dev) return nullptr;
    if (!r) r = rt.AddModule(std::make_unique<Renderer>(rt));
    r->device_ = dev;
    // The device has the last word: it may come back offscreen although a window was asked for.
    r->mode_ = (opts.mode == RenderMode::Offscreen || dev->offscreen()) ? RenderMode::Offscreen : RenderMode::Window;
    if (r->mode_ == RenderMode::Offscreen) {
        auto& s = *r->scratch_;
        s.width = std::clamp(opts.width, 1, 16384);
        s.height = std::clamp(opts.height, 1, 16384);
        glGenFramebuffers(1, &s.fbo);
        glGenTextures(1, &s.color);
        glBindTexture(GL_TEXTURE_2D, s.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and this texture has just level 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &s.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, s.width, s.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth);
        // On failure the renderer module stays in the runtime with mode None and no device, so its
        // lists and settings survive.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (error) *error = "offscreen frame buffer incomplete";
            r->device_.reset();
            r->mode_ = RenderMode::None;
            return nullptr;
        }
    }
    // Added after the target has proved complete, so a failed call leaves no Window module behind.
    rt.AddModule(std::make_unique<Window>(rt, dev));
    r->bindScreen();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    rt.screen().width = r->width();
    rt.screen().height = r->height();
    return r;
}

// Offscreen the size is the one fixed in Create. A window is asked again on each call, because its
// drawable size can change while running. Without a device the runtime's stored screen size stands
// in.
int Renderer::width() const {
    if (mode_ == RenderMode::Offscreen) return scratch_->width;
    if (mode_ == RenderMode::Window && device_) {
        int w, h;
        device_->DrawableSize(w, h);
        return w;
    }
    return rt_.screen().width;
}

int Renderer::height() const {
    if (mode_ == RenderMode::Offscreen) return scratch_->height;
    if (mode_ == RenderMode::Window && device_) {
        int w, h;
        device_->DrawableSize(w, h);
        return h;
    }
    return rt_.screen().height;
}

// The scissor test goes off because glClear obeys it: a rectangle left by a camera would limit the
// next full-screen clear.
void Renderer::bindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, mode_ == RenderMode::Offscreen ? scratch_->fbo : 0);
    glViewport(0, 0, width(), height());
    glDisable(GL_SCISSOR_TEST);
}

// ---- bookkeeping ------------------------------------------------------------------

namespace {
// Refuses a second entry for the same object, so enabling twice can't make it draw twice or count
// twice.
template <class T>
void addOnce(std::vector<Ref<T>>& v, T* x) {
    for (auto& e : v)
        if (e.get() == x) return;
    v.push_back(x);
}
// An object that is not in the list is ignored.
template <class T>
void removeOne(std::vector<Ref<T>>& v, T* x) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == x) {
            v.erase(v.begin() + std::ptrdiff_t(i));  // keeps the enabling order
            return;
        }
}
}  // namespace

// slot_ remembers the renderer's index, so adding and removing need no search. The entry is
// compared as well, since a slot number alone could point at another renderer's place.
void Renderer::Add(MeshRenderer* r) {
    if (r->slot_ >= 0 && size_t(r->slot_) < renderers_.size() && renderers_[size_t(r->slot_)].get() == r) return;
    r->slot_ = int(renderers_.size());
    renderers_.push_back(r);
}
// Fills the gap with the last entry instead of shifting the rest: removing slot 1 of 4 moves slot
// 3 into 1. The list therefore doesn't keep the enabling order, unlike those handled by removeOne.
void Renderer::Remove(MeshRenderer* r) {
    size_t i = size_t(r->slot_);
    if (r->slot_ < 0 || i >= renderers_.size() || renderers_[i].get() != r) return;
    renderers_[i] = std::move(renderers_.back());
    renderers_.pop_back();
    // False when the removed entry was the last one. The moved handle may also read null if its
    // object is gone, and then there is no slot to correct.
    if (i < renderers_.size())
        if (MeshRenderer* moved = renderers_[i].get()) moved->slot_ = int(i);
    r->slot_ = -1;
}
void Renderer::Add(ParticleSystem* p) { addOnce(particles_, p); }
void Renderer::Remove(ParticleSystem* p) { removeOne(particles_, p); }
void Renderer::Add(Camera* c) { addOnce(cameras_, c); }
void Renderer::Remove(Camera* c) { removeOne(cameras_, c); }
void Renderer::Add(Light* l) { addOnce(lights_, l); }
void Renderer::Remove(Light* l) { removeOne(lights_, l); }

// Keeps the enabling order, which Render relies on to settle equal depths.
std::vector<Camera*> Renderer::cameras() const {
    std::vector<Camera*> out;
    for (auto& c : cameras_)
        if (c && c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

// The light chosen in the settings wins while it is active, whatever its type. Otherwise the
// brightest active directional light is taken, and null means there is none.
Light* Renderer::findSun() const {
    Light* sun = settings_.sun.get();
    if (sun && sun->isActiveAndEnabled()) return sun;
    sun = nullptr;
    float best = -1;
    for (auto& ref : lights_) {
        Light* l = ref.get();
        if (!l || !l->isActiveAndEnabled() || l->type != LightType::Directional) continue;
        // The strict comparison keeps the earliest light on a tie, and the start at -1 lets a
        // light of intensity 0 be picked.
        if (l->intensity > best) best = l->intensity, sun = l;
    }
    return sun;
}

size_t Renderer::rendererCount() const { return renderers_.size(); }

void Renderer::OnSceneUnloading() {
    // Objects leave through OnDisable; drop handles that already read null.
    renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(), [](auto& r) { return !r; }),
                     renderers_.end());
    // Erasing shifts the entries, so the slots are numbered afresh. With a stale slot Remove would
    // find another renderer there and return without removing anything.
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = int(i);
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](auto& p) { return !p; }),
                     particles_.end());
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](auto& c) { return !c; }), cameras_.end());
    lights_.erase(std::remove_if(lights_.begin(), lights_.end(), [](auto& l) { return !l; }), lights_.end());
}

// ---- the frame --------------------------------------------------------------------

void Renderer::Render() {
    // Reset before the early return, so a run without a device reports zero counts and no drawn
    // frame.
    stats_ = {};
    frameDrawn_ = false;
    if (!drawing()) return;
    device_->MakeCurrent();
    // Read again each frame, so a resized window reaches the runtime here.
    rt_.screen().width = width();
    rt_.screen().height = height();

    RenderFrame f;
    if (Light* sun = findSun()) {
        f.sunDir = sun->transform()->forward().normalized();
        f.sunColor = sun->color * sun->intensity;
    }

    std::vector<Camera*> cams = cameras();
    // Cameras that draw into textures go first, so screen cameras (and the UI) see this
    // frame's pictures; then by depth.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
        // A texture camera of depth 5 still runs before a screen camera of depth 0. The sort is
        // stable, so cameras of equal depth draw in the order they were enabled.
        bool ta = bool(a->targetTexture), tb = bool(b->targetTexture);
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    bindScreen();
    bool screenCleared = false;
    for (Camera* c : cams) {
        // Done once, at the first screen camera. Repeating it for later ones would wipe the
        // pictures already drawn under them.
        if (!c->targetTexture && !screenCleared) {
            // Whatever no camera covers stays black, never last frame's pixels.
            bindScreen();
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            screenCleared = true;
        }
        drawCamera(*c, f);
    }
    // The last camera may have left a texture's framebuffer bound; whatever draws next must land
    // on the screen.
    bindScreen();
    if (!screenCleared) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Tells writeScreenshot that there is a picture to take.
    frameDrawn_ = true;
}

// Draws one camera outside the usual frame. There is no full-screen clear here, so a screen camera
// draws over what is already there, and its counts add to the current stats.
void Renderer::RenderCamera(Camera& cam) {
    if (!drawing()) return;
    device_->MakeCurrent();
    RenderFrame f;
    if (Light* sun = findSun()) {
        f.sunDir = sun->transform()->forward().normalized();
        f.sunColor = sun->color * sun->intensity;
    }
    drawCamera(cam, f);
    bindScreen();
}

// One camera's pass: where it looks from, what it sees, and the GL state set so far, so
// that each draw changes only what differs from the one before.
struct CameraPass {
    // Takes the camera's position, axes and matrices once, so the whole pass uses the same view.
    // Settings, camera and frame are held by reference and must outlive the pass.
    CameraPass(GlDevice& d, const RenderSettingsState& settings, Camera& c, const RenderFrame& fr)
        : dev(d), set(settings), cam(c), f(fr), target(c.targetTexture.get()) {
        const Transform* ct = cam.transform();
        camPos = ct->position();
        right = ct->right();
        up = ct->up();
        // World to camera first, then camera to clip space: the right-hand matrix applies first.
        vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
        frustumPlanes(vp, planes);
        // The sky's colours: the skybox material's when it has them.
        zen = set.skyColor, hor = set.horizonColor, gnd = set.groundColor;
        if (const Material* skyMat = set.skybox.get()) {
            if (skyMat->HasProperty("_SkyColor")) zen = skyMat->GetColor("_SkyColor");
            if (skyMat->HasProperty("_HorizonColor")) hor = skyMat->GetColor("_HorizonColor");
            if (skyMat->HasProperty("_GroundColor")) gnd = skyMat->GetColor("_GroundColor");
        }
        // 0 is no fog, 1 linear, 2 exponential, 3 exponential squared. The number goes unchanged
        // into the programs' fogMode uniform.
        fogMode = !set.fog ? 0 : set.fogMode == FogMode::Linear ? 1 : set.fogMode == FogMode::Exponential ? 2 : 3;
    }

    const Program& useProgram(int shader, bool textured);
    void drawBatches(const std::vector<Batch>& batches, bool blended, RenderStats& stats);

    GlDevice& dev;
    const RenderSettingsState& set;
    Camera& cam;
    const RenderFrame& f;
    RenderTexture* target;
    Vector3 camPos, right, up;
    Matrix4x4 vp;
    Plane4 planes[6];
    Color zen, hor, gnd;
    int fogMode = 0;
    GLuint defaultCube = 0;  // the sky reflection, once looked up

    // Uniform values stay with their program, so each variant needs this camera's values once. A
    // new pass starts with all flags false and uploads them again.
    bool programReady[int(ShaderKind::Count)][2] = {};
    GLuint curProgram = 0, curTex = 0, curCube = 0, curVao = 0;
    // Neither on nor off, so the first batch sets face culling whatever the state was.
    int cull = -1;
    bool frontCW = true;  // as the draw set-up leaves it
};

// Makes the variant current and, on its first use in the pass, uploads the camera, sun, ambient
// and fog values. The order matters, since glUniform calls write to the program in use.
const Program& CameraPass::useProgram(int shader, bool textured) {
    const Program& p = dev.program(ShaderKind(shader), textured);
    if (curProgram != p.id) {
        glUseProgram(p.id);
        curProgram = p.id;
    }
    if (!programReady[shader][textured]) {
        programReady[shader][textured] = true;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, vp.data());
        glUniform3f(p.camPos, camPos.x, camPos.y, camPos.z);
        glUniform3f(p.sunDir, f.sunDir.x, f.sunDir.y, f.sunDir.z);
        glUniform3f(p.sunColor, f.sunColor.r, f.sunColor.g, f.sunColor.b);
        Color a = set.ambientLight;
        glUniform3f(p.ambient, a.r, a.g, a.b);
        glUniform1i(p.fogMode, fogMode);
        Color fc = set.fogColor;
        glUniform3f(p.fogColor, fc.r, fc.g, fc.b);
        glUniform3f(p.fogParams, set.fogStartDistance, set.fogEndDistance, set.fogDensity);
    }
    return p;
}

// Draws batches in the order given. The cached GL state lives in the pass and carries over from
// the opaque to the blended call, but last is local, so the first batch of each call sends its
// material uniforms, including the opaque flag that differs between the two.
void CameraPass::drawBatches(const std::vector<Batch>& batches, bool blended, RenderStats& stats) {
    BatchKey last;
    bool haveLast = false;
    for (const Batch& b : batches) {
        const BatchKey& k = b.key;
        const Program& p = useProgram(k.shader, k.tex != 0);
        // Per-material uniforms only when they change.
        if (!haveLast || last.shader != k.shader || (last.tex != 0) != (k.tex != 0) ||
            std::tie(last.texST[0], last.texST[1], last.texST[2], last.texST[3], last.emission[0], last.emission[1],
                     last.emission[2], last.reflectivity) != std::tie(k.texST[0], k.texST[1], k.texST[2], k.texST[3],
                                                                      k.emission[0], k.emission[1], k.emission[2],
                                                                      k.reflectivity)) {
            glUniform4f(p.texST, k.texST[0], k.texST[1], k.texST[2], k.texST[3]);
            glUniform3f(p.emission, k.emission[0], k.emission[1], k.emission[2]);
            glUniform1f(p.reflectivity, k.reflectivity);
            glUniform1f(p.opaque, blended ? 0.0f : 1.0f);
        }
        // Opaque batches are drawn with blending off, so their blend mode is left alone.
        if (blended && (!haveLast || last.blend != k.blend)) setBlend(k.blend);
        last = k;
        haveLast = true;
        if (k.tex && curTex != k.tex) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, k.tex);
            curTex = k.tex;
        }
        // Cube maps use texture unit 1. Unit 0 is made active again for the code that binds plain
        // textures.
        if (k.cube && curCube != k.cube) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_CUBE_MAP, k.cube);
            glActiveTexture(GL_TEXTURE0);
            curCube = k.cube;
        }
        int wantCull = k.doubleSided ? 0 : 1;
        if (cull != wantCull) {
            if (wantCull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            cull = wantCull;
        }
        // A mirrored matrix, such as a scale of (-1, 1, 1), reverses the winding. Without the
        // switch, culling would remove the near faces and show the inside.
        if (frontCW != !k.mirrored) {
            frontCW = !k.mirrored;
            glFrontFace(frontCW ? GL_CW : GL_CCW);
        }
        if (curVao != k.mesh->a) {
            glBindVertexArray(k.mesh->a);
            curVao = k.mesh->a;
        }
        // The draw call below has no first-instance argument, so the batch's start is passed here.
        // It comes after the vertex array is bound, because attribute pointers are stored in the
        // bound array.
        dev.BindInstanceAttribs(b.firstInstance);
        // The start is a byte offset into the index buffer: first index 300 becomes 1200.
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT,
                                (void*)(uintptr_t(b.first) * sizeof(uint32_t)), GLsizei(b.instances));
        ++stats.drawCalls;
        ++stats.batches;
    }
}

// Runs one pass. batchMeshes needs the items from gatherMeshes, and both uploads need the finished
// lists, so gathering is complete before the first draw. A camera whose target can't be bound is
// counted but draws nothing.
void Renderer::drawCamera(Camera& cam, RenderFrame& f) {
    ++stats_.cameras;
    if (!bindTarget(cam)) return;
    CameraPass pass(*device_, settings_, cam, f);
    gatherMeshes(pass);
    batchMeshes();
    gatherParticles(pass);
    // One upload serves the opaque batches, the blended batches and the particles, which use
    // different parts of the same array.
    device_->UploadInstances(scratch_->instances);
    if (!scratch_->particleVerts.empty()) device_->UploadParticleQuads(scratch_->particleVerts);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Has to agree with the starting value of CameraPass::frontCW, or the first batch would skip a
    // switch it needs.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    pass.drawBatches(scratch_->opaqueBatches, false, stats_);
    // Sky after the opaque pass: it only shades the pixels nothing covered.
    if (cam.clearFlags == CameraClearFlags::Skybox) drawSky(pass);
    drawBlended(pass);

    // Leaves neutral state behind. The scissor test matters most, since a following clear would
    // otherwise stay inside this camera's rectangle.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
}

// Selects and clears the camera's part of its target. Returns false when the texture has no
// framebuffer or the rectangle rounds to nothing, and the camera is then skipped.
bool Renderer::bindTarget(Camera& cam) {
    if (RenderTexture* target = cam.targetTexture.get()) {
        detail::GpuHandle* h = device_->Target(*target);
        if (!h) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, h->a);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, mode_ == RenderMode::Offscreen ? scratch_->fbo : 0);
    }
    Rect pr = cam.pixelRect();
    int vx = int(std::lround(pr.x)), vy = int(std::lround(pr.y));
    int vw = int(std::lround(pr.width)), vh = int(std::lround(pr.height));
    if (vw <= 0 || vh <= 0) return false;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    // glClear ignores the viewport but respects the scissor, so this keeps a camera covering half
    // the screen from clearing the other half.
    glEnable(GL_SCISSOR_TEST);
    // The masks also apply to glClear: with depth writes off, the depth buffer would not be
    // cleared.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color bg = cam.backgroundColor;
    switch (cam.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Colour is kept in both cases. The sky pass later fills what the meshes leave open, while
        // a depth-only camera draws on top of the earlier picture.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    return true;
}

// The material's own cube map comes first, then the one in the settings, then a gradient made from
// the sky colours. The gradient is looked up once per pass and kept in defaultCube.
unsigned Renderer::reflectionCube(CameraPass& pass, const Material& m) {
    GlDevice& dev = *device_;
    Scratch& s = *scratch_;
    if (m.cubemap) return dev.TextureName(m.cubemap.get());
    if (settings_.customReflection) return dev.TextureName(settings_.customReflection.get());
    if (!pass.defaultCube) {
        // The sky's own gradient, rebuilt when the sky colours change.
        if (!s.skyCube || s.skyCubeColors[0] != pass.zen || s.skyCubeColors[1] != pass.hor ||
            s.skyCubeColors[2] != pass.gnd) {
            s.skyCube = Cubemap::Gradient(pass.zen, pass.hor, pass.gnd, 16);
            s.skyCubeColors[0] = pass.zen, s.skyCubeColors[1] = pass.hor, s.skyCubeColors[2] = pass.gnd;
        }
        pass.defaultCube = dev.TextureName(s.skyCube.get());
    }
    return pass.defaultCube;
}

// Fills the opaque and blended lists with the submeshes this camera sees. Switches, layer and
// bounds are tested before the mesh buffers are requested, so culled meshes cost no device work.
// Submeshes in queue 2500 or above go to the blended list, the rest to the opaque one.
void Renderer::gatherMeshes(CameraPass& pass) {
    GlDevice& dev = *device_;
    Scratch& s = *scratch_;
    const Camera& cam = pass.cam;
    s.opaque.clear();
    s.blended.clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer* r = renderers_[i].get();
        if (!r || !r->visible || !r->isActiveAndEnabled()) continue;
        GameObject* go = r->gameObject();
        int layer = go->layer;
        // The range check comes first because shifting a 32-bit value by 32 or more is undefined.
        // For layer 3 the bit of value 8 must be set in the mask.
        if (layer < 0 || layer > 31 || !((uint32_t(cam.cullingMask) >> layer) & 1u)) continue;
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->indexCount() == 0) continue;
        Bounds b = r->bounds();
        if (!cam.PassesLayerCull(layer, b.center) || !boxVisible(pass.planes, b)) {
            ++stats_.culledRenderers;
            continue;
        }
        detail::GpuHandle* gm = dev.MeshBuffers(*mesh);
        if (!gm) continue;
        ++stats_.visibleRenderers;
        const Matrix4x4& modelMatrix = r->transform()->localToWorldMatrix();
        const float* model = modelMatrix.data();
        // A negative determinant means an odd number of axes is flipped, so two negative scales
        // cancel out.
        const bool mirrored = modelMatrix.determinant() < 0;
        // Measured to the centre of the bounds. The square is enough for sorting and saves a root.
        float dist = (b.center - pass.camPos).sqrMagnitude();
        // Extents are half sizes: a flat 100 by 100 ground gives 2500 + 2500 = 5000, above the
        // limit of 2500, while a 60 by 60 one gives 1800 and is not huge.
        const bool huge = b.extents.sqrMagnitude() > 50.0f * 50.0f;
        for (int sm = 0; sm < int(gm->ranges.size()); ++sm) {
            if (gm->ranges[size_t(sm)].second == 0) continue;
            const Material* m = nullptr;
            // With fewer materials than submeshes the last one repeats: with two materials,
            // submesh 3 uses index 1. An empty list or a null entry ends at the fallback.
            if (!r->materials.empty()) m = r->materials[size_t(std::min<int>(sm, int(r->materials.size()) - 1))].get();
            if (!m) m = &s.fallback;
            DrawItem it;
            BatchKey& k = it.key;
            k.queue = m->effectiveRenderQueue();
            k.shader = m->shaderIndex();
            const Texture* tex = m->mainTexture.get();
            // A texture can't be sampled while it is being drawn into; OpenGL leaves the result
            // undefined. A mesh showing this camera's own target is therefore drawn untextured.
            k.tex = (tex && tex != pass.target) ? dev.TextureName(tex) : 0;  // 0: untextured variant
            k.cube = k.shader == int(ShaderKind::Reflective) ? reflectionCube(pass, *m) : 0;
            k.mesh = gm;
            k.submesh = sm;
            k.texST[0] = m->mainTextureScale.x, k.texST[1] = m->mainTextureScale.y;
            k.texST[2] = m->mainTextureOffset.x, k.texST[3] = m->mainTextureOffset.y;
            k.emission[0] = m->emissionColor.r, k.emission[1] = m->emissionColor.g, k.emission[2] = m->emissionColor.b;
            // Zero for other shaders, so a value they don't use can't split a batch.
            k.reflectivity = k.shader == int(ShaderKind::Reflective) ? m->reflectivity : 0.0f;
            k.doubleSided = m->doubleSided;
            k.mirrored = mirrored;
            k.blend = m->blend;
            it.model = model;
            it.color = m->color;
            it.dist = dist;
            it.huge = huge;
            it.first = gm->ranges[size_t(sm)].first;
            it.count = gm->ranges[size_t(sm)].second;
            (k.queue >= 2500 ? s.blended : s.opaque).push_back(it);
        }
    }
}

// Sorts the gathered items and writes one instance for each, opaque first. Runs of equal keys
// become batches that point into the shared instance array.
void Renderer::batchMeshes() {
    Scratch& s = *scratch_;
    s.instances.clear();
    // Instance 0: the identity, for particles.
    InstanceData ident{};
    Matrix4x4 I = Matrix4x4::identity();
    std::copy(I.m, I.m + 16, ident.model);
    ident.color[0] = ident.color[1] = ident.color[2] = ident.color[3] = 1;
    s.instances.push_back(ident);
    auto build = [&](std::vector<DrawItem>& items, std::vector<Batch>& out) {
        out.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            const DrawItem& it = items[i];
            // Compares with the latest batch alone, so merging depends on the sort: keys A A B A
            // give three batches. For blended items that is the price of keeping them far to near.
            if (out.empty() || !(out.back().key == it.key)) {
                // The instance pushed below lands at the current size, so that is where the batch
                // starts. Its count begins at 0 and grows with each item.
                out.push_back({it.key, it.first, it.count, uint32_t(s.instances.size()), 0});
            }
            InstanceData d;
            std::copy(it.model, it.model + 16, d.model);
            d.color[0] = it.color.r, d.color[1] = it.color.g, d.color[2] = it.color.b, d.color[3] = it.color.a;
            s.instances.push_back(d);
            ++out.back().instances;
            stats_.triangles += it.count / 3;
        }
    };
    // Opaque: props before ground-sized things, so on a software renderer the depth test
    // spares shading the ground under them; near to far within a batch for the same reason.
    std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.key.queue != b.key.queue) return a.key.queue < b.key.queue;
        // When the two differ, a goes first exactly when b is the huge one.
        if (a.huge != b.huge) return b.huge;
        if (!(a.key == b.key)) return a.key < b.key;
        return a.dist < b.dist;
    });
    // Ordered by distance rather than key, since blending needs the far surface first. Submeshes
    // of one renderer share a distance, and the stable sort keeps them in submesh order.
    std::stable_sort(s.blended.begin(), s.blended.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.key.queue != b.key.queue) return a.key.queue < b.key.queue;
        return a.dist > b.dist;
    });
    build(s.opaque, s.opaqueBatches);
    build(s.blended, s.blendedBatches);
}

// Particles: camera-facing quads, far systems first.
void Renderer::gatherParticles(const CameraPass& pass) {
    GlDevice& dev = *device_;
    Scratch& s = *scratch_;
    s.particleVerts.clear();
    s.particleDraws.clear();
    const Vector3 right = pass.right, up = pass.up;
    for (size_t i = 0; i < particles_.size(); ++i) {
        ParticleSystem* p = particles_[i].get();
        if (!p || !p->isActiveAndEnabled() || p->particleCount() == 0) continue;
        Bounds b = p->bounds();
        if (!pass.cam.PassesLayerCull(p->gameObject()->layer, b.center) || !boxVisible(pass.planes, b)) continue;
        // Four vertices make a quad. With a limit of 1000 quads and 3600 vertices in use, 900 are
        // taken and 100 remain. The inner min keeps the unsigned subtraction from wrapping.
        size_t room = dev.maxParticleQuads() - std::min(dev.maxParticleQuads(), s.particleVerts.size() / 4);
        // When room runs short the front of the list is kept, which holds the oldest particles.
        // Once nothing is left, the remaining systems are skipped for this camera.
        size_t n = std::min(room, size_t(p->particleCount()));
        if (n == 0) break;
        ParticleDraw d{(b.center - pass.camPos).sqrMagnitude(), p->blend, uint32_t(s.particleVerts.size()),
                       uint32_t(n)};
        for (size_t j = 0; j < n; ++j) {
            const Particle& q = p->particles()[j];
            float k = q.lifetime > 0 ? q.age / q.lifetime : 1.0f;
            // Half the edge length at this age. Size 0.8 with an end factor of 3 at half life is
            // 0.8 * 2 = 1.6 wide, so h is 0.8.
            float h = 0.5f * q.size * (1.0f + (p->endSizeFactor - 1.0f) * k);
            Vector3 rx = right * h, uy = up * h;
            Color32 c(q.color);
            // Bottom left, top left, top right, bottom right as the camera sees them; uvs follows
            // the same order. Positions are already in world space, which is why the identity
            // instance is used to draw them.
            const Vector3 corners[4] = {q.position - rx - uy, q.position - rx + uy, q.position + rx + uy,
                                        q.position + rx - uy};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int v = 0; v < 4; ++v) {
                GpuVertex gv{};
                gv.pos[0] = corners[v].x, gv.pos[1] = corners[v].y, gv.pos[2] = corners[v].z;
                gv.normal[1] = 1;
                gv.uv[0] = uvs[v][0], gv.uv[1] = uvs[v][1];
                gv.color[0] = c.r, gv.color[1] = c.g, gv.color[2] = c.b, gv.color[3] = c.a;
                s.particleVerts.push_back(gv);
            }
        }
        s.particleDraws.push_back(d);
        ++stats_.particleSystems;
    }
    // Sorts the draw records and leaves the vertices where they are, since each record knows its
    // baseVertex. Order holds between systems, not between the particles inside one.
    std::sort(s.particleDraws.begin(), s.particleDraws.end(),
              [](const ParticleDraw& a, const ParticleDraw& b) { return a.dist > b.dist; });
}

void Renderer::drawSky(CameraPass& pass) {
    GlDevice& dev = *device_;
    glUseProgram(dev.skyProgram());
    // Programs, culling and vertex array are changed here behind the pass's back, so its cached
    // values are updated too. Otherwise a later batch could skip a bind it needs.
    pass.curProgram = dev.skyProgram();
    Matrix4x4 inv = pass.vp.inverse();
    glUniformMatrix4fv(dev.skyInvViewProj(), 1, GL_FALSE, inv.data());
    glUniform3f(dev.skyZenith(), pass.zen.r, pass.zen.g, pass.zen.b);
    glUniform3f(dev.skyHorizon(), pass.hor.r, pass.hor.g, pass.hor.b);
    glUniform3f(dev.skyGround(), pass.gnd.r, pass.gnd.g, pass.gnd.b);
    glDisable(GL_CULL_FACE);
    pass.cull = 0;
    glDepthMask(GL_FALSE);
    // The three vertices carry no attributes, but a core profile context still requires a bound
    // vertex array to draw.
    glBindVertexArray(dev.emptyVao());
    pass.curVao = dev.emptyVao();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Blended: transparent meshes far to near, then particles.
void Renderer::drawBlended(CameraPass& pass) {
    GlDevice& dev = *device_;
    Scratch& s = *scratch_;
    if (s.blendedBatches.empty() && s.particleDraws.empty()) return;
    glEnable(GL_BLEND);
    // The depth test stays on, so opaque things still hide what is behind them, but a transparent
    // surface must not block another one drawn later.
    glDepthMask(GL_FALSE);
    pass.drawBatches(s.blendedBatches, true, stats_);
    if (!s.particleDraws.empty()) {
        const Program& p = pass.useProgram(int(ShaderKind::Unlit), true);
        // A batch drawn earlier with the same program may have left its own values, so these are
        // set back to neutral.
        glUniform4f(p.texST, 1, 1, 0, 0);
        glUniform3f(p.emission, 0, 0, 0);
        glUniform1f(p.opaque, 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, dev.softDiscTexture());
        glDisable(GL_CULL_FACE);
        glBindVertexArray(dev.particleVao());
        // Slot 0 is the identity instance with white colour that batchMeshes puts first.
        dev.BindInstanceAttribs(0);
        for (const ParticleDraw& d : s.particleDraws) {
            setBlend(d.blend);
            // Six indices draw the two triangles of a quad. The index list is read from its start
            // for each system, and baseVertex is added to every index to reach that system's
            // vertices.
            glDrawElementsInstancedBaseVertex(GL_TRIANGLES, GLsizei(d.quads * 6), GL_UNSIGNED_INT, nullptr, 1,
                                              GLint(d.baseVertex));
            ++stats_.drawCalls;
            stats_.triangles += int64_t(d.quads) * 2;
        }
    }
    // Depth writes must be back on before another pass, or its opaque meshes would not be recorded
    // in the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// ---- reading pixels back ------------------------------------------------------------

bool Renderer::ReadPixels(const RenderTexture& src, Texture2D& dst) {
    if (!drawing()) return false;
    device_->MakeCurrent();
    detail::GpuHandle* h = device_->Target(src);
    if (!h) return false;
    // glReadPixels writes width * height * 4 bytes into pixels_, so the destination must have the
    // source's size first.
    if (dst.width() != h->width || dst.height() != h->height) dst.Reinitialize(h->width, h->height);
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, h->a);
    // RGBA rows are always a multiple of 4 bytes, for example 12 for a width of 3, so this
    // alignment adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, h->width, h->height, GL_RGBA, GL_UNSIGNED_BYTE, dst.pixels_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
    dst.touch();
    return glGetError() == GL_NO_ERROR;
}

std::shared_ptr<Texture2D> Renderer::CaptureScreen() {
    if (!drawing()) return nullptr;
    device_->MakeCurrent();
    int w = width(), h = height();
    auto t = std::make_shared<Texture2D>(w, h, false);
    t->name = "screen";
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    if (mode_ == RenderMode::Offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scratch_->fbo);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The finished frame is in the back buffer until the swap, so a window has to be captured
        // before EndFrame swaps.
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, t->width(), t->height(), GL_RGBA, GL_UNSIGNED_BYTE, t->pixels_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
    for (auto& p : t->pixels_) p.a = 255;  // a screenshot is opaque whatever alpha was drawn
    t->touch();
    return t;
}

// Blocks until the graphics card has completed the commands issued so far.
void Renderer::Finish() {
    if (!drawing()) return;
    device_->MakeCurrent();
    glFinish();
}

// Just records the path; EndFrame takes the picture. A second request before then replaces the
// first.
void Renderer::RequestScreenshot(const std::string& path) { pendingScreenshot_ = path; }

// The name is built from local time down to the second, so two calls within one second give the
// same path. An empty data path falls back to the working directory.
std::string Renderer::ScreenshotPathNow() const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "screenshot-%Y%m%d-%H%M%S.png", &tm);
    std::string dir = rt_.app().persistentDataPath;
    return (dir.empty() ? std::string(".") : dir) + "/" + buf;
}

void Renderer::writeScreenshot() {
    // The request is emptied before anything can fail, so a failed screenshot is reported once and
    // not tried again on each frame.
    std::string path = std::exchange(pendingScreenshot_, {});
    lastScreenshot_ = path;
    // Stays false on every early return below; it turns true after the file is written.
    lastScreenshotOk_ = false;
    if (!drawing() || !frameDrawn_) {
        Debug::LogWarning("screenshot " + path + " not taken: nothing is drawn in this run");
        return;
    }
    auto shot = CaptureScreen();
    // A null capture becomes an empty string and so takes the same error branch as a failed
    // encoding.
    std::string png = shot ? shot->EncodeToPNG() : std::string();
    if (png.empty()) {
        Debug::LogError("screenshot " + path + ": PNG encoding failed");
        return;
    }
    // Only a new file or a regular one, in a folder that is there: never a device, never
    // a folder made up from a typing error.
    std::string err;
    if (!AtomicFile::CanWriteNewOrRegular(path, &err) || !AtomicFile::Write(path, png, &err)) {
        Debug::LogError("screenshot " + path + " not written: " + err);
        return;
    }
    lastScreenshotOk_ = true;
    Debug::Log("screenshot saved: " + path);
}

// Finishes the frame. Without a device a pending screenshot is still handled, so that its request
// ends in a warning instead of silence.
void Renderer::EndFrame() {
    if (!drawing()) {
        if (!pendingScreenshot_.empty()) writeScreenshot();
        return;
    }
    device_->MakeCurrent();
    // Must come before the swap, after which the back buffer's contents are undefined.
    if (!pendingScreenshot_.empty()) writeScreenshot();
    // Offscreen there is nothing to swap, so the flush just sends the queued commands on their
    // way.
    if (mode_ == RenderMode::Window) SDL_GL_SwapWindow(device_->window());
    else glFlush();
}

}  // namespace sp
