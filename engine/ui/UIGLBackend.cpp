/*
 * Draws a frame's UICommand list with OpenGL over what the renderer has already drawn. Dear
 * ImGui's draw list serves only as a batcher: Draw records each command into it as textured
 * triangles, then submits its buffers with the program and vertex array that init creates on first
 * use. The order within a frame matters: bake all glyphs, record the geometry, upload the changed
 * atlases, and only then issue draw calls. Positions go from local units through the command's
 * matrix to GUI pixels, and by sx and sy to drawable pixels. Apart from that, Draw saves the GL
 * state it changes and puts it back at the end.
 */
#include "engine/ui/UIGLBackend.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowInternal.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"

namespace sp {

namespace {

// The attribute locations 0, 1 and 2 must match the pointers set in init, which follow the layout
// of ImDrawVert.
const char* kVertex = R"(#version 330 core
uniform mat4 uProj;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// One program serves pictures, solid fills and text: fills sample a white texel, and glyph atlases
// read as white with coverage in alpha.
const char* kFragment = R"(#version 330 core
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTex, vUV);
}
)";

// Packs red into the lowest byte, the order in which the colour attribute reads its four bytes.
// Values are clamped to 0..1 and a non-finite channel becomes 0; 0.5 becomes 128.
ImU32 rgba(const Color& c) {
    auto b = [](float f) { return ImU32(std::lround(std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f) * 255)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Carries the GL texture name inside ImGui's opaque id; the draw loop in Draw casts it back.
ImTextureID texId(GLuint t) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)); }

}  // namespace

struct UIGLBackend::Impl {
    // The draw list keeps a pointer to this data, so it is declared first and thus destroyed after
    // dl.
    ImDrawListSharedData shared;
    std::unique_ptr<ImDrawList> dl;
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, white = 0;
    GLint uProj = -1, uTex = -1;
    struct AtlasTex {
        GLuint tex = 0;
        uint64_t version = 0;
        int w = 0, h = 0;
    };
    // Keyed by address without owning the atlas. uploadAtlases reads through every key, so an
    // atlas has to live as long as its entry here.
    std::map<const GlyphAtlas*, AtlasTex> atlases;
    // A failed init is not retried, which also keeps its error from being logged every frame. Once
    // abandoned is set, no GL object is touched again.
    bool ready = false, failed = false, abandoned = false;
    // Drawable pixels per GUI pixel, set by Draw before anything is recorded because P applies
    // them to each vertex.
    float sx = 1, sy = 1;
    int dw = 0, dh = 0;

    bool init();
    void release();
    GLuint atlasTexture(const GlyphAtlas& a);
    void uploadAtlases();

    ImVec2 P(const Matrix4x4& m, float x, float y) const {
        Vector3 q = m.MultiplyPoint3x4({x, y, 0});
        return {q.x * sx, q.y * sy};
    }
    // Takes local corners, with uv0 at (x0, y0) and uv1 at (x1, y1). Callers choose the direction
    // of v by the order in which they pass the two. PrimReserve has to announce the 6 indices and
    // 4 vertices before they are written.
    void quad(const Matrix4x4& m, float x0, float y0, float x1, float y1, ImVec2 uv0, ImVec2 uv1, ImU32 col) {
        dl->PrimReserve(6, 4);
        dl->PrimQuadUV(P(m, x0, y0), P(m, x1, y0), P(m, x1, y1), P(m, x0, y1), uv0, ImVec2(uv1.x, uv0.y), uv1,
                       ImVec2(uv0.x, uv1.y), col);
    }
    void picture(const UICommand& c, GLuint tex, const Rect& r, const Rect& uv, ImU32 col);
    void sliced(const UICommand& c, GLuint tex, ImU32 col);
    void filled(const UICommand& c, GLuint tex, ImU32 col);
    void text(const UICommand& c);
    void bake(const UICommand& c);
};

// Creates the GL objects once and needs a current context, so Draw calls it only after making the
// context current.
bool UIGLBackend::Impl::init() {
    if (ready || failed) return ready;
    std::string error;
    program = GlDevice::CompileProgram(kVertex, kFragment, "ui", &error);
    if (!program) {
        Debug::LogError("UI: " + error + "; the interface is not drawn");
        failed = true;
        return false;
    }
    uProj = glGetUniformLocation(program, "uProj");
    uTex = glGetUniformLocation(program, "uTex");

    GLint prevVao = 0, prevBuf = 0, prevTex = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &prevVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &prevBuf);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prevTex);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is stored in the vertex array, so Draw gets it back by binding vao
    // alone. The array buffer binding is not, which is why Draw binds vbo itself before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, pos));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, uv));
    // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, col));
    glBindVertexArray(GLuint(prevVao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(prevBuf));

    // A single white texel turns the textured shader into a solid fill: the result is just the
    // vertex colour, whatever the coordinates.
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, GLuint(prevTex));

    shared.TexUvWhitePixel = ImVec2(0.5f, 0.5f);
    // Lets the draw list pass 65535 vertices with 16-bit indices by starting a new vertex offset,
    // which the draw loop applies through the base vertex.
    shared.InitialFlags = ImDrawListFlags_AllowVtxOffset;
    shared.SetCircleTessellationMaxError(0.3f);
    dl = std::make_unique<ImDrawList>(&shared);
    ready = true;
    return true;
}

// Expects the owning context to be current. After Abandon it does nothing, not even to the stored
// names.
void UIGLBackend::Impl::release() {
    if (abandoned) return;
    for (auto& [a, t] : atlases)
        if (t.tex) glDeleteTextures(1, &t.tex);
    atlases.clear();
    if (white) glDeleteTextures(1, &white);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
    white = vbo = ibo = vao = program = 0;
}

// Returns the texture for an atlas, creating it without pixels on first use. text needs the name
// while recording; uploadAtlases fills the storage before the draw calls sample it.
GLuint UIGLBackend::Impl::atlasTexture(const GlyphAtlas& a) {
    AtlasTex& t = atlases[&a];
    if (!t.tex) {
        GLint prev = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &prev);
        glGenTextures(1, &t.tex);
        glBindTexture(GL_TEXTURE_2D, t.tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Coverage in red; sampled as white with that alpha.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glBindTexture(GL_TEXTURE_2D, GLuint(prev));
    }
    return t.tex;
}

void UIGLBackend::Impl::uploadAtlases() {
    GLint prev = 0, align = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prev);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
    // Atlas rows are one byte per pixel and tightly packed. With the default alignment of 4, a row
    // of 510 bytes would be read as if padded to 512 and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto& [a, t] : atlases) {
        // A fresh entry has size 0 by 0, so an atlas with pixels is uploaded the first time even
        // if its version is 0. After that, a change of version or size sends the whole image
        // again.
        if (t.version == a->version() && t.w == a->width() && t.h == a->height()) continue;
        glBindTexture(GL_TEXTURE_2D, t.tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a->width(), a->height(), 0, GL_RED, GL_UNSIGNED_BYTE, a->pixels().data());
        t.version = a->version();
        t.w = a->width();
        t.h = a->height();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, align);
    glBindTexture(GL_TEXTURE_2D, GLuint(prev));
}

// Local y runs down while v runs up, so the top edge takes the rect's largest v.
void UIGLBackend::Impl::picture(const UICommand& c, GLuint tex, const Rect& r, const Rect& uv, ImU32 col) {
    dl->PushTextureID(texId(tex));
    quad(c.matrix, r.xMin(), r.yMin(), r.xMax(), r.yMax(), ImVec2(uv.xMin(), uv.yMax()), ImVec2(uv.xMax(), uv.yMin()),
         col);
    dl->PopTextureID();
}

// Splits the rect into a 3 by 3 grid whose corners keep their size while the edges and the middle
// stretch. The four cut positions per axis are paired with four texture cuts: a left border of 8
// in a texture 32 wide cuts at u = 0.25 when uv starts at 0.
void UIGLBackend::Impl::sliced(const UICommand& c, GLuint tex, ImU32 col) {
    const Rect& r = c.localRect;
    const Rect& uv = c.uv;
    float tw = c.texture ? float(std::max(1, c.texture->width())) : 1.0f;
    float th = c.texture ? float(std::max(1, c.texture->height())) : 1.0f;
    float l = c.border.x, b = c.border.y, rr = c.border.z, t = c.border.w;
    // Borders larger than the rect shrink together.
    float kx = l + rr > r.width && l + rr > 0 ? r.width / (l + rr) : 1.0f;
    // Only the drawn borders shrink; the texture cuts below keep the full border. With top and
    // bottom at 10 in a rect 10 high, ky is 0.5 and each is drawn 5 high, leaving no middle row.
    float ky = t + b > r.height && t + b > 0 ? r.height / (t + b) : 1.0f;
    const float xs[4] = {r.xMin(), r.xMin() + l * kx, r.xMax() - rr * kx, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + t * ky, r.yMax() - b * ky, r.yMax()};
    const float us[4] = {uv.xMin(), uv.xMin() + l / tw, uv.xMax() - rr / tw, uv.xMax()};
    const float vs[4] = {uv.yMax(), uv.yMax() - t / th, uv.yMin() + b / th, uv.yMin()};
    dl->PushTextureID(texId(tex));
    // Cells without area are skipped, such as the outer columns of an image with no left or right
    // border.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                quad(c.matrix, xs[i], ys[j], xs[i + 1], ys[j + 1], ImVec2(us[i], vs[j]), ImVec2(us[i + 1], vs[j + 1]),
                     col);
    dl->PopTextureID();
}

// Draws the part of the image given by fillAmount, which is used as it stands and expected in
// 0..1. Straight fills cut the rect and the uv by the same fraction, so the picture is revealed
// rather than squeezed. Radial fills build a triangle fan.
void UIGLBackend::Impl::filled(const UICommand& c, GLuint tex, ImU32 col) {
    const Rect& r = c.localRect;
    const Rect& uv = c.uv;
    const float f = c.fillAmount;
    if (c.fillMethod == ImageFillMethod::Horizontal || c.fillMethod == ImageFillMethod::Vertical) {
        Rect part = r, puv = uv;
        if (c.fillMethod == ImageFillMethod::Horizontal) {
            part.width = r.width * f;
            puv.width = uv.width * f;
            if (c.fillOrigin == 1) {
                part.x = r.xMax() - part.width;
                puv.x = uv.xMax() - puv.width;
            }
        } else {
            part.height = r.height * f;
            puv.height = uv.height * f;
            if (c.fillOrigin == 1) {  // from the top
                // Since v runs up, the top part of the picture is the upper end of the v range.
                // The rect itself already starts at the top and stays where it is.
                puv.y = uv.yMax() - puv.height;
            } else {  // from the bottom (y down in command space)
                part.y = r.yMax() - part.height;
            }
        }
        picture(c, tex, part, puv, col);
        return;
    }
    // Radial: a fan around a centre, in normalised rect coordinates with y up.
    float cx = 0.5f, cy = 0.5f, start = 0, sweep = 360;
    int o = std::clamp(c.fillOrigin, 0, 3);
    if (c.fillMethod == ImageFillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = starts[o];
    } else if (c.fillMethod == ImageFillMethod::Radial180) {
        sweep = 180;
        // Centres lie on the middle of the bottom, left, top and right edges. For the bottom one
        // the sweep starts at 180 degrees, pointing left, and runs clockwise over the top to 0.
        const float centers[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float starts[4] = {180, 90, 0, -90};
        cx = centers[o][0];
        cy = centers[o][1];
        start = starts[o];
    } else {
        sweep = 90;
        // Centres are the bottom-left, top-left, top-right and bottom-right corners. From the
        // bottom-left one the sweep runs from 90 degrees, straight up, to 0.
        const float centers[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float starts[4] = {90, 0, -90, 180};
        cx = centers[o][0];
        cy = centers[o][1];
        start = starts[o];
    }
    float dir = -1;  // clockwise: decreasing angle with y up
    if (!c.fillClockwise) {
        // Counter-clockwise begins at the other end of the same sector: a half circle that ran
        // from 180 down to 0 now runs from 0 up to 180.
        start = start - sweep;
        dir = 1;
    }
    float total = sweep * f;
    // Steps span at most 5 degrees, so no step passes more than one rect corner, which the corner
    // handling below relies on. A quarter turn takes 18 steps.
    int steps = std::max(2, int(std::ceil(total / 5.0f)));
    // Casts a ray from the centre and returns where it first meets the unit square: from (0.5,
    // 0.5) at 0 degrees, t is 0.5 and the point is (1, 0.5). The 1e-6 limits ignore rounding noise
    // in directions along an axis; without them a centre lying on an edge could hit that same edge
    // at t = 0.
    auto point = [&](float deg, float& nx, float& ny) {
        float a = deg * Mathf::Deg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1 - cx) / dx);
        if (dx < -1e-6f) t = std::min(t, -cx / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - cy) / dy);
        if (dy < -1e-6f) t = std::min(t, -cy / dy);
        if (t > 1e8f) t = 0;
        nx = std::clamp(cx + dx * t, 0.0f, 1.0f);
        ny = std::clamp(cy + dy * t, 0.0f, 1.0f);
    };
    // Turns normalised coordinates with y up into local ones with y down. Angles are measured
    // before this stretch, so 45 degrees from the middle meets the rect's corner even when the
    // rect is not square.
    auto local = [&](float nx, float ny) { return ImVec2(r.x + nx * r.width, r.yMax() - ny * r.height); };
    auto texc = [&](float nx, float ny) { return ImVec2(uv.x + nx * uv.width, uv.y + ny * uv.height); };
    dl->PushTextureID(texId(tex));
    const ImVec2 centerL = local(cx, cy);
    const ImVec2 center = P(c.matrix, centerL.x, centerL.y), centerUV = texc(cx, cy);
    auto tri = [&](float ax, float ay, float bx, float by) {
        ImVec2 a = local(ax, ay), b = local(bx, by);
        dl->PrimReserve(3, 3);
        dl->PrimVtx(center, centerUV, col);
        dl->PrimVtx(P(c.matrix, a.x, a.y), texc(ax, ay), col);
        dl->PrimVtx(P(c.matrix, b.x, b.y), texc(bx, by), col);
    };
    auto onVertical = [](float nx) { return nx <= 1e-5f || nx >= 1 - 1e-5f; };
    float px, py;
    point(start, px, py);
    for (int i = 1; i <= steps; ++i) {
        float deg = start + dir * total * float(i) / float(steps);
        float nx, ny;
        point(deg, nx, ny);
        // Two samples on different edges: go through the rect corner between them,
        // so the pie's outline follows the rect.
        bool pv = onVertical(px), nv = onVertical(nx);
        if (pv != nv) {
            // The corner takes its x from the sample on the left or right edge and its y from the
            // other one: (0.9, 1) and (1, 0.95) meet at (1, 1).
            float kx = pv ? px : nx, ky = pv ? ny : py;
            tri(px, py, kx, ky);
            tri(kx, ky, nx, ny);
        } else {
            tri(px, py, nx, ny);
        }
        px = nx;
        py = ny;
    }
    dl->PopTextureID();
}

// Requests each visible glyph with the same arguments text uses later, so the atlases have grown
// to their final size before any coordinate is computed.
void UIGLBackend::Impl::bake(const UICommand& c) {
    if (!c.layout) return;
    const auto& styles = c.layout->styles();
    for (const LaidGlyph& g : c.layout->glyphs()) {
        if (g.codepoint == ' ' || g.codepoint == '\t') continue;
        const TextStyleRun& st = styles[size_t(g.style)];
        st.face->Glyph(g.codepoint, st.pixelSize, true);
    }
}

// Emits one quad per glyph. Glyph boxes are in rasterised pixels and inv turns them into local
// units, so with a pixelScale of 2 a glyph 20 pixels wide covers 10 units.
void UIGLBackend::Impl::text(const UICommand& c) {
    if (!c.layout) return;
    const auto& styles = c.layout->styles();
    const float inv = 1.0f / (c.pixelScale > 0 ? c.pixelScale : 1.0f);
    const Matrix4x4& m = c.matrix;
    // Both off-diagonal terms must be near zero, meaning no rotation or skew; turned text is not
    // snapped to pixels.
    const bool axisAligned = std::fabs(m.m[1]) < 1e-6f && std::fabs(m.m[4]) < 1e-6f;
    for (const LaidGlyph& g : c.layout->glyphs()) {
        if (g.codepoint == ' ' || g.codepoint == '\t') continue;
        const TextStyleRun& st = styles[size_t(g.style)];
        const GlyphInfo& gi = st.face->Glyph(g.codepoint, st.pixelSize, true);
        if (gi.width <= 0 || gi.height <= 0) continue;
        const GlyphAtlas& atlas = st.face->Atlas(st.pixelSize);
        // This call also registers the atlas, and uploadAtlases handles only registered ones.
        GLuint tex = atlasTexture(atlas);
        float x0 = g.x + gi.xoff * inv, y0 = g.baseline + gi.yoff * inv;
        float x1 = x0 + gi.width * inv, y1 = y0 + gi.height * inv;
        ImVec2 p[4] = {P(m, x0, y0), P(m, x1, y0), P(m, x1, y1), P(m, x0, y1)};
        if (st.synthItalic) {
            float k = 0.2f;
            // Leans the glyph around its baseline: an edge 10 above moves right by 2, an edge 3
            // below moves left by 0.6.
            float top = (g.baseline - y0) * k, bottom = (g.baseline - y1) * k;
            p[0] = P(m, x0 + top, y0);
            p[1] = P(m, x1 + top, y0);
            p[2] = P(m, x1 + bottom, y1);
            p[3] = P(m, x0 + bottom, y1);
        }
        if (axisAligned) {
            // Whole pixels keep small text crisp.
            ImVec2 pen = P(m, g.x + gi.xoff * inv, g.baseline + gi.yoff * inv);
            float dx = std::round(pen.x) - pen.x, dy = std::round(pen.y) - pen.y;
            // All four corners get the same shift of at most half a pixel, so the glyph's size and
            // slant stay unchanged.
            for (ImVec2& q : p) {
                q.x += dx;
                q.y += dy;
            }
        }
        float W = float(atlas.width()), H = float(atlas.height());
        // Atlas rows are uploaded from the top, so v grows downwards here and is not flipped as it
        // is in picture.
        ImVec2 uv0(gi.atlasX / W, gi.atlasY / H), uv1((gi.atlasX + gi.width) / W, (gi.atlasY + gi.height) / H);
        dl->PushTextureID(texId(tex));
        dl->PrimReserve(6, 4);
        // The colour comes from the glyph's style, where rich-text colours and the tint are
        // already applied, and not from the command's color.
        dl->PrimQuadUV(p[0], p[1], p[2], p[3], uv0, ImVec2(uv1.x, uv0.y), uv1, ImVec2(uv0.x, uv1.y), rgba(st.color));
        dl->PopTextureID();
    }
}

// Keeps only a weak reference to the device, so the backend does not extend its life and the
// destructor can tell whether it still exists.
UIGLBackend::UIGLBackend(Runtime& rt) : rt_(rt), impl_(std::make_unique<Impl>()) {
    if (Renderer* r = Renderer::Of(rt); r && r->device()) device_ = r->device()->weak_from_this();
}

UIGLBackend::~UIGLBackend() {
    // No runtime calls here: the runtime may be tearing its modules down.
    std::shared_ptr<GlDevice> dev = device_.lock();
    // GL names can be deleted only with their context current. If the device is gone, init never
    // succeeded or the backend was abandoned, there is nothing to delete here.
    if (dev && impl_->ready && !impl_->abandoned) {
        dev->MakeCurrent();
        impl_->release();
    }
}

void UIGLBackend::Abandon() { impl_->abandoned = true; }

void UIGLBackend::Draw(const std::vector<UICommand>& commands, int width, int height) {
    // Reset before the early returns, so a skipped frame reports zero instead of the previous
    // frame's counts.
    drawCalls_ = 0;
    vertices_ = 0;
    if (impl_->abandoned || !detail::GlContext(rt_) || width <= 0 || height <= 0) return;
    Renderer* renderer = Renderer::Of(rt_);
    if (!renderer || !renderer->drawing()) return;
    detail::MakeGlCurrent(rt_);
    Impl& I = *impl_;
    if (!I.init()) return;
    I.dw = renderer->width();
    I.dh = renderer->height();
    if (I.dw <= 0 || I.dh <= 0) return;
    // A drawable 1600 wide showing a GUI 800 wide gives sx = 2.
    I.sx = float(I.dw) / float(width);
    I.sy = float(I.dh) / float(height);

    // Glyphs first: baking can grow an atlas, which changes every texture coordinate in it.
    for (const UICommand& c : commands) I.bake(c);

    ImDrawList& dl = *I.dl;
    // PushClipRectFullScreen copies this rectangle, so it has to be set for the current drawable
    // size first.
    I.shared.ClipRectFullscreen = ImVec4(0, 0, float(I.dw), float(I.dh));
    dl._ResetForNewFrame();
    dl.PushClipRectFullScreen();
    // Stays at the bottom of the texture stack, so each PopTextureID has a texture to return to.
    dl.PushTextureID(texId(I.white));
    for (const UICommand& c : commands) {
        if (c.clip) {
            // The true argument intersects the box with the current clip, which keeps it inside
            // the drawable. The matching pop follows the switch.
            dl.PushClipRect(ImVec2(c.clipRect.xMin() * I.sx, c.clipRect.yMin() * I.sy),
                            ImVec2(c.clipRect.xMax() * I.sx, c.clipRect.yMax() * I.sy), true);
        }
        GLuint tex = 0;
        if (c.texture) tex = detail::GlTextureId(rt_, *c.texture);
        ImU32 tint = rgba(c.backgroundColor);
        switch (c.type) {
            case UICommandType::Label:
            case UICommandType::Box:
            case UICommandType::Button:
                // A background texture without a GL name leaves tex at 0 and falls back to the
                // fill colour, like a control with no texture.
                if (tex) {
                    if (c.border.x > 0 || c.border.y > 0 || c.border.z > 0 || c.border.w > 0) I.sliced(c, tex, tint);
                    else I.picture(c, tex, c.localRect, c.uv, tint);
                } else if (c.fillColor.a > 0) {
                    I.picture(c, I.white, c.localRect, Rect(0, 0, 1, 1), rgba(c.fillColor));
                }
                I.text(c);
                break;
            case UICommandType::Texture:
                if (tex) I.picture(c, tex, c.localRect, c.uv, tint);
                break;
            case UICommandType::Image: {
                GLuint t = c.texture ? tex : I.white;
                if (!t) break;  // a texture that cannot be drawn: leave the spot empty
                // Filling takes precedence: a filled image with a border is drawn without
                // nine-slicing.
                if (c.filled) I.filled(c, t, tint);
                else if (c.border.x > 0 || c.border.y > 0 || c.border.z > 0 || c.border.w > 0) I.sliced(c, t, tint);
                else I.picture(c, t, c.localRect, c.uv, tint);
                break;
            }
            case UICommandType::Text: I.text(c); break;
        }
        if (c.clip) dl.PopClipRect();
    }
    // Has to follow the recording, which registers the atlases, and precede the draw calls, which
    // sample them.
    I.uploadAtlases();

    // Save what we change; the renderer presents right after.
    GLint prevProgram = 0, prevVao = 0, prevBuf = 0, prevTex = 0, prevActive = 0;
    GLint viewport[4], scissor[4];
    GLint srcRGB, dstRGB, srcA, dstA;
    GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE), depth = glIsEnabled(GL_DEPTH_TEST),
              sc = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask;
    glGetIntegerv(GL_CURRENT_PROGRAM, &prevProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &prevVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &prevBuf);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &prevActive);
    // Unit 0 is selected before its binding is read, so prevTex belongs to the unit used below.
    // The restore binds prevTex before going back to the former unit.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prevTex);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_BLEND_SRC_RGB, &srcRGB);
    glGetIntegerv(GL_BLEND_DST_RGB, &dstRGB);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstA);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);

    glViewport(0, 0, I.dw, I.dh);
    glEnable(GL_BLEND);
    // Colour uses straight alpha, while alpha uses a source factor of GL_ONE so that coverage adds
    // up: 0.5 over an opaque pixel stays 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(I.program);
    const float L = 0, R = float(I.dw), T = 0, B = float(I.dh);
    // Column-major orthographic projection with the origin at the top left: x = 0 maps to -1 and y
    // = 0 to +1.
    const float proj[16] = {2 / (R - L),       0, 0, 0, 0, 2 / (T - B), 0, 0, 0, 0, -1, 0, (R + L) / (L - R),
                            (T + B) / (B - T), 0, 1};
    glUniformMatrix4fv(I.uProj, 1, GL_FALSE, proj);
    glUniform1i(I.uTex, 0);
    glBindVertexArray(I.vao);
    glBindBuffer(GL_ARRAY_BUFFER, I.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dl.VtxBuffer.Size) * GLsizeiptr(sizeof(ImDrawVert)), dl.VtxBuffer.Data,
                 GL_STREAM_DRAW);
    // Goes into ibo because vao is bound at this point.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(dl.IdxBuffer.Size) * GLsizeiptr(sizeof(ImDrawIdx)),
                 dl.IdxBuffer.Data, GL_STREAM_DRAW);
    vertices_ = dl.VtxBuffer.Size;
    for (const ImDrawCmd& cmd : dl.CmdBuffer) {
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        float x0 = std::max(0.0f, cmd.ClipRect.x), y0 = std::max(0.0f, cmd.ClipRect.y);
        float x1 = std::min(float(I.dw), cmd.ClipRect.z), y1 = std::min(float(I.dh), cmd.ClipRect.w);
        // An empty box draws nothing, and glScissor rejects a negative width or height.
        if (x1 <= x0 || y1 <= y0) continue;
        // GL's scissor counts rows from the bottom.
        glScissor(GLint(x0), GLint(float(I.dh) - y1), GLsizei(x1 - x0), GLsizei(y1 - y0));
        glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<intptr_t>(cmd.TextureId)));
        // IdxOffset counts indices and is turned into bytes here, while VtxOffset is added to each
        // index of the command.
        glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(cmd.ElemCount),
                                 sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                 (void*)(intptr_t(cmd.IdxOffset) * intptr_t(sizeof(ImDrawIdx))), GLint(cmd.VtxOffset));
        ++drawCalls_;
    }

    glUseProgram(GLuint(prevProgram));
    glBindVertexArray(GLuint(prevVao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(prevBuf));
    glBindTexture(GL_TEXTURE_2D, GLuint(prevTex));
    glActiveTexture(GLenum(prevActive));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glBlendFuncSeparate(GLenum(srcRGB), GLenum(dstRGB), GLenum(srcA), GLenum(dstA));
    glDepthMask(depthMask);
    // Only switches whose former value differs from what was set above are touched: blending and
    // scissor were turned on, culling and depth testing off.
    if (!blend) glDisable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (!sc) glDisable(GL_SCISSOR_TEST);
}

}  // namespace sp
