#pragma once
// Engine-private: the GL context and everything that lives on the graphics card.
// Meshes and textures keep a GpuHandle that remembers which device made their buffers;
// when the device is gone (window closed) the handle has nothing left to free.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace sp {

class Cubemap;
class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

namespace detail {

struct GpuHandle {
    enum class Kind { Mesh, Texture, Target };
    Kind kind = Kind::Mesh;
    std::weak_ptr<GlDevice> device;
    GLuint a = 0, b = 0, c = 0;  // mesh: vao, vbo, ibo; texture: name; target: fbo, colour, depth
    uint64_t version = 0;
    int width = 0, height = 0;
    bool bad = false;                                   // mesh could not be uploaded (invalid); skip quietly
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // mesh: first index, count per submesh
    ~GpuHandle();
};

}  // namespace detail

enum class ShaderKind { Lit = 0, Unlit, Transparent, Reflective, Count };

struct Program {
    GLuint id = 0;
    GLint viewProj = -1, camPos = -1, texST = -1, mainTex = -1, cube = -1;
    GLint sunDir = -1, sunColor = -1, ambient = -1, emission = -1, reflectivity = -1;
    GLint opaque = -1, fogMode = -1, fogColor = -1, fogParams = -1;
};

// One instance of a drawn mesh: model matrix then colour (what the vertex shader reads).
struct InstanceData {
    float model[16];
    float color[4];
};

// A vertex as the card stores it.
struct GpuVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

class GlDevice : public std::enable_shared_from_this<GlDevice> {
public:
    static std::shared_ptr<GlDevice> Open(const RendererOptions& opts, std::string* error);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    SDL_Window* window() const { return window_; }
    void* context() const { return context_; }
    bool offscreen() const { return offscreen_; }
    void MakeCurrent();
    void DrawableSize(int& w, int& h) const;

    // Upload-on-demand. Null/0 when the resource cannot be drawn.
    detail::GpuHandle* MeshBuffers(const Mesh& m);
    GLuint TextureName(const Texture* t);  // Texture2D, Cubemap or RenderTexture
    detail::GpuHandle* Target(const RenderTexture& rt);

    // `textured` false: the variant that skips the texture fetch (plain colours are
    // most of the world, and sampling is dear on a software renderer).
    const Program& program(ShaderKind k, bool textured) const { return programs_[int(k)][textured ? 1 : 0]; }
    GLuint skyProgram() const { return sky_; }
    GLint skyInvViewProj() const { return skyInvViewProj_; }
    GLint skyZenith() const { return skyZenith_; }
    GLint skyHorizon() const { return skyHorizon_; }
    GLint skyGround() const { return skyGround_; }
    GLuint emptyVao() const { return emptyVao_; }
    GLuint whiteTexture() const { return white_; }
    GLuint softDiscTexture() const { return disc_; }
    GLuint instanceBuffer() const { return instanceVbo_; }

    // All instances of one camera pass go up in one upload; draws then pick their
    // range with BindInstanceAttribs(first instance) on the bound VAO (locations 4..8).
    void UploadInstances(const std::vector<InstanceData>& all);
    void BindInstanceAttribs(size_t firstInstance);

    // Particles of one camera pass: quads (4 vertices each) in one dynamic buffer,
    // drawn with the unlit program; a system draws its range with a base vertex.
    GLuint particleVao() const { return particleVao_; }
    void UploadParticleQuads(const std::vector<GpuVertex>& verts);
    size_t maxParticleQuads() const { return maxQuads_; }

    // Deletes GL objects of a handle (the context is made current first).
    void Release(detail::GpuHandle& h);

    // Compiles and links a program on the current context: its id, or 0 with the reason in
    // `error` (the driver's log, the shader named by `name`).
    static GLuint CompileProgram(const char* vs, const char* fs, const std::string& name, std::string* error);

private:
    GlDevice() = default;
    bool init(std::string* error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool quitVideo_ = false;
    Program programs_[int(ShaderKind::Count)][2];
    GLuint sky_ = 0;
    GLint skyInvViewProj_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyGround_ = -1;
    GLuint emptyVao_ = 0;
    GLuint white_ = 0, disc_ = 0, whiteCube_ = 0;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    size_t particleCapacity_ = 0;  // vertices
    size_t maxQuads_ = 16384;
};

}  // namespace sp
