/*
 * Draws a square map of the world with a player arrow and marker spots. The world sits in a
 * content rect laid out at one unit per metre, which layout() scales and shifts every frame; arrow
 * and spots lie in an unscaled overlay, so they keep their pixel size. Roads first appear as
 * strips made from polylines, and a single top-down render replaces them once it succeeds.
 * Drawing, markers and WorldToScreen share viewCenter() and pixelsPerMetre(), so they agree on
 * where a world point falls.
 */
#include "platform/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace sp {

namespace {

constexpr float kBorder = 3;           // frame around the map, pixels
constexpr float kDecimate = 18;        // metres between two strip points at least
constexpr int kRenderAfterFrames = 2;  // the world is built by then

// A soft round dot, white: the spots (and the arrow's base shape).
std::shared_ptr<Sprite> makeDot() {
    const int n = 32;
    auto tex = std::make_shared<Texture2D>(n, n, false);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres mapped to -1..1: column 0 of 32 lands at -0.969. The disc's edge is at
            // distance 1, and the alpha fades over the last sixteenth of the radius, one pixel
            // wide.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // White disc with a dark rim so a spot reads on light roads too.
            float a = Mathf::Clamp01((1.0f - d) * n * 0.5f);
            float shade = d > 0.72f ? 0.1f : 1.0f;
            tex->SetPixel(x, y, Color(shade, shade, shade, a));
        }
    tex->Apply(false);
    tex->name = "minimap-dot";
    return Sprite::Create(tex);
}

// An arrow pointing up (+y), white with a dark outline.
std::shared_ptr<Sprite> makeArrow() {
    const int n = 48;
    auto tex = std::make_shared<Texture2D>(n, n, false);
    auto inside = [](float x, float y, float grow) {
        // Triangle tip (0, 1), base corners (-0.8, -0.9) and (0.8, -0.9), notch at (0, -0.45).
        auto side = [](float ax, float ay, float bx, float by, float px, float py) {
            // Cross product: positive when the point lies left of the line from a to b, negative
            // when right of it. Swapping a and b flips the test, so the corner order below
            // matters.
            return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        };
        const float tipY = 0.95f + grow, baseY = -0.9f - grow, halfW = 0.8f + grow, notch = -0.45f + grow;
        bool inTri = side(0, tipY, -halfW, baseY, x, y) >= 0 && side(halfW, baseY, 0, tipY, x, y) >= 0 && y >= baseY;
        bool inNotch = side(-halfW, baseY, 0, notch, x, y) < 0 && side(0, notch, halfW, baseY, x, y) < 0 && y < notch;
        return inTri && !inNotch;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float px = (x + 0.5f) / n * 2 - 1, py = (y + 0.5f) / n * 2 - 1;
            Color c(0, 0, 0, 0);
            // The plain shape is tested first, so the grown one only colours the pixels around it
            // and becomes the outline.
            if (inside(px, py, 0)) c = Color::white();
            else if (inside(px, py, 0.1f)) c = Color(0.05f, 0.05f, 0.08f, 1);
            tex->SetPixel(x, y, c);
        }
    tex->Apply(false);
    tex->name = "minimap-arrow";
    return Sprite::Create(tex);
}

float headingDegrees(const Transform* t) {
    Vector3 f = t->forward();
    // A transform facing straight up or down has no heading; it counts as north.
    if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return 0;
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;  // 0 north (+z), 90 east (+x)
}

}  // namespace

// Builds the whole widget tree and links its parts to the map before EndBuild. Awake dresses the
// arrow only if playerArrow_ is already set, so those links belong inside the build bracket.
// Returns null when there is no current runtime.
MiniMap* MiniMap::Create(const std::string& name, Transform* parent, float sidePixels, int sortingOrder) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    rt->BeginBuild();
    Canvas* canvas = Canvas::Create(name + "Canvas", parent);
    canvas->screenMatch = CanvasScreenMatch::Expand;  // the HUD keeps its 800 x 480 design, like the pads
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 1;
    canvas->sortingOrder = sortingOrder;

    RectTransform* frame = RectTransform::Create(name, canvas);
    frame->Place({0, 1}, {0, 0}, {sidePixels, sidePixels}, {0, 1});
    GameObject* go = frame->gameObject();
    go->AddComponent<CanvasGroup>();
    MiniMap* map = go->AddComponent<MiniMap>();
    Image* border = go->AddComponent<Image>();
    border->color = map->frameColor;
    border->raycastTarget = false;
    map->frame_ = frame;

    RectTransform* mask = RectTransform::Create("Mask", frame);
    mask->Stretch(kBorder, kBorder, kBorder, kBorder);
    mask->gameObject()->AddComponent<RectMask2D>();
    Image* back = mask->gameObject()->AddComponent<Image>();
    back->color = map->backgroundColor;
    back->raycastTarget = false;

    RectTransform* content = RectTransform::Create("World", mask);
    // Sized in metres, one unit each; layout() turns metres into pixels through the scale.
    content->Place({0.5f, 0.5f}, {0, 0}, {map->worldSize, map->worldSize});
    map->content_ = content;
    RawImage* picture = RectTransform::CreateWith<RawImage>("Picture", content);
    picture->rectTransform()->Stretch();
    picture->raycastTarget = false;
    // Hidden until RenderWorldNow has a picture to show; the strips stand in until then.
    picture->gameObject()->SetActive(false);
    map->picture_ = picture;
    RectTransform* strips = RectTransform::Create("Roads", content);
    strips->Stretch();
    map->stripsRoot_ = strips;

    // AddMarker finds this object by the path "Mask/Markers", so renaming it or the mask stops new
    // markers from appearing.
    RectTransform* overlay = RectTransform::Create("Markers", mask);
    overlay->Stretch();
    Image* arrow = RectTransform::CreateWith<Image>("Player", overlay);
    arrow->raycastTarget = false;
    map->playerArrow_ = arrow;
    rt->EndBuild();
    // Starts in the top right corner: on a 1280 pixel wide screen a 200 pixel map gets x = 1080.
    // It also fills rect_, on which all the scaling depends.
    map->SetScreenRect(Rect(float(Screen::width()) - sidePixels, 0, sidePixels, sidePixels));
    return map;
}

void MiniMap::Awake() {
    dot_ = makeDot();
    arrow_ = makeArrow();
    if (!frame_) frame_ = GetComponent<RectTransform>();
    if (Image* a = playerArrow_.get()) {
        a->sprite = arrow_;
        a->color = playerColor;
        a->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {playerPixels, playerPixels});
    }
    // Markers added before the dot sprite existed get it now.
    for (Marker& m : markers_)
        if (Image* i = m.image.get()) i->sprite = dot_;
}

CanvasGroup* MiniMap::group() const { return gameObject()->GetComponent<CanvasGroup>(); }
RectTransform* MiniMap::frame() const { return frame_.get(); }

void MiniMap::SetRoads(std::vector<MiniMapPolyline> roads) {
    roads_ = std::move(roads);
    buildStrips();
}

// Does nothing without a target, a frame or the overlay. The target is looked up again in each
// layout(), which hides the spot while the target is gone or inactive.
void MiniMap::AddMarker(Transform* target, const Color& c) {
    if (!target || !frame_) return;
    RectTransform* overlay = nullptr;
    if (Transform* m = frame_->transform()->Find("Mask/Markers"))
        overlay = m->gameObject()->GetComponent<RectTransform>();
    if (!overlay) return;
    Image* img = RectTransform::CreateWith<Image>("Spot", overlay);
    img->sprite = dot_;
    img->color = c;
    img->raycastTarget = false;
    img->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {markerPixels, markerPixels});
    // Under the player's arrow.
    if (Image* a = playerArrow_.get()) a->transform()->SetAsLastSibling();
    markers_.push_back({target, img});
}

void MiniMap::ClearMarkers() {
    for (Marker& m : markers_)
        if (Image* i = m.image.get()) Destroy(i->gameObject());
    markers_.clear();
}

void MiniMap::SetScreenRect(const Rect& gui) {
    rect_ = gui;
    // GUI rects count y downwards from the top, while the anchored position counts upwards, so y =
    // 20 becomes -20.
    if (RectTransform* f = frame_.get()) f->Place({0, 1}, {gui.x, -gui.y}, {gui.width, gui.height}, {0, 1});
}

void MiniMap::SetZoom(float z) { zoom = Mathf::Clamp(z, 0.01f, 1.0f); }

// zoom is the share of the world's side that fits in the view. A 206 pixel map has 200 inside its
// border; at zoom 0.25 over 1000 m it shows 250 m, giving 0.8 pixels per metre. The lower limits
// keep the division away from zero.
float MiniMap::pixelsPerMetre() const {
    float inner = std::max(1.0f, std::min(rect_.width, rect_.height) - 2 * kBorder);
    return inner / (std::max(zoom, 0.01f) * std::max(worldSize, 1.0f));
}

// Follows the player but stops at the world's edge. For a 1000 m world at zoom 0.25, half is 500
// and view 125, so the centre may stray 375 m: a player 450 m east of the middle is drawn off
// centre. At zoom 1 the room is 0 and the map stands still.
Vector2 MiniMap::viewCenter() const {
    Vector2 c = worldCenter;
    if (Transform* p = player.get()) c = {p->position().x, p->position().z};
    float half = worldSize * 0.5f;
    // Capped at 1 because zoom can be written without SetZoom; a larger value would make the room
    // negative and turn the clamp limits round.
    float view = std::min(zoom, 1.0f) * half;
    float room = half - view;  // how far the view centre may stray from the world centre
    c.x = Mathf::Clamp(c.x, worldCenter.x - room, worldCenter.x + room);
    c.y = Mathf::Clamp(c.y, worldCenter.y - room, worldCenter.y + room);
    return c;
}

Vector2 MiniMap::toContent(const Vector2& worldXZ) const { return worldXZ - worldCenter; }

Vector2 MiniMap::WorldToScreen(const Vector3& world) const {
    Vector2 v = viewCenter();
    float ppm = pixelsPerMetre();
    float cx = rect_.x + rect_.width * 0.5f, cy = rect_.y + rect_.height * 0.5f;
    // North is up, and screen y grows downwards, so world z is subtracted.
    return {cx + (world.x - v.x) * ppm, cy - (world.z - v.y) * ppm};
}

void MiniMap::buildStrips() {
    for (Strip& s : strips_)
        if (RectTransform* r = s.rect.get()) DestroyImmediate(r->gameObject());
    strips_.clear();
    // A negative scale makes the next layout() set the width and visibility of every new strip.
    stripScale_ = -1;
    RectTransform* root = stripsRoot_.get();
    if (!root) return;
    for (const MiniMapPolyline& line : roads_) {
        if (line.points.size() < 2) continue;
        // Drop points closer than a few metres: the map never shows that detail.
        std::vector<Vector2> pts{line.points.front()};
        // Distance is measured from the last kept point, and the end point is kept regardless.
        // Points at 0, 10, 20 and 30 m leave 0, 20 and 30.
        for (size_t i = 1; i < line.points.size(); ++i)
            if ((line.points[i] - pts.back()).magnitude() >= kDecimate || i + 1 == line.points.size())
                pts.push_back(line.points[i]);
        if (line.closed) pts.push_back(line.points.front());
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector2 a = toContent(pts[i]), b = toContent(pts[i + 1]);
            Vector2 d = b - a;
            float len = d.magnitude();
            // A closed line whose last point already repeats the first would otherwise add a strip
            // with no length.
            if (len < 0.01f) continue;
            Image* img = RectTransform::CreateWith<Image>("Road", root);
            img->color = line.track ? trackColor : roadColor;
            img->raycastTarget = false;
            RectTransform* r = img->rectTransform();
            // A little longer than the gap so the joints of a bend do not open.
            r->Place({0.5f, 0.5f}, (a + b) * 0.5f, {len + line.width * 0.5f, line.width});
            r->SetRotationZ(std::atan2(d.y, d.x) * Mathf::Rad2Deg);
            // The true width is stored because layout() overwrites the strip's own height as the
            // scale changes.
            strips_.push_back({r, line.width});
        }
    }
}

// Renders the world once into a texture and swaps it in for the strips. Returns false, changing
// nothing, when no renderer is drawing. Further calls reuse the same texture.
bool MiniMap::RenderWorldNow() {
    Runtime& rt = runtime();
    Renderer* r = Renderer::Of(rt);
    if (!r || !r->drawing()) return false;
    if (!texture_) texture_ = std::make_shared<RenderTexture>(textureSize, textureSize, 24);
    GameObject* camGo = rt.CreateObject("MiniMapCamera", nullptr);
    // From 2000 m up with a far plane of 4000, ground down to 2000 m below zero is still in range.
    camGo->transform()->SetPosition({worldCenter.x, 2000, worldCenter.y});
    camGo->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // looking down, north up
    Camera* cam = camGo->AddComponent<Camera>();
    cam->SetEnabled(false);  // drawn once, here, not every frame
    cam->orthographic = true;
    // Half the world's side, so the square picture covers exactly the area of the content rect and
    // markers line up with it.
    cam->orthographicSize = worldSize * 0.5f;
    cam->nearClipPlane = 1;
    cam->farClipPlane = 4000;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.12f, 0.3f, 0.5f, 1);
    cam->cullingMask = renderCullingMask;
    cam->targetTexture = texture_;
    // Seen from two kilometres up, fog would wash the whole world out.
    RenderSettingsState& settings = r->settings();
    const bool fog = settings.fog;
    // These settings belong to the renderer and not to this camera, so the old value must go back
    // right after the render.
    settings.fog = false;
    cam->Render();
    settings.fog = fog;
    DestroyImmediate(camGo);
    if (RawImage* p = picture_.get()) {
        p->texture = texture_;
        p->gameObject()->SetActive(true);
    }
    if (RectTransform* s = stripsRoot_.get()) s->gameObject()->SetActive(false);
    pictureReady_ = true;
    return true;
}

// Counts frames until the render is due. If that attempt fails, renderTries_ becomes -1 and no
// later frame tries again, though RenderWorldNow can still be called directly.
void MiniMap::LateUpdate() {
    // One picture of the world, a couple of frames in (the scene is built by then);
    // without a renderer the road strips stay.
    if (useRenderTexture && !pictureReady_ && renderTries_ >= 0)
        if (++renderTries_ >= kRenderAfterFrames && !RenderWorldNow()) renderTries_ = -1;
    layout();
}

void MiniMap::layout() {
    const float ppm = pixelsPerMetre();
    const Vector2 v = viewCenter();
    if (RectTransform* c = content_.get()) {
        c->sizeDelta = {worldSize, worldSize};
        // The content moves against the view: with the view 100 m east of the world centre at 0.8
        // pixels per metre, it shifts 80 pixels left.
        c->anchoredPosition = (worldCenter - v) * ppm;
        const Vector3 scale{ppm, ppm, 1};
        if (c->localScale() != scale) c->SetLocalScale(scale);  // a new scale re-dirties every strip
    }
    // Roads keep a visible width however far the map is zoomed out; only the strips near
    // the view are drawn.
    if (!pictureReady_ && !strips_.empty()) {
        // Strip widths are redone only when the scale has drifted more than 5 percent, as touching
        // every strip each frame would be costly. From 0.8 that means a change above 0.04.
        const bool rescale = stripScale_ <= 0 || std::fabs(ppm - stripScale_) > stripScale_ * 0.05f;
        if (rescale) stripScale_ = ppm;
        // A 200 pixel square at 0.8 pixels per metre gives 500 m here, then a slack of 125 and a
        // reach of 625.
        const float view = (rect_.width + rect_.height) / ppm;  // generous: half-diagonal plus a strip
        const Vector2 vc = toContent(v);
        // The strips are sorted again only once the view has moved a quarter of its reach;
        // the reach is that much longer, so nothing in view is ever left hidden.
        const float slack = view * 0.25f;
        const float reach = view + slack;
        const bool moved = std::fabs(vc.x - stripView_.x) > slack || std::fabs(vc.y - stripView_.y) > slack ||
                           std::fabs(reach - stripReach_) > slack * 0.5f;
        if (rescale || moved) {
            stripView_ = vc;
            stripReach_ = reach;
            for (Strip& s : strips_) {
                RectTransform* r = s.rect.get();
                if (!r) continue;
                // Starts from the stored width, so a strip thickened while zoomed out gets thin
                // again on zooming in. With a minimum of 2 pixels at 0.8 per metre, a 1 m road is
                // drawn 2.5 m wide.
                if (rescale) r->sizeDelta.y = std::max(s.width, minRoadPixels / ppm);
                const Vector2 mid = r->anchoredPosition;
                // The strip's length is added because only its middle is tested; a long strip may
                // reach into view from a middle far outside.
                const bool near = std::fabs(mid.x - vc.x) < reach + r->sizeDelta.x &&
                                  std::fabs(mid.y - vc.y) < reach + r->sizeDelta.x;
                if (r->gameObject()->activeSelf() != near) r->gameObject()->SetActive(near);
            }
        }
    }
    const float halfIn = std::min(rect_.width, rect_.height) * 0.5f;
    // Moves the image to its pixel offset from the view centre and returns whether it could still
    // touch the map, allowing its full size beyond the edge.
    auto place = [&](Image* img, const Vector3& world, float size) {
        RectTransform* r = img->rectTransform();
        Vector2 off{(world.x - v.x) * ppm, (world.z - v.y) * ppm};
        r->anchoredPosition = off;
        const bool inside = std::fabs(off.x) < halfIn + size && std::fabs(off.y) < halfIn + size;
        return inside;
    };
    for (Marker& m : markers_) {
        Image* img = m.image.get();
        if (!img) continue;
        Transform* t = m.target.get();
        // The order matters: place() needs a live target, so the null and active checks come
        // first.
        bool show = t && t->gameObject()->activeInHierarchy() && place(img, t->position(), markerPixels);
        if (img->gameObject()->activeSelf() != show) img->gameObject()->SetActive(show);
    }
    if (Image* a = playerArrow_.get()) {
        Transform* p = player.get();
        bool show = p && place(a, p->position(), playerPixels);
        // Headings grow clockwise and z rotation counter-clockwise, so a player facing east (90)
        // turns the upright arrow by -90.
        if (show) a->rectTransform()->SetRotationZ(-headingDegrees(p));
        if (a->gameObject()->activeSelf() != show) a->gameObject()->SetActive(show);
    }
}

}  // namespace sp
