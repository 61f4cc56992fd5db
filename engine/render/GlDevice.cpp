/*
 * Owns the SDL window and GL context, and turns meshes, textures and render textures into GL
 * objects on demand. Open brings up video, window and context, then init builds the shaders,
 * default textures and streaming buffers. After that MeshBuffers, TextureName and Target each
 * compare an asset's version with the one stored in its GpuHandle and upload only when they
 * differ. Handles are held by the assets but point weakly at the device, so either side may be
 * destroyed first. GL names are valid only in this device's context, which is why uploads and
 * releases call MakeCurrent.
 */
#include "engine/render/GlDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace sp {

namespace detail {
// If the device is already gone the lock fails and nothing is deleted: its GL objects went with
// the context. Otherwise the device must do the deleting, as it can make the right context
// current.
GpuHandle::~GpuHandle() {
    if (auto d = device.lock()) d->Release(*this);
}
}  // namespace detail

namespace {

// ---- the shaders -------------------------------------------------------------------
// One vertex shader for every mesh; instances bring their model matrix and colour.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec4 uTexST;
uniform vec3 uCamPos;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vDist;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 wp = m * vec4(aPos, 1.0);
    // Inverse transpose of a scale-then-rotate matrix: divide by the squared scales.
    vec3 s2 = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
    vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-12)));
    vWorld = wp.xyz;
    vDist = length(wp.xyz - uCamPos);
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor * iColor;
    gl_Position = uViewProj * wp;
}
)";

const char* kMeshFsCommon = R"(
in vec3 vWorld;
in float vDist;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform samplerCube uCube;
uniform vec3 uCamPos;
uniform vec3 uSunDir;     // the way the light travels
uniform vec3 uSunColor;   // colour * intensity
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform float uReflectivity;
uniform float uOpaque;    // 1: write alpha 1 (opaque surfaces), 0: keep the texel's alpha
uniform int uFogMode;     // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
vec3 applyFog(vec3 c) {
    if (uFogMode == 0) return c;
    float d = vDist;
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * d);
    else { float x = uFogParams.z * d; f = exp(-x * x); }
    return mix(uFogColor, c, f);
}
void main() {
#ifdef TEXTURED
    vec4 albedo = texture(uMainTex, vUV) * vColor;
#else
    vec4 albedo = vColor;
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uSunDir), 0.0);
    vec3 c = albedo.rgb * (uAmbient + uSunColor * ndl) + uEmission;
#ifdef REFLECTIVE
    vec3 v = normalize(vWorld - uCamPos);
    vec3 r = reflect(v, n);
    vec3 env = texture(uCube, r).rgb;
    float fresnel = pow(1.0 - max(dot(-v, n), 0.0), 4.0);
    float k = clamp(uReflectivity + (1.0 - uReflectivity) * fresnel * 0.5, 0.0, 1.0);
    c = mix(c, env * (uAmbient + uSunColor), k);
    c += uSunColor * pow(max(dot(r, -uSunDir), 0.0), 48.0) * uReflectivity;
#endif
#else
    vec3 c = albedo.rgb + uEmission;
#endif
    fragColor = vec4(applyFog(c), mix(albedo.a, 1.0, uOpaque));
}
)";

// Sky: a full-screen triangle; each pixel looks up its view direction.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
// Unprojects the pixel on the near and far planes and subtracts, so the camera position cancels
// and only the view direction is left. The exponents below 1 make the colour leave the horizon
// quickly: at d.y = 0.1 the zenith share is already about 0.25, and at -0.1 the ground share is
// about 0.40.
const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
    fragColor = vec4(c, 1.0);
}
)";

// Picks a mipmap filter only when the texture has mip levels. A mipmap filter on a texture lacking
// its levels makes it incomplete, and it then samples as black.
GLint filterMin(FilterMode f, bool mips) {
    if (f == FilterMode::Point) return mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!mips) return GL_LINEAR;
    return f == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

}  // namespace

// Returns null on failure, with the reason in error when that is given. Every early return drops
// d, so the destructor undoes whatever had been set up by then; members are therefore filled in as
// soon as each step succeeds.
std::shared_ptr<GlDevice> GlDevice::Open(const RendererOptions& o, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<GlDevice> {
        if (error) *error = why;
        return nullptr;
    };
    std::shared_ptr<GlDevice> d(new GlDevice());
    bool wantOffscreen = o.mode == RenderMode::Offscreen;
    // Each device holds one reference on SDL's video subsystem (SDL counts them).
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL runs one video driver at a time, so an offscreen device cannot be opened while a
        // different driver is active. A windowed request accepts whichever driver is running.
        const char* cur = SDL_GetCurrentVideoDriver();
        if (wantOffscreen && (!cur || std::strcmp(cur, "offscreen") != 0))
            return fail(std::string("video already started with driver ") + (cur ? cur : "?"));
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    } else {
        // The hint picks the driver during initialisation only, and is reset straight after so
        // that a later windowed start does not inherit it. Override priority makes it win over the
        // environment variable.
        if (wantOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (wantOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (rc != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    }
    // Set only once the reference is really held, so that the destructor gives back exactly what
    // was taken.
    d->quitVideo_ = true;
    // The GL driver stays loaded for the rest of the process once a renderer has started:
    // unloading it with the last window costs a full reload (Mesa's LLVM) on the next
    // renderer and leaks a little inside the driver on every load.
    static bool driverPinned = false;
    // Pinning takes a video reference and a GL library reference of its own and never returns
    // them. If loading fails, the extra video reference is dropped and the next Open tries again;
    // d still holds its own, so video stays up here.
    if (!driverPinned) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            if (SDL_GL_LoadLibrary(nullptr) == 0) driverPinned = true;
            else SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    // Asks SDL which driver is really in use, since a windowed request may have joined an
    // offscreen session. Such a device is hidden and gets no swap interval either.
    const char* drv = SDL_GetCurrentVideoDriver();
    d->offscreen_ = drv && std::strcmp(drv, "offscreen") == 0;

    // Attributes are global to SDL and are read when the window and context are created, so they
    // are cleared of earlier settings and set before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (d->offscreen_ || o.mode == RenderMode::Offscreen) flags |= SDL_WINDOW_HIDDEN;
    else if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Keeps the requested size within 64 to 16384: a width of 0 opens a 64 wide window. With high
    // DPI allowed, the drawable may have more pixels than this, so use DrawableSize for rendering.
    int w = std::clamp(o.width, 64, 16384), h = std::clamp(o.height, 64, 16384);
    d->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!d->window_) return fail(std::string("cannot open the window: ") + SDL_GetError());
    d->context_ = SDL_GL_CreateContext(d->window_);
    if (!d->context_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(d->window_, d->context_);
    // epoxy reports the version as major * 10 + minor, so 3.3 is 33 and a 2.1 driver is reported
    // as "2.1".
    if (epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                    std::to_string(epoxy_gl_version() % 10));
    if (!d->offscreen_) SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    if (!d->init(error)) return nullptr;
    Debug::Log(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + (d->offscreen_ ? " (offscreen)" : ""));
    return d;
}

// Tears down in reverse order of creation: GL objects while the context is current, then the
// context, the window and the video reference. A device that failed part way through Open also
// ends here, hence the checks. Asset handles are not visited; their weak pointers have already
// expired and their objects go with the context.
GlDevice::~GlDevice() {
    if (context_) {
        MakeCurrent();
        for (auto& pair : programs_)
            for (auto& p : pair)
                if (p.id) glDeleteProgram(p.id);
        if (sky_) glDeleteProgram(sky_);
        // Names still 0 are silently ignored by the GL delete calls, so these need no checks of
        // their own.
        GLuint tex[] = {white_, disc_, whiteCube_};
        glDeleteTextures(3, tex);
        GLuint bufs[] = {instanceVbo_, particleVbo_, particleIbo_};
        glDeleteBuffers(3, bufs);
        GLuint vaos[] = {emptyVao_, particleVao_};
        glDeleteVertexArrays(2, vaos);
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (quitVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Any GL call acts on the thread's current context, so with several devices open this has to run
// before touching this one's objects. The comparison avoids a needless switch.
void GlDevice::MakeCurrent() {
    if (context_ && SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlDevice::DrawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Falls back to the window size when the drawable size is unusable. The final minimum of 1
    // lets callers divide by either value.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
}

// Returns 0 on failure, after deleting whatever it had created, and puts the driver's log in error
// when that is given. Needs the device's context to be current.
GLuint GlDevice::CompileProgram(const char* vs, const char* fs, const std::string& name, std::string* error) {
    auto stage = [&](GLenum type, const char* src) -> GLuint {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {0};
            glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
            if (error) *error = "shader '" + name + "' does not compile: " + log;
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs);
    if (!v) return 0;
    GLuint f = stage(GL_FRAGMENT_SHADER, fs);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders are only marked for deletion while attached to the program, and go away when the
    // program is deleted. This holds for the link failure path below too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        if (error) *error = "shader '" + name + "' does not link: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Needs a current context. It may stop half way and return false; the objects made so far are
// recorded in members and left for the destructor.
bool GlDevice::init(std::string* error) {
    struct Variant {
        ShaderKind kind;
        const char* name;
        const char* defines;
    } variants[] = {
        {ShaderKind::Lit, "lit", "#define LIT\n"},
        {ShaderKind::Unlit, "unlit", ""},
        {ShaderKind::Transparent, "transparent", "#define LIT\n"},
        {ShaderKind::Reflective, "reflective", "#define LIT\n#define REFLECTIVE\n"},
    };
    for (auto& v : variants) {
        // Each kind is compiled with and without a texture, giving eight programs indexed by
        // [kind][textured]. Lit and transparent share one source but remain separate programs with
        // their own uniform values.
        for (int textured = 0; textured < 2; ++textured) {
            std::string fs =
                std::string("#version 330 core\n") + v.defines + (textured ? "#define TEXTURED\n" : "") + kMeshFsCommon;
            GLuint id = CompileProgram(kMeshVs, fs.c_str(), v.name, error);
            if (!id) return false;
            Program& p = programs_[int(v.kind)][textured];
            p.id = id;
            // A uniform the variant does not use, such as uCube outside the reflective one, yields
            // location -1, which glUniform calls ignore. Drawing code can therefore set the same
            // fields for every variant.
            p.viewProj = glGetUniformLocation(id, "uViewProj");
            p.camPos = glGetUniformLocation(id, "uCamPos");
            p.texST = glGetUniformLocation(id, "uTexST");
            p.mainTex = glGetUniformLocation(id, "uMainTex");
            p.cube = glGetUniformLocation(id, "uCube");
            p.sunDir = glGetUniformLocation(id, "uSunDir");
            p.sunColor = glGetUniformLocation(id, "uSunColor");
            p.ambient = glGetUniformLocation(id, "uAmbient");
            p.emission = glGetUniformLocation(id, "uEmission");
            p.reflectivity = glGetUniformLocation(id, "uReflectivity");
            p.opaque = glGetUniformLocation(id, "uOpaque");
            p.fogMode = glGetUniformLocation(id, "uFogMode");
            p.fogColor = glGetUniformLocation(id, "uFogColor");
            p.fogParams = glGetUniformLocation(id, "uFogParams");
            // glUniform1i writes to the program in use, so it has to be bound first. The sampler
            // units set here are a contract with the drawing code: main texture on unit 0, cube
            // map on unit 1.
            glUseProgram(id);
            glUniform1i(p.mainTex, 0);
            glUniform1i(p.cube, 1);
        }
    }
    sky_ = CompileProgram(kSkyVs, kSkyFs, "sky", error);
    if (!sky_) return false;
    skyInvViewProj_ = glGetUniformLocation(sky_, "uInvViewProj");
    skyZenith_ = glGetUniformLocation(sky_, "uZenith");
    skyHorizon_ = glGetUniformLocation(sky_, "uHorizon");
    skyGround_ = glGetUniformLocation(sky_, "uGround");
    glUseProgram(0);
    // The core profile requires a bound vertex array even for a shader like the sky one, which
    // reads no attributes and works from gl_VertexID alone.
    glGenVertexArrays(1, &emptyVao_);

    // 1x1 white, a soft round sprite for particles, and a white cube map.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const int ds = 32;
    std::vector<uint8_t> disc(size_t(ds) * ds * 4);
    for (int y = 0; y < ds; ++y)
        for (int x = 0; x < ds; ++x) {
            // Maps texel centres to -1..1, so r is 0 in the middle and 1 at the inscribed circle.
            // Alpha is a smoothstep of 1 - r: texel (15, 15) has r of about 0.044 and gets 254, r
            // = 0.5 gives half, and the corners clamp to 0.
            float dx = (x + 0.5f) / ds * 2 - 1, dy = (y + 0.5f) / ds * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            a = a * a * (3 - 2 * a);
            uint8_t* p = &disc[(size_t(y) * ds + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(a * 255.0f + 0.5f);
        }
    glGenTextures(1, &disc_);
    glBindTexture(GL_TEXTURE_2D, disc_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ds, ds, 0, GL_RGBA, GL_UNSIGNED_BYTE, disc.data());
    // The default minifying filter expects mip levels; with only level 0 uploaded, this 32x32
    // texture would be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops linear filtering at the border from blending in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenTextures(1, &whiteCube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, whiteCube_);
    for (int f = 0; f < 6; ++f)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);

    // Gets its name here but no storage; UploadInstances allocates that on first use.
    glGenBuffers(1, &instanceVbo_);

    // Particles: vertex buffer grown on demand, indices for the most quads we draw.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    // The vertex array records the attribute layout and the index buffer bound while it is active,
    // so both must be set up before it is unbound at the end.
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, 4 * sizeof(GpuVertex), nullptr, GL_DYNAMIC_DRAW);
    particleCapacity_ = 4;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, color));
    // Locations 4 to 8 are the model matrix columns and the instance colour, and advance once per
    // instance. Their pointers are not set here: BindInstanceAttribs has to do it, with this
    // vertex array bound, before a draw.
    for (int i = 4; i <= 8; ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribDivisor(GLuint(i), 1);
    }
    std::vector<uint32_t> idx(maxQuads_ * 6);
    for (size_t q = 0; q < maxQuads_; ++q) {
        // The second quad, with b = 4, becomes 4, 5, 6 and 4, 6, 7. The indices never change, so
        // they are built once and drawing n quads uses the first n * 6.
        uint32_t b = uint32_t(q * 4);
        // Quad corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right: clockwise.
        uint32_t t[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(t, t + 6, idx.begin() + std::ptrdiff_t(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // GL keeps errors until asked, so this one check at the end covers the calls above.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(err) + " while starting the renderer";
        return false;
    }
    return true;
}

// Takes the instances in one array; draws then select their part of it through
// BindInstanceAttribs. The capacity is in bytes and at least doubles when it has to grow: with
// room for 100, asking for 120 allocates 200. An empty list still leaves a buffer with storage.
void GlDevice::UploadInstances(const std::vector<InstanceData>& all) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = std::max<size_t>(all.size(), 1) * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver never waits on last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (!all.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(all.size() * sizeof(InstanceData)), all.data());
}

// GL 3.3 core has no draw call that takes a first instance, so the start is built into the
// attribute pointers instead. They are stored in the bound vertex array, so the caller must bind
// the mesh's or the particles' first and call this again for each new range. The matrix has to sit
// at the start of InstanceData, its columns at bytes 0, 16, 32 and 48.
void GlDevice::BindInstanceAttribs(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t base = firstInstance * sizeof(InstanceData);
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              (void*)(base + sizeof(float) * 4 * size_t(i)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          (void*)(base + offsetof(InstanceData, color)));
}

// Here the capacity counts vertices, four to a quad, not bytes as for instances. The index buffer
// covers maxQuads_ quads and does not grow with this one, so vertices beyond maxQuads_ * 4 have no
// indices.
void GlDevice::UploadParticleQuads(const std::vector<GpuVertex>& verts) {
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    if (verts.size() > particleCapacity_) {
        particleCapacity_ = std::max(verts.size(), particleCapacity_ * 2);
    }
    // Respecifies the storage on every call, grown or not, so the driver need not wait for draws
    // still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity_ * sizeof(GpuVertex)), nullptr, GL_STREAM_DRAW);
    if (!verts.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data());
}

// Returns the mesh's GL objects, uploading them if the mesh changed since last time, or null if it
// cannot be drawn. The handle belongs to the mesh, so the pointer should not be kept. In it a is
// the vertex array, b the vertex buffer and c the index buffer.
detail::GpuHandle* GlDevice::MeshBuffers(const Mesh& m) {
    auto& h = m.gpu_;
    // A handle made by another device holds names that mean nothing in this context, so it is
    // replaced. Dropping the old one releases its objects on their own device if that still
    // exists.
    if (!h || h->device.lock().get() != this) {
        h = std::make_shared<detail::GpuHandle>();
        h->kind = detail::GpuHandle::Kind::Mesh;
        h->device = weak_from_this();
    }
    // The version is stored before validation, so a broken mesh is checked once per change rather
    // than on every draw.
    if (h->version == m.version_) return h->bad ? nullptr : h.get();
    h->version = m.version_;
    std::string why;
    if (!m.IsValid(&why)) {
        // Warns only on the step from good to bad; a mesh that stays invalid through several edits
        // does not repeat it.
        if (!h->bad) Debug::LogWarning("mesh '" + m.name + "' not drawn: " + why);
        h->bad = true;
        return nullptr;
    }
    h->bad = false;
    size_t n = m.vertices_.size();
    std::vector<GpuVertex> verts(n);
    for (size_t i = 0; i < n; ++i) {
        GpuVertex& v = verts[i];
        const Vector3& p = m.vertices_[i];
        v.pos[0] = p.x, v.pos[1] = p.y, v.pos[2] = p.z;
        // Absent attributes get neutral values so that one vertex layout fits all meshes. White
        // leaves the instance colour unchanged, since the vertex shader multiplies the two.
        Vector3 nn = m.normals_.empty() ? Vector3::up() : m.normals_[i];
        v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
        Vector2 uv = m.uv_.empty() ? Vector2() : m.uv_[i];
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        Color32 c = m.colors_.empty() ? Color32(255, 255, 255, 255) : m.colors_[i];
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    }
    std::vector<uint32_t> idx;
    idx.reserve(m.indexCount());
    // Submeshes share one index buffer and are found by (first index, count): sizes 6 and 12 give
    // (0, 6) and (6, 12). An empty submesh keeps an entry with count 0, so positions here match
    // the mesh's own.
    h->ranges.clear();
    for (auto& s : m.submeshes_) {
        h->ranges.emplace_back(uint32_t(idx.size()), uint32_t(s.size()));
        idx.insert(idx.end(), s.begin(), s.end());
    }
    // Has to come after the handle check above, because releasing a foreign handle can leave the
    // other device's context current.
    MakeCurrent();
    // Runs once per handle. Later versions only refill the buffers, as the vertex array refers to
    // them by name and the names stay the same.
    if (!h->a) {
        glGenVertexArrays(1, &h->a);
        glGenBuffers(1, &h->b);
        glGenBuffers(1, &h->c);
        glBindVertexArray(h->a);
        glBindBuffer(GL_ARRAY_BUFFER, h->b);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, pos));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, color));
        for (int i = 4; i <= 8; ++i) {
            glEnableVertexAttribArray(GLuint(i));
            glVertexAttribDivisor(GLuint(i), 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h->c);
    } else {
        // Also brings back the index buffer binding, which belongs to the vertex array; the
        // element upload below would otherwise go to the wrong buffer.
        glBindVertexArray(h->a);
    }
    glBindBuffer(GL_ARRAY_BUFFER, h->b);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::max<size_t>(verts.size(), 1) * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(std::max<size_t>(idx.size(), 1) * 4), idx.data(), GL_STATIC_DRAW);
    // Unbinding keeps a later index buffer bind from altering this mesh's vertex array.
    glBindVertexArray(0);
    return h.get();
}

// Returns the GL name to sample from, or 0 for a null texture or a render target that cannot be
// used. Filter and wrap settings are applied along with the pixels, so a change to them reaches GL
// only with a new version.
GLuint GlDevice::TextureName(const Texture* t) {
    if (!t) return 0;
    if (auto* rtex = dynamic_cast<const RenderTexture*>(t)) {
        // A render texture is sampled through the colour texture of its framebuffer, which Target
        // creates if need be, so it can be read before anything was drawn into it.
        detail::GpuHandle* h = Target(*rtex);
        return h ? h->b : 0;
    }
    auto& h = t->gpu_;
    if (!h || h->device.lock().get() != this) {
        h = std::make_shared<detail::GpuHandle>();
        h->kind = detail::GpuHandle::Kind::Texture;
        h->device = weak_from_this();
    }
    if (h->version == t->version_ && h->a) return h->a;
    h->version = t->version_;
    MakeCurrent();
    if (!h->a) glGenTextures(1, &h->a);
    GLint wrap = t->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    if (auto* tex = dynamic_cast<const Texture2D*>(t)) {
        glBindTexture(GL_TEXTURE_2D, h->a);
        // Rows of four-byte pixels are always a multiple of 4, so this alignment means no padding
        // between them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     tex->pixels_.data());
        // Point filtering skips the mip levels even if the texture asks for them, and filterMin
        // must be told the same so that the filter matches the levels present.
        bool mips = tex->mipChain() && tex->filterMode() != FilterMode::Point;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterMin(tex->filterMode(), mips));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        tex->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else if (auto* cube = dynamic_cast<const Cubemap*>(t)) {
        glBindTexture(GL_TEXTURE_CUBE_MAP, h->a);
        // GL numbers the face targets consecutively as +X, -X, +Y, -Y, +Z, -Z, the order of
        // CubemapFace, so the index serves for both.
        for (int f = 0; f < 6; ++f)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, cube->size(), cube->size(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, cube->facePixels(CubemapFace(f)).data());
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Cube maps clamp whatever their own wrap mode says, so that filtering at a face's border
        // does not wrap round to its far side.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    return h->a;
}

// Returns the framebuffer for a render texture, with a the framebuffer, b its colour texture and c
// the depth and stencil buffer, or null if the driver rejects it. A version change rebuilds
// everything, so the old picture is lost and names obtained earlier are no longer valid.
detail::GpuHandle* GlDevice::Target(const RenderTexture& rt) {
    auto& h = rt.gpu_;
    if (!h || h->device.lock().get() != this) {
        h = std::make_shared<detail::GpuHandle>();
        h->kind = detail::GpuHandle::Kind::Target;
        h->device = weak_from_this();
    }
    // A rejected target keeps its framebuffer name, so the failure is remembered and logged once
    // per version instead of on each use.
    if (h->version == rt.version_ && h->a) return h->bad ? nullptr : h.get();
    h->version = rt.version_;
    MakeCurrent();
    Release(*h);
    h->width = rt.width();
    h->height = rt.height();
    glGenFramebuffers(1, &h->a);
    glGenTextures(1, &h->b);
    glBindTexture(GL_TEXTURE_2D, h->b);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, h->width, h->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint filter = rt.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = rt.wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    // This can be called while another target is being drawn into, so the framebuffer binding is
    // saved here and put back below.
    GLint prev = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    glBindFramebuffer(GL_FRAMEBUFFER, h->a);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, h->b, 0);
    // Any positive depth gets the same 24-bit depth and 8-bit stencil buffer. With 0 there is
    // none, and depth testing has no effect in this target.
    if (rt.depth() > 0) {
        glGenRenderbuffers(1, &h->c);
        glBindRenderbuffer(GL_RENDERBUFFER, h->c);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, h->width, h->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, h->c);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // Fresh storage holds garbage; start from transparent black.
        glDisable(GL_SCISSOR_TEST);
        // Unlike the framebuffer binding, the clear values and the disabled scissor test are not
        // restored, so drawing code must set its own afterwards.
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
    h->bad = status != GL_FRAMEBUFFER_COMPLETE;
    if (h->bad)
        Debug::LogError("render texture " + std::to_string(h->width) + "x" + std::to_string(h->height) +
                        " cannot be drawn into (framebuffer status " + std::to_string(status) + ")");
    return h->bad ? nullptr : h.get();
}

// What a, b and c name depends on kind, and a wrong kind would delete unrelated objects. An empty
// handle returns before the context is touched.
void GlDevice::Release(detail::GpuHandle& h) {
    if (!h.a && !h.b && !h.c) return;
    MakeCurrent();
    switch (h.kind) {
        case detail::GpuHandle::Kind::Mesh:
            if (h.a) glDeleteVertexArrays(1, &h.a);
            if (h.b) glDeleteBuffers(1, &h.b);
            if (h.c) glDeleteBuffers(1, &h.c);
            break;
        case detail::GpuHandle::Kind::Texture:
            if (h.a) glDeleteTextures(1, &h.a);
            break;
        case detail::GpuHandle::Kind::Target:
            if (h.a) glDeleteFramebuffers(1, &h.a);
            if (h.b) glDeleteTextures(1, &h.b);
            if (h.c) glDeleteRenderbuffers(1, &h.c);
            break;
    }
    // Zeroed names make a second release harmless and tell the lookup functions above to create
    // new objects.
    h.a = h.b = h.c = 0;
}

}  // namespace sp
