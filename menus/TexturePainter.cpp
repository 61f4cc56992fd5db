/*
 * Paints strokes into a car body's texture where a screen ray meets its mesh. Update reads the
 * pointer, HitTestUVPosition turns it into a texture position and panel, and DoAction builds a
 * stroke that lay stamps. Three pixel buffers share the work: base_ is the picture without open
 * strokes, composed_ adds the strokes in allBrushes, and display_ adds the cursor and is what
 * upload sends to canvasTexture. Undo rebuilds composed_ from base_, while SaveTexture bakes the
 * strokes into the base and so empties the undo list. ensureCanvas must come first, as it sizes
 * the buffers.
 */
#include "menus/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/io/AtomicFile.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIModule.h"

namespace sp {

namespace {

constexpr int kDefaultCanvas = 1024;
constexpr float kDeg2Rad = 3.14159265f / 180.0f;

// One form for mouse and finger. The id stays -1 for the mouse, which pointerOverUI uses to tell
// the two apart.
struct Pointer {
    bool down = false, held = false, up = false;
    bool hover = false;  // a position to show the cursor at (a mouse, or a finger on the glass)
    int id = -1;
    Vector2 pos;
};

Pointer readPointer() {
    Pointer p;
    // A touch takes precedence over the mouse, and only the first one counts, so a second finger
    // does not paint.
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p.id = t.fingerId;
        p.pos = t.position;
        p.down = t.phase == TouchPhase::Began;
        // A cancelled touch counts as a release; otherwise the brush would stay down.
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.up;
        p.hover = true;
        return p;
    }
    Vector3 m = Input::mousePosition();
    p.pos = {m.x, m.y};
    p.down = Input::GetMouseButtonDown(0);
    p.up = Input::GetMouseButtonUp(0);
    p.held = Input::GetMouseButton(0);
    p.hover = true;
    return p;
}

// Follows the links to the root and shortens the path on the way. With 3 -> 2 -> 1 -> 0, a search
// from 3 relinks 3 to 1, moves there and ends at 0, so later searches are quicker.
int findRoot(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i) {
        parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        i = parent[size_t(i)];
    }
    return i;
}

// Twice the signed area of the triangle spanned by a and b; the sign depends on the winding.
float cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Moves each channel towards the source by a and rounds: 100 towards 255 at 0.5 gives 177.5,
// stored as 178. The result is opaque, whatever alpha the target had.
Color32 blend(Color32 dst, const Color& src, float a) {
    if (a <= 0) return dst;
    a = std::min(a, 1.0f);
    auto ch = [a](uint8_t d, float s) {
        float v = float(d) + (s * 255.0f - float(d)) * a;
        return uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
    };
    return Color32(ch(dst.r, src.r), ch(dst.g, src.g), ch(dst.b, src.b), 255);
}

}  // namespace

TexturePainter::TexturePainter() : baseMaterial(std::make_shared<Material>("unlit")) {
    baseMaterial->name = "paint base";
}

// ---------------------------------------------------------------- canvas

bool TexturePainter::ensureCanvas() {
    // A canvas that is already set keeps its own size; the default size is only for one made here.
    if (!canvasTexture) {
        canvasTexture = std::make_shared<Texture2D>(kDefaultCanvas, kDefaultCanvas, false);
        canvasTexture->name = "paint canvas";
        canvasTexture->SetWrapMode(TextureWrapMode::Clamp);
    }
    if (!baseMaterial) baseMaterial = std::make_shared<Material>("unlit");
    int w = canvasTexture->width(), h = canvasTexture->height();
    // Entered on first use, after a size change, or when RefreshCanvas has zeroed w_ and h_. Open
    // strokes are dropped with the old buffers.
    if (w != w_ || h != h_ || composed_.size() != size_t(w) * size_t(h)) {
        w_ = w;
        h_ = h;
        readBase();
        allBrushes.clear();
        recompose();
    }
    return w_ > 0 && h_ > 0;
}

void TexturePainter::readBase() {
    const size_t n = size_t(w_) * size_t(h_);
    base_.assign(n, Color32(255, 255, 255, 255));
    // A missing texture, or one that is not a Texture2D, counts as plain white, so the base
    // becomes the tint alone.
    auto tex = std::dynamic_pointer_cast<Texture2D>(baseMaterial ? baseMaterial->mainTexture : nullptr);
    Color tint = baseMaterial ? baseMaterial->color : Color::white();
    tint.a = 1;
    // Equal sizes are copied texel by texel. Other sizes are sampled at texel centres, so texel 0
    // of a 1024-wide canvas reads at 0.5 / 1024.
    if (tex && tex->width() == w_ && tex->height() == h_) {
        const auto& src = tex->GetPixels32();
        for (size_t i = 0; i < n; ++i) base_[i] = Color32(Color(src[i]) * tint);
    } else {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Color c = tex ? tex->GetPixelBilinear((float(x) + 0.5f) / float(w_), (float(y) + 0.5f) / float(h_))
                              : Color::white();
                base_[size_t(y) * size_t(w_) + size_t(x)] = Color32(c * tint);
            }
    }
    for (auto& p : base_) p.a = 255;
}

void TexturePainter::recompose() {
    // Replays the strokes in the order they were laid, so later ones stay on top. display_ starts
    // again without a cursor, hence the emptied cursorBox_; upload draws the cursor back.
    composed_ = base_;
    for (const SaveBrushAndNb& r : allBrushes)
        if (r.tBrush) stamp(composed_, *r.tBrush, 1.0f);
    display_ = composed_;
    cursorBox_ = {};
    uploadPending_ = true;
}

void TexturePainter::RefreshCanvas() {
    // Must be called after baseMaterial changes, because ensureCanvas only reacts to size. At an
    // unchanged size the open strokes are kept and stamped on the new base; otherwise they are
    // dropped.
    if (w_ == 0 || !canvasTexture || canvasTexture->width() != w_ || canvasTexture->height() != h_) {
        w_ = h_ = 0;  // ensureCanvas reads the base
        ensureCanvas();
    } else {
        readBase();
        recompose();
    }
    upload();
}

Color32 TexturePainter::CanvasPixel(Vector2 uv) const {
    if (composed_.empty()) return Color32();
    // The clamp brings the far edge inside: uv 1.0 on 1024 texels gives 1024, read as 1023. The
    // cursor is not part of composed_, so it does not affect the result.
    int x = std::clamp(int(std::floor(uv.x * float(w_))), 0, w_ - 1);
    int y = std::clamp(int(std::floor(uv.y * float(h_))), 0, h_ - 1);
    return composed_[size_t(y) * size_t(w_) + size_t(x)];
}

// Draws a stroke into `px` and returns the texels it may have changed. A brush line is a
// row of tips along its length; each texel takes the strongest tip over it, so the line
// is even however the tips overlap.
TexturePainter::Box TexturePainter::stamp(std::vector<Color32>& px, const PaintStroke& s, float alpha) const {
    Box box;
    if (w_ <= 0 || h_ <= 0 || px.size() != size_t(w_) * size_t(h_)) return box;
    // Covers the entire canvas; position, size and panel play no part.
    if (s.kind == Painter_BrushMode::REPAINT) {
        float a = s.color.a * alpha;
        for (auto& p : px) p = blend(p, s.color, a);
        return {0, 0, w_, h_};
    }
    auto tex = std::dynamic_pointer_cast<Texture2D>(s.picture ? s.picture->texture : nullptr);
    Rect puv = s.picture && tex ? s.picture->uv() : Rect(0, 0, 1, 1);
    float aspect = 1;
    if (s.picture && s.picture->rect.width > 0) aspect = s.picture->rect.height / s.picture->rect.width;
    // Sizes are fractions of the canvas width: 0.05 of 1024 is 51.2 texels. The height follows the
    // picture's proportions, and both are at least one texel, so a size of 0 still leaves a dot.
    const float wpx = std::max(1.0f, s.size * float(w_)), hpx = std::max(1.0f, wpx * aspect);
    // Half the diagonal plus one texel, which holds the tip at any rotation: a 30 by 40 tip
    // reaches 25 + 1 = 26.
    const float reach = 0.5f * std::sqrt(wpx * wpx + hpx * hpx) + 1;
    const Vector2 a{s.from.x * float(w_), s.from.y * float(h_)}, b{s.to.x * float(w_), s.to.y * float(h_)};
    box.x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - reach)));
    box.y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - reach)));
    // x1 and y1 are exclusive, and the box is clipped to the canvas, so the loops below need no
    // bounds tests.
    box.x1 = std::min(w_, int(std::ceil(std::max(a.x, b.x) + reach)));
    box.y1 = std::min(h_, int(std::ceil(std::max(a.y, b.y) + reach)));
    if (box.empty()) return box;
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    // Coverage is collected over all tips and blended once at the end. Blending each tip in turn
    // would build up where they overlap: two at 0.5 would give 0.75.
    std::vector<float> cover(size_t(bw) * size_t(bh), 0.0f);
    std::vector<Color> tone(cover.size(), s.color);
    // The panel mask applies only when the chart map matches this buffer's size; a stroke with
    // chart -1 crosses panels freely.
    const bool useChart = s.chart >= 0 && texelChart_.size() == px.size();
    const float cs = std::cos(s.rotation * kDeg2Rad), sn = std::sin(s.rotation * kDeg2Rad);

    float len = (b - a).magnitude();
    // Tips lie at most about 15% of their width apart: 100 texels with a 40-texel tip is 100 / 6,
    // rounded up to 17 steps and so 18 tips. A zero-length stroke gives one tip, and the cap
    // limits the work for a long, thin line.
    int tips = std::clamp(int(std::ceil(len / std::max(1.0f, wpx * 0.15f))), 0, 4096);
    for (int k = 0; k <= tips; ++k) {
        Vector2 c = tips ? a + (b - a) * (float(k) / float(tips)) : a;
        int x0 = std::max(box.x0, int(std::floor(c.x - reach))), x1 = std::min(box.x1, int(std::ceil(c.x + reach)));
        int y0 = std::max(box.y0, int(std::floor(c.y - reach))), y1 = std::min(box.y1, int(std::ceil(c.y + reach)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                size_t i = size_t(y) * size_t(w_) + size_t(x);
                // Keeps paint off a neighbouring panel that is close in the texture but may be
                // elsewhere on the body.
                if (useChart && texelChart_[i] != s.chart) continue;
                float dx = float(x) + 0.5f - c.x, dy = float(y) + 0.5f - c.y;
                // Turned clockwise on the canvas: sample the picture turned back.
                float qx = dx * cs - dy * sn, qy = dx * sn + dy * cs;
                // Position within the tip, from 0 to 1 each way; whatever falls outside is not
                // covered.
                float lu = qx / wpx + 0.5f, lv = qy / hpx + 0.5f;
                if (lu < 0 || lu > 1 || lv < 0 || lv > 1) continue;
                Color sample;
                if (tex) {
                    // puv narrows the lookup to the sprite's own part of its texture.
                    sample = tex->GetPixelBilinear(puv.x + lu * puv.width, puv.y + lv * puv.height);
                } else {
                    float r = std::sqrt((lu - 0.5f) * (lu - 0.5f) + (lv - 0.5f) * (lv - 0.5f)) * wpx;
                    // Without a picture the tip is a disc with an edge one texel wide: at 20
                    // texels across, alpha is 1 at radius 9.5, 0.5 at 10 and 0 at 10.5.
                    sample = Color(1, 1, 1, Mathf::Clamp01(wpx * 0.5f - r + 0.5f));
                }
                size_t j = size_t(y - box.y0) * size_t(bw) + size_t(x - box.x0);
                // Strictly greater, so fully transparent samples are not recorded and the first of
                // two equal tips keeps its tone.
                if (sample.a > cover[j]) {
                    cover[j] = sample.a;
                    tone[j] = Color(s.color.r * sample.r, s.color.g * sample.g, s.color.b * sample.b, 1);
                }
            }
    }
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            size_t j = size_t(y - box.y0) * size_t(bw) + size_t(x - box.x0);
            if (cover[j] <= 0) continue;
            Color32& p = px[size_t(y) * size_t(w_) + size_t(x)];
            // The stroke's own alpha comes in only here, once per texel.
            p = blend(p, tone[j], cover[j] * s.color.a * alpha);
        }
    return box;
}

// Builds the preview with the same size units and rotation as DoAction, so it shows where the
// paint will land, slightly see-through. The other two modes get no picture; setCursor keeps the
// cursor off for them.
PaintStroke TexturePainter::cursorStroke() const {
    PaintStroke s;
    s.from = s.to = cursorUV_;
    s.chart = cursorChart_;
    if (mode == Painter_BrushMode::PAINT) {
        s.picture = cursorPaint ? cursorPaint : brushShape;
        s.color = brushColor;
        s.color.a = 0.9f;
        s.size = brushSize * BrushUnit;
    } else if (mode == Painter_BrushMode::DECAL) {
        s.kind = Painter_BrushMode::DECAL;
        s.picture = cursorDecal;
        s.color = Color(1, 1, 1, 0.8f);
        s.size = decalSize * DecalUnit;
        s.rotation = decalRot;
    }
    return s;
}

void TexturePainter::setCursor(bool on, Vector2 uv, int chart) {
    bool drawable = mode == Painter_BrushMode::PAINT || (mode == Painter_BrushMode::DECAL && cursorDecal);
    on = on && drawable && !saving;
    // An unchanged cursor asks for no upload, so a resting pointer costs no texture transfer.
    if (on == cursorOn_ && (!on || (uv == cursorUV_ && chart == cursorChart_))) return;
    cursorOn_ = on;
    cursorUV_ = uv;
    cursorChart_ = chart;
    uploadPending_ = true;
}

void TexturePainter::upload() {
    // Does nothing unless something has set uploadPending_, so callers may end with it freely and
    // several changes share one transfer.
    if (!uploadPending_ || !canvasTexture || w_ == 0 || display_.size() != composed_.size()) return;
    uploadPending_ = false;
    // Take the old cursor off, put the new one on.
    for (int y = cursorBox_.y0; y < cursorBox_.y1; ++y) {
        size_t row = size_t(y) * size_t(w_);
        std::copy(composed_.begin() + long(row + size_t(cursorBox_.x0)),
                  composed_.begin() + long(row + size_t(cursorBox_.x1)),
                  display_.begin() + long(row + size_t(cursorBox_.x0)));
    }
    cursorBox_ = {};
    // The returned box is remembered so that the next upload can restore exactly those texels from
    // composed_.
    if (cursorOn_) cursorBox_ = stamp(display_, cursorStroke(), 1.0f);
    canvasTexture->SetPixels32(display_);
    canvasTexture->Apply(false);
}

// ---------------------------------------------------------------- panels of the texture

void TexturePainter::buildCharts(const std::shared_ptr<const CollisionMesh>& mesh) {
    // Update reaches this through the hit test each frame, so the map is rebuilt only for another
    // mesh or canvas size.
    if (mesh == chartMesh_ && chartW_ == w_ && chartH_ == h_) return;
    chartMesh_ = mesh;
    chartW_ = w_;
    chartH_ = h_;
    texelChart_.assign(size_t(w_) * size_t(h_), -1);
    triangleChart_.clear();
    if (!mesh) return;
    const auto& tri = mesh->triangles;
    const size_t nv = mesh->vertices.size();
    const size_t nt = tri.size() / 3;
    triangleChart_.assign(nt, -1);
    // Without one uv per vertex the triangles all stay at -1, which HitTestUVPosition treats as
    // not paintable.
    if (mesh->uv.size() != nv) return;
    // Triangles with an index outside the vertex list are passed over, as they would read beyond
    // the arrays.
    auto valid = [&](size_t t) {
        for (int k = 0; k < 3; ++k)
            if (tri[t * 3 + size_t(k)] < 0 || size_t(tri[t * 3 + size_t(k)]) >= nv) return false;
        return true;
    };
    // Panels: triangles joined through shared vertices.
    std::vector<int> parent(nv);
    // Each vertex starts as its own root, and a triangle merges the roots of its corners.
    // Triangles (0,1,2) and (2,3,4) share vertex 2, so all five vertices end at root 0.
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t t = 0; t < nt; ++t) {
        if (!valid(t)) continue;
        int r0 = findRoot(parent, tri[t * 3]);
        for (int k = 1; k < 3; ++k) {
            int r = findRoot(parent, tri[t * 3 + size_t(k)]);
            if (r != r0) parent[size_t(r)] = r0;
        }
    }
    for (size_t t = 0; t < nt; ++t) {
        if (!valid(t)) continue;
        Vector2 a = mesh->uv[size_t(tri[t * 3])], b = mesh->uv[size_t(tri[t * 3 + 1])],
                c = mesh->uv[size_t(tri[t * 3 + 2])];
        float area = cross2(b - a, c - a);
        // The limit also keeps full away from zero in the divisions below.
        if (std::fabs(area) < 1e-9f) continue;  // no room in the texture: not paintable
        // The panel's number is the index of its root vertex, so numbers are unique but not
        // consecutive. They are final only because all merging was finished in the loop before.
        int chart = findRoot(parent, tri[t * 3]);
        triangleChart_[t] = chart;
        // Every texel whose centre lies in the triangle (with a little slack on the edges).
        Vector2 A{a.x * float(w_), a.y * float(h_)}, B{b.x * float(w_), b.y * float(h_)},
            C{c.x * float(w_), c.y * float(h_)};
        float full = cross2(B - A, C - A);
        int x0 = std::max(0, int(std::floor(std::min({A.x, B.x, C.x})))),
            x1 = std::min(w_, int(std::ceil(std::max({A.x, B.x, C.x}))));
        int y0 = std::max(0, int(std::floor(std::min({A.y, B.y, C.y})))),
            y1 = std::min(h_, int(std::ceil(std::max({A.y, B.y, C.y}))));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
                // Weights of A, B and C at the texel centre. Dividing by the signed area makes
                // them positive inside for either winding.
                float u = cross2(C - B, p - B) / full, v = cross2(A - C, p - C) / full, w = 1 - u - v;
                const float eps = -0.02f;
                if (u >= eps && v >= eps && w >= eps) texelChart_[size_t(y) * size_t(w_) + size_t(x)] = chart;
            }
    }
    // Two texels of margin around each panel: filtering reads across its edge.
    for (int pass = 0; pass < 2; ++pass) {
        // Grows from an untouched copy; writing in place would let a panel spread along the scan
        // direction within a single pass.
        std::vector<int> grown = texelChart_;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                size_t i = size_t(y) * size_t(w_) + size_t(x);
                // A texel that already belongs to a panel is not taken over, so neighbouring
                // margins stop where they meet.
                if (texelChart_[i] >= 0) continue;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k)
                    if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w_ && ny[k] < h_) {
                        int c = texelChart_[size_t(ny[k]) * size_t(w_) + size_t(nx[k])];
                        if (c >= 0) {
                            grown[i] = c;
                            break;
                        }
                    }
            }
        texelChart_ = std::move(grown);
    }
}

// Succeeds only for a paintable triangle of the target mesh. uv is written on success alone, so
// callers must check the result before using it.
bool TexturePainter::HitTestUVPosition(const Vector2& screen, Vector2& uv, int& chart) {
    Camera* cam = sceneCamera ? sceneCamera.get() : Camera::main();
    if (!cam || !ensureCanvas()) return false;
    Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, RayLength)) return false;
    auto* mc = dynamic_cast<MeshCollider*>(hit.collider.get());
    if (!mc || !mc->mesh()) return false;
    // Another mesh collider in front of the target blocks the brush instead of being painted.
    if (paintTarget && mc != paintTarget.get()) return false;
    // Has to run before the lookup below, which indexes triangleChart_ with this mesh's triangles.
    buildCharts(mc->mesh());
    chart = -1;
    // When the hit names no known triangle, chart stays at -1 and the stroke is not limited to a
    // panel.
    if (hit.triangleIndex >= 0 && size_t(hit.triangleIndex) < triangleChart_.size()) {
        chart = triangleChart_[size_t(hit.triangleIndex)];
        if (chart < 0) return false;  // trim or underside: no paint there
    }
    uv = {Mathf::Clamp01(hit.textureCoord.x), Mathf::Clamp01(hit.textureCoord.y)};
    return true;
}

bool TexturePainter::pointerOverUI(int pointerId) const {
    UIModule* ui = UIModule::Current();
    if (!ui) return false;
    Vector3 m = Input::mousePosition();
    Vector2 pos{m.x, m.y};
    // A finger is tested at its own position; the mouse position serves only when no touch has
    // this id.
    if (pointerId >= 0)
        for (const Touch& t : Input::touches())
            if (t.fingerId == pointerId) pos = t.position;
    // RaycastUI gets y flipped: on a screen 720 high, 100 becomes 620.
    return ui->IsPointerOverUI(pointerId) || ui->RaycastUI({pos.x, float(Screen::height()) - pos.y});
}

// ---------------------------------------------------------------- strokes

void TexturePainter::lay(std::shared_ptr<PaintStroke> s, bool isDecal) {
    // Stamps onto the current picture without replaying older strokes; only the changed box is
    // then copied to display_.
    Box b = stamp(composed_, *s, 1.0f);
    for (int y = b.y0; y < b.y1; ++y) {
        size_t row = size_t(y) * size_t(w_);
        std::copy(composed_.begin() + long(row + size_t(b.x0)), composed_.begin() + long(row + size_t(b.x1)),
                  display_.begin() + long(row + size_t(b.x0)));
    }
    // The cursor may lie under the new paint: upload() draws it again on top.
    if (!b.empty()) uploadPending_ = true;
    // Numbers the strokes within one press as 1, 2, 3 and so on. The number on the last one tells
    // UndoLastBrush how many to remove.
    nbBrushFromLastClick += 1;
    allBrushes.push_back({std::move(s), nbBrushFromLastClick, isDecal});
}

void TexturePainter::DoAction(const Vector2& screen) {
    if (saving) return;
    Vector2 uv;
    int chart = -1;
    if (HitTestUVPosition(screen, uv, chart)) {
        auto s = std::make_shared<PaintStroke>();
        s->kind = mode;
        s->from = s->to = uv;
        s->chart = chart;
        bool laid = true;
        switch (mode) {
            case Painter_BrushMode::DECAL:
                s->picture = cursorDecal;
                s->size = decalSize * DecalUnit;
                s->rotation = decalRot;
                // With no sticker chosen, the release lays nothing.
                laid = cursorDecal != nullptr;
                break;
            case Painter_BrushMode::PAINT:
                s->picture = brushShape;
                s->color = brushColor;
                brushColor.a = 1;
                s->size = brushSize * BrushUnit;
                // Joins to the previous point only on the same panel. Across panels the straight
                // line would run through unrelated parts of the texture, so a new panel starts
                // with a single dot.
                if (lastValid_ && lastChart_ == chart) s->from = lastUV_;
                lastValid_ = true;
                lastUV_ = uv;
                lastChart_ = chart;
                break;
            case Painter_BrushMode::REPAINT:
                s->color = brushColor;
                s->chart = -1;  // the whole body
                break;
            case Painter_BrushMode::RENDER: laid = false; break;
        }
        if (laid) lay(std::move(s), mode == Painter_BrushMode::DECAL);
    } else {
        // Leaving the body breaks the line, so coming back does not draw across the gap.
        lastValid_ = false;
    }
    brushCounter += 1;
    // Bakes the strokes once the count is reached, which bounds the list that recompose replays.
    // Misses count too, and undo cannot reach past the bake.
    if (brushCounter >= MAX_BRUSH_COUNT) SaveTexture(false);
    upload();
}

// Resets strokes and flags but leaves the pixels alone; the caller refreshes the canvas
// afterwards.
void TexturePainter::Init() {
    allBrushes.clear();
    nbBrushFromLastClick = 0;
    brushCounter = 0;
    isPainting = false;
    saving = false;
    lastValid_ = false;
    cursorOn_ = false;
    // A timer left from an earlier bake would otherwise fire in the new session.
    CancelInvoke("ShowCursor");
}

void TexturePainter::ClearBrushes() {
    allBrushes.clear();
    nbBrushFromLastClick = 0;
    lastValid_ = false;
    // Before a canvas exists there is nothing to redraw, and emptying the list is enough.
    if (w_ > 0) {
        recompose();
        upload();
    }
}

void TexturePainter::UndoLastBrush() {
    if (allBrushes.empty()) return;
    // The last stroke's number is the length of its press: after strokes numbered 1, 2, 3 it is 3,
    // and all three go in one step.
    int n = std::max(1, allBrushes.back().nbBrushed);
    if (size_t(n) > allBrushes.size()) return;
    allBrushes.erase(allBrushes.end() - n, allBrushes.end());
    brushCounter = std::max(0, brushCounter - n);
    lastValid_ = false;
    // Blending cannot be reversed, so the picture is rebuilt from base_ and the strokes that
    // remain.
    recompose();
    upload();
}

bool TexturePainter::SaveTexture(bool SaveOnHDD) {
    // Nothing to bake counts as success. A save to disk goes on even without strokes, so the file
    // is still written.
    if (allBrushes.empty() && !SaveOnHDD) return true;
    if (!ensureCanvas()) return false;
    cursorOn_ = false;
    uploadPending_ = true;
    // Holds back the brush until ShowCursor clears it after ShowCursorDelay.
    saving = true;
    brushCounter = 0;
    auto baked = std::make_shared<Texture2D>(w_, h_, false);
    baked->name = "paint base";
    baked->SetWrapMode(TextureWrapMode::Clamp);
    // Taken from composed_, not display_, so the cursor is not baked in.
    baked->SetPixels32(composed_);
    baked->Apply(false);
    baseMaterial->mainTexture = baked;
    // White, since the old tint is already in the baked pixels and must not be multiplied in
    // again.
    baseMaterial->color = Color::white();
    // Must come before ClearBrushes, which recomposes from base_; the other way round, the strokes
    // would vanish from the canvas.
    base_ = composed_;
    ClearBrushes();
    // From here on a failure concerns the file alone: the bake stays, and ok reports the write to
    // the caller.
    bool ok = true;
    if (SaveOnHDD) {
        std::string err;
        std::string jpg = baked->EncodeToJPG();
        if (currentFilePath.empty() || jpg.empty()) {
            ok = false;
            err = currentFilePath.empty() ? "no file to save to" : "the picture could not be encoded";
        } else if (!Application::saving()) {
            ok = false;
            err = Application::notSavingReason();
        } else {
            ok = AtomicFile::Write(currentFilePath, jpg, &err);
        }
        if (ok) {
            if (Config::DEBUG) Debug::Log("Save texture : " + currentFilePath);
        } else {
            Debug::LogError("TexturePainter: the paint was not saved to \"" + currentFilePath + "\": " + err);
        }
    }
    upload();
    // Replaces a timer that is still running, so the wait is counted from the latest bake.
    CancelInvoke("ShowCursor");
    Invoke("ShowCursor", ShowCursorDelay, &TexturePainter::ShowCursor);
    return ok;
}

bool TexturePainter::SaveTextureOnHDD(const std::string& filePath) {
    currentFilePath = filePath;
    return SaveTexture(true);
}

// Only lets the brush work again; the cursor itself comes back with a later Update.
void TexturePainter::ShowCursor() { saving = false; }

// ---------------------------------------------------------------- settings

void TexturePainter::SetBrushMode(Painter_BrushMode brushMode) {
    mode = brushMode;
    isPainting = false;
    lastValid_ = false;
    // Repeats the cursor request under the new mode, so mode has to be set first: switching to
    // Repaint takes the cursor off.
    setCursor(cursorOn_, cursorUV_, cursorChart_);
    // Needed even if the cursor stays on in the same place, because its picture differs between
    // modes.
    uploadPending_ = true;
    upload();
}

void TexturePainter::SetBrushSize(float newBrushSize) {
    if (!std::isfinite(newBrushSize)) return;
    brushSize = std::max(0.0f, newBrushSize);
    // Strokes already laid keep their size, so a redraw is needed only when the cursor is showing.
    uploadPending_ = cursorOn_ || uploadPending_;
    upload();
}

void TexturePainter::SetBrushColor(const Color& c) {
    brushColor = c;
    uploadPending_ = cursorOn_ || uploadPending_;
    upload();
}

void TexturePainter::SetDecalSprite(std::shared_ptr<Sprite> s) {
    cursorDecal = std::move(s);
    // Choosing a null sticker turns the cursor off, as setCursor finds nothing to draw.
    if (mode == Painter_BrushMode::DECAL) setCursor(cursorOn_, cursorUV_, cursorChart_);
    uploadPending_ = cursorOn_ || uploadPending_;
    upload();
}

void TexturePainter::SetDecalSize(float newSize) {
    if (!std::isfinite(newSize)) return;
    // The incoming value is scaled down by ten: 0.2 becomes 0.02, then DecalUnit is applied.
    decalSize = std::max(0.0f, newSize) * 0.1f;
    // Looks from the newest stroke back to the latest sticker still in the list and resizes it in
    // place; strokes laid after it stay on top. A baked sticker can no longer be changed.
    for (auto it = allBrushes.rbegin(); it != allBrushes.rend(); ++it)
        if (it->isDecal && it->tBrush) {
            it->tBrush->size = decalSize * DecalUnit;
            recompose();
            break;
        }
    uploadPending_ = true;
    upload();
}

void TexturePainter::SetDecalRotation(float newY) {
    if (!std::isfinite(newY)) return;
    decalRot = newY;
    // Turns the latest unbaked sticker in the same way, with the angle in degrees taken as given.
    for (auto it = allBrushes.rbegin(); it != allBrushes.rend(); ++it)
        if (it->isDecal && it->tBrush) {
            it->tBrush->rotation = newY;
            recompose();
            break;
        }
    uploadPending_ = true;
    upload();
}

// ---------------------------------------------------------------- frame

void TexturePainter::Update() {
    if (!ensureCanvas()) return;
    Pointer p = readPointer();
    Vector2 uv;
    int chart = -1;
    bool hit = HitTestUVPosition(p.pos, uv, chart);
    // A press has to begin on the body and clear of the interface. Afterwards only isPainting
    // counts, so a stroke under way is not stopped by passing under a widget.
    bool pressOnBody = p.down && hit && !pointerOverUI(p.id);

    if (saving) {  // a bake just happened: the brush waits
        // A finger still held keeps isPainting set, so the stroke resumes after the wait, starting
        // with a fresh point because the bake cleared lastValid_.
        if (p.up) isPainting = false;
        setCursor(false, uv, chart);
        upload();
        return;
    }
    switch (mode) {
        case Painter_BrushMode::PAINT:
            if (pressOnBody) {
                isPainting = true;
                // Starts a new undo group, and with lastValid_ cleared the first point is not
                // joined to the previous press.
                nbBrushFromLastClick = 0;
                lastValid_ = false;
            }
            if (p.up) {
                isPainting = false;
                setCursor(false, uv, chart);
                break;
            }
            if (isPainting) {
                // Moved before DoAction, so its upload sends the new paint and the cursor
                // together.
                setCursor(hit, uv, chart);
                DoAction(p.pos);
            } else {
                setCursor(hit && p.hover && !p.held && !pointerOverUI(p.id), uv, chart);
            }
            break;
        case Painter_BrushMode::DECAL:
            if (pressOnBody) {
                isPainting = true;
                nbBrushFromLastClick = 0;  // each sticker is its own undo step
            }
            // The sticker is laid on release, which lets the player drag the preview into place.
            // DoAction tests the position again, so letting go off the body lays nothing.
            if (p.up && isPainting) {
                DoAction(p.pos);
                isPainting = false;
                setCursor(false, uv, chart);
                break;
            }
            if (isPainting) setCursor(hit, uv, chart);
            else setCursor(hit && p.hover && !p.held && !p.up && !pointerOverUI(p.id), uv, chart);
            break;
        case Painter_BrushMode::REPAINT:
            setCursor(false, uv, chart);
            // The body is filled once per press, at the press itself; holding adds nothing more.
            if (pressOnBody) {
                isPainting = true;
                nbBrushFromLastClick = 0;
                DoAction(p.pos);
            }
            if (p.up) isPainting = false;
            break;
        case Painter_BrushMode::RENDER:
            isPainting = false;
            setCursor(false, uv, chart);
            break;
    }
    upload();
}

void TexturePainter::OnDisable() {
    isPainting = false;
    lastValid_ = false;
    // Erases the cursor while the painter can still upload, or it would remain in the canvas
    // texture after the painter is switched off.
    if (cursorOn_) {
        cursorOn_ = false;
        uploadPending_ = true;
        upload();
    }
}

}  // namespace sp
