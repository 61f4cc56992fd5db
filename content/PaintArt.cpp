/*
 * Paints the pictures pixel by pixel on the CPU and hands them out as shared sprites and textures.
 * The painting runs behind cached(), which looks up a key in the current runtime's resources and
 * draws only on a miss. Stickers are stacks of polygons and discs, listed by makeStickers and
 * blended bottom to top by paintLayers. The brush, the cursor and the wheel work out each pixel
 * from its place relative to the centre. The wheel's pixels come from WheelColor itself, so a
 * colour computed from a position agrees with the picture.
 */
#include "content/PaintArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace sp {

namespace {

constexpr float kPi = 3.14159265f;

// A key whose stored value loads as null counts as a miss, so make runs again. The key alone
// decides what comes back, so two different pictures of one type need two different keys.
template <class T>
std::shared_ptr<T> cached(const std::string& key, const std::function<std::shared_ptr<T>()>& make) {
    ResourceRegistry& res = Runtime::Current().resources();
    if (res.Has<T>(key))
        if (auto v = res.Load<T>(key)) return v;
    auto v = make();
    res.RegisterValue<T>(key, v);
    return v;
}

std::shared_ptr<Texture2D> newTexture(int size, const std::string& name) {
    auto t = std::make_shared<Texture2D>(size, size, false);
    t->name = name;
    // With bilinear filtering, a repeating texture would bleed the opposite side's colour into the
    // border pixels.
    t->SetWrapMode(TextureWrapMode::Clamp);
    t->SetFilterMode(FilterMode::Bilinear);
    return t;
}

// ----- a tiny vector painter for the stickers: layers of polygons and discs, drawn in
// order with 4 x 4 samples per pixel. Coordinates 0..1, y up.

struct Layer {
    std::vector<Vector2> poly;  // empty: a disc
    Vector2 centre;
    float radius = 0;
    float grow = 0;  // drawn this much wider (outlines)
    Color color;
};

// Projects p onto the line and clamps t to the segment, so past an end the distance is to that
// end: from (0,0) to (1,0), the point (2,0) gives t = 1 and distance 1. A segment of zero length
// gives t = 0 and the distance to a.
float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = Vector2::Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return (p - (a + ab * t)).magnitude();
}

// A polygon is tested by the even-odd rule: a ray from p towards +x flips the result at each edge
// it crosses. Growth then adds the points closer than grow to an edge, which rounds the outline's
// corners.
bool covers(const Layer& l, Vector2 p) {
    if (l.poly.empty()) return (p - l.centre).magnitude() < l.radius + l.grow;
    bool inside = false;
    const size_t n = l.poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 &a = l.poly[i], &b = l.poly[j];
        // Only edges with one end above p.y and the other not are considered. That skips
        // horizontal edges, so the division by b.y - a.y never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    if (inside || l.grow <= 0) return inside;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        if (segmentDistance(p, l.poly[j], l.poly[i]) < l.grow) return true;
    return false;
}

std::shared_ptr<Sprite> paintLayers(const std::string& name, const std::vector<Layer>& layers) {
    const int n = PaintArt::StickerSize;
    auto tex = newTexture(n, "sticker " + name);
    std::vector<Color32> px(size_t(n) * size_t(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Color acc = Color::clear();  // premultiplied
            for (const Layer& l : layers) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples sit at the centres of a 4 x 4 grid inside the pixel, at 0.125,
                        // 0.375, 0.625 and 0.875 of its width.
                        Vector2 p{(float(x) + (float(sx) + 0.5f) / 4) / float(n),
                                  (float(y) + (float(sy) + 0.5f) / 4) / float(n)};
                        hits += covers(l, p) ? 1 : 0;
                    }
                if (!hits) continue;
                // Coverage scales the layer's alpha: an opaque layer hit by 8 of the 16 samples
                // blends in at 0.5. Later layers go over earlier ones, so the order of the list
                // matters.
                float a = l.color.a * float(hits) / 16.0f;
                acc.r = l.color.r * a + acc.r * (1 - a);
                acc.g = l.color.g * a + acc.g * (1 - a);
                acc.b = l.color.b * a + acc.b * (1 - a);
                acc.a = a + acc.a * (1 - a);
            }
            // Back from premultiplied to plain colour, or soft edges would come out dark:
            // half-covered white accumulates 0.5 at alpha 0.5 and must be stored as 1 at alpha
            // 0.5. Pixels that no layer touched skip the division by zero.
            Color c = acc.a > 0 ? Color(acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a) : Color::clear();
            px[size_t(y) * size_t(n) + size_t(x)] = Color32(c);
        }
    tex->SetPixels32(px);
    tex->Apply(false);
    auto s = Sprite::Create(tex);
    s->name = name;
    return s;
}

Layer poly(std::vector<Vector2> pts, Color c, float grow = 0) {
    Layer l;
    l.poly = std::move(pts);
    l.color = c;
    l.grow = grow;
    return l;
}

// Leaves poly empty, which is what makes covers() take the layer as a disc.
Layer disc(Vector2 centre, float r, Color c, float grow = 0) {
    Layer l;
    l.centre = centre;
    l.radius = r;
    l.color = c;
    l.grow = grow;
    return l;
}

// Alternates outer and inner corners at equal angles, starting with an outer one at turnDeg. Five
// points give ten corners 36 degrees apart, the first straight up.
std::vector<Vector2> star(Vector2 c, float outer, float inner, int points, float turnDeg = 90) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = (turnDeg + float(i) * 180.0f / float(points)) * kPi / 180.0f;
        float r = i % 2 ? inner : outer;
        p.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return p;
}

// A flame: a teardrop leaning forwards (+x), its tip up and to the right.
std::vector<Vector2> flame(Vector2 base, float w, float h, float lean) {
    std::vector<Vector2> p;
    for (int i = 0; i < 48; ++i) {
        float t = float(i) / 48.0f * 2 * kPi;
        // The squared factor pinches the top to a point and leaves the bottom round. The outline
        // is widest at t = 120 degrees, about 0.65 w to each side and a quarter of the way up.
        float x = std::sin(t) * std::pow(std::sin(t * 0.5f), 2.0f);
        float y = std::cos(t);  // 1 at the tip, -1 at the bottom
        float up = (y + 1) * 0.5f;
        // The lean grows with the square of the height, so the bottom stays put and the tip shifts
        // by all of it: the outer flame's tip lands at x = 0.42 + 0.22 = 0.64.
        p.push_back({base.x + x * w + lean * up * up, base.y + up * h});
    }
    return p;
}

const Color kInk{0.06f, 0.06f, 0.08f, 1};
const Color kPaper{0.98f, 0.98f, 0.96f, 1};

// Each outline is the shape itself drawn first with some growth; the plain shape then covers all
// but a rim as wide as that growth.
std::vector<PaintArt::Sticker> makeStickers() {
    std::vector<PaintArt::Sticker> out;
    auto add = [&](const std::string& name, const std::vector<Layer>& layers) {
        out.push_back({name, paintLayers(name, layers)});
    };
    const Color gold{1.0f, 0.80f, 0.12f, 1}, red{0.90f, 0.12f, 0.10f, 1}, blue{0.12f, 0.30f, 0.80f, 1},
        orange{1.0f, 0.50f, 0.05f, 1}, navy{0.08f, 0.14f, 0.36f, 1};

    auto starPts = star({0.5f, 0.48f}, 0.44f, 0.18f, 5);
    add("Star", {poly(starPts, kInk, 0.035f), poly(starPts, gold)});

    std::vector<Vector2> bolt = {{0.58f, 0.96f}, {0.22f, 0.46f}, {0.46f, 0.46f}, {0.34f, 0.04f},
                                 {0.80f, 0.58f}, {0.55f, 0.58f}, {0.74f, 0.96f}};
    add("Bolt", {poly(bolt, kInk, 0.035f), poly(bolt, {1.0f, 0.92f, 0.2f, 1})});

    auto outer = flame({0.42f, 0.04f}, 0.36f, 0.90f, 0.22f);
    auto inner = flame({0.44f, 0.08f}, 0.20f, 0.55f, 0.14f);
    add("Flame", {poly(outer, kInk, 0.03f), poly(outer, red), poly(flame({0.43f, 0.05f}, 0.28f, 0.74f, 0.18f), orange),
                  poly(inner, {1.0f, 0.86f, 0.2f, 1})});

    std::vector<Layer> checker = {poly({{0.06f, 0.06f}, {0.94f, 0.06f}, {0.94f, 0.94f}, {0.06f, 0.94f}}, kInk, 0.03f),
                                  poly({{0.06f, 0.06f}, {0.94f, 0.06f}, {0.94f, 0.94f}, {0.06f, 0.94f}}, kPaper)};
    const float cell = 0.88f / 5;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // Ink goes on the cells with an even x + y, 13 of the 25, so all four corners are
            // dark. The others show the paper underneath.
            if ((x + y) % 2) continue;
            float x0 = 0.06f + float(x) * cell, y0 = 0.06f + float(y) * cell;
            checker.push_back(poly({{x0, y0}, {x0 + cell, y0}, {x0 + cell, y0 + cell}, {x0, y0 + cell}}, kInk));
        }
    add("Checker", checker);

    std::vector<Vector2> seven = {{0.30f, 0.74f}, {0.71f, 0.74f}, {0.71f, 0.66f}, {0.50f, 0.24f},
                                  {0.39f, 0.24f}, {0.59f, 0.64f}, {0.30f, 0.64f}};
    add("Number 7", {disc({0.5f, 0.5f}, 0.44f, kInk, 0.04f), disc({0.5f, 0.5f}, 0.44f, kPaper), poly(seven, kInk)});

    std::vector<Vector2> shield = {{0.18f, 0.86f}, {0.50f, 0.95f}, {0.82f, 0.86f},
                                   {0.80f, 0.46f}, {0.50f, 0.05f}, {0.20f, 0.46f}};
    add("Badge", {poly(shield, gold, 0.04f), poly(shield, navy), poly(star({0.5f, 0.55f}, 0.22f, 0.09f, 5), gold)});

    std::vector<Layer> stripes;
    // The bars span 0.16 to 0.44 and 0.56 to 0.84, which keeps the pair centred.
    for (float x : {0.16f, 0.56f}) {
        std::vector<Vector2> bar = {{x, 0.03f}, {x + 0.28f, 0.03f}, {x + 0.28f, 0.97f}, {x, 0.97f}};
        stripes.push_back(poly(bar, kInk, 0.025f));
        stripes.push_back(poly(bar, kPaper));
    }
    add("Stripes", stripes);

    // The discs go from large to small, since each one hides the middle of those before it.
    add("Target", {disc({0.5f, 0.5f}, 0.46f, kInk, 0.03f), disc({0.5f, 0.5f}, 0.46f, blue),
                   disc({0.5f, 0.5f}, 0.31f, kPaper), disc({0.5f, 0.5f}, 0.16f, red)});
    return out;
}

}  // namespace

std::shared_ptr<Sprite> PaintArt::BrushShape() {
    return cached<Sprite>("paint/brush", [] {
        const int n = 64;
        auto tex = newTexture(n, "brush tip");
        std::vector<Color32> px(size_t(n) * size_t(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres map to -1..1 evenly about the middle: column 0 gives -0.984 and
                // column 63 gives 0.984.
                float dx = (float(x) + 0.5f) / (n * 0.5f) - 1, dy = (float(y) + 0.5f) / (n * 0.5f) - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid up to 0.62 of the radius, half transparent at 0.8 and gone at 0.98, so the
                // tip fades out before it reaches the texture's border.
                float a = 1 - Mathf::SmoothStep(0.0f, 1.0f, (d - 0.62f) / 0.36f);
                px[size_t(y) * n + size_t(x)] = Color32(Color(1, 1, 1, Mathf::Clamp01(a)));
            }
        tex->SetPixels32(px);
        tex->Apply(false);
        auto s = Sprite::Create(tex);
        s->name = "BrushEntity";
        return s;
    });
}

std::shared_ptr<Sprite> PaintArt::BrushCursor() {
    return cached<Sprite>("paint/cursor", [] {
        const int n = 64;
        auto tex = newTexture(n, "brush cursor");
        std::vector<Color32> px(size_t(n) * size_t(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (float(x) + 0.5f) / (n * 0.5f) - 1, dy = (float(y) + 0.5f) / (n * 0.5f) - 1;
                float d = std::sqrt(dx * dx + dy * dy) * float(n) * 0.5f;  // pixels from the centre
                float r = n * 0.5f - 1;
                // A coloured ring with a dark edge outside it and a faint fill, readable on any paint.
                float ring = Mathf::Clamp01(1 - std::fabs(d - (r - 4)) / 2.2f);
                // With n = 64, r is 31: the ring peaks 27 pixels from the centre and fades over
                // 2.2 each way, and the dark edge peaks at 30 and fades over 1.4.
                float edge = Mathf::Clamp01(1 - std::fabs(d - (r - 1)) / 1.4f);
                float fill = d < r - 5 ? 0.22f : 0.0f;
                Color c = Color::white();
                float a = std::max(ring, fill);
                // The two overlap between 28.6 and 29.2 pixels, where the stronger one takes the
                // whole pixel.
                if (edge > ring) {
                    c = Color(0, 0, 0, 1);
                    a = edge * 0.8f;
                }
                c.a = a;
                px[size_t(y) * n + size_t(x)] = Color32(c);
            }
        tex->SetPixels32(px);
        tex->Apply(false);
        auto s = Sprite::Create(tex);
        s->name = "BrushCursor";
        return s;
    });
}

// The caller gets its own copy of the list, but the sprites in it are shared with the cached one.
// The first call paints the whole set.
std::vector<PaintArt::Sticker> PaintArt::Stickers() {
    auto list = cached<std::vector<Sticker>>("paint/stickers",
                                             [] { return std::make_shared<std::vector<Sticker>>(makeStickers()); });
    return *list;
}

// Points beyond the rim are read as if on it, so the corners of the square also give a colour. At
// the exact centre the hue comes out as 0, which doesn't show because the saturation is 0 there.
Color PaintArt::WheelColor(Vector2 v) {
    float d = std::min(1.0f, v.magnitude());
    float hue = std::atan2(v.y, v.x) / (2 * kPi);
    // atan2 gives -0.5..0.5 of a turn; straight down is -0.25 and becomes 0.75.
    if (hue < 0) hue += 1;
    // White at the centre, full colour half-way out, then deeper towards the rim.
    float s = Mathf::Clamp01(d / 0.5f);
    // Full brightness up to half-way, then a straight fall to 0.08 at the rim: d = 0.75 gives
    // 0.54. Stopping short of black keeps the hues apart at the rim.
    float val = d <= 0.5f ? 1.0f : 1.0f - (d - 0.5f) / 0.5f * 0.92f;
    Color c = Color::HSVToRGB(hue, s, val, false);
    c.a = 1;
    return c;
}

std::shared_ptr<Texture2D> PaintArt::ColorWheel() {
    return cached<Texture2D>("paint/wheel", [] {
        const int n = WheelSize;
        auto tex = newTexture(n, "colour wheel");
        std::vector<Color32> px(size_t(n) * size_t(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // v.y grows with the row, as WheelColor expects, and one pixel is 1/140 of the
                // radius.
                Vector2 v{(float(x) + 0.5f) / (n * 0.5f) - 1, (float(y) + 0.5f) / (n * 0.5f) - 1};
                Color c = WheelColor(v);
                // The disc's edge is smoothed over a pixel; outside it keeps the rim colour
                // (transparent), so a pick clamped to the rim still reads a colour.
                c.a = Mathf::Clamp01((1 - v.magnitude()) * float(n) * 0.5f + 0.5f);
                px[size_t(y) * size_t(n) + size_t(x)] = Color32(c);
            }
        tex->SetPixels32(px);
        tex->Apply(false);
        return tex;
    });
}

}  // namespace sp
