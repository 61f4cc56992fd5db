/*
 * Builds the mission user interface in code: the mission dialogs, the achievement screen and the
 * minimap's buttons, plus the conversion of world roads into minimap lines. Pictures are painted
 * pixel by pixel from signed distances, cached by name, and wrapped in new sprites that a Kit
 * carries to the builders. Each large builder makes a panel, attaches a logic component elsewhere
 * under the root, and stores the widgets in that component's fields, through which the two are
 * tied. MissionDialogs::Build needs a current runtime, installs audio before any sound is added,
 * and leaves the dialog canvas switched off.
 */
#include "content/MissionDialogs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/DriftPanel.h"
#include "content/Sounds.h"
#include "content/TouchPadsView.h"
#include "content/UiKit.h"
#include "content/world/WorldData.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "missions/AchievementScreen.h"
#include "missions/Fps.h"
#include "missions/ItemMission.h"
#include "missions/LoadingMissionGui.h"
#include "missions/LostGui.h"
#include "missions/ManageDialog.h"
#include "missions/MapGui.h"
#include "missions/MissionsGui.h"
#include "missions/PauseGui.h"
#include "missions/ShowMiniMap.h"
#include "missions/WinGui.h"
#include "vehicle/DriftManager.h"
#include "vehicle/ILowFpsGuard.h"
#include "vehicle/PartnerRef.h"

namespace sp {

namespace {

// ===================================================================== look

const Color kDim(0.0f, 0.0f, 0.0f, 0.62f);
const Color kBox(0.07f, 0.09f, 0.14f, 1.0f);  // opaque: nothing of the HUD shows through a dialog
const Color kTile(1.0f, 1.0f, 1.0f, 0.06f);
const Color kWhite = Color::white();
const Color kSoft(0.74f, 0.79f, 0.88f, 1.0f);
const Color kYellow(1.0f, 0.84f, 0.22f, 1.0f);
const Color kGray(0.5f, 0.53f, 0.6f, 1.0f);
const Color kBlue(0.16f, 0.42f, 0.86f, 1.0f);
const Color kGreen(0.17f, 0.66f, 0.3f, 1.0f);
const Color kRed(0.78f, 0.2f, 0.18f, 1.0f);
const Color kOrange(0.92f, 0.5f, 0.12f, 1.0f);
const Color kSlate(0.3f, 0.36f, 0.5f, 1.0f);
const Color kNeutral(0.27f, 0.32f, 0.44f, 1.0f);
// The fill of the two buttons that stand in while loading or refuelling runs; they are not
// interactable, so it also has to read as "not yet".
const Color kWaiting(0.33f, 0.35f, 0.41f, 1.0f);

// ===================================================================== pictures

// Pixels of a generated picture, kept for the process: the textures themselves are made
// anew for every build (each runtime has its own graphics device).
struct Pixels {
    // Stored row by row, w * h colours, with row 0 at the bottom because painters are called with
    // y rising.
    int w = 0, h = 0;
    std::vector<Color> px;
};

using Painter = std::function<Color(float x, float y)>;  // pixel centre, y up

// Returns the picture stored under key, calling paint for it the first time only. On a hit w, h
// and paint are ignored, so a key must name everything that changes the picture: two different
// drawings under one key would both show the first. The returned reference stays valid as more
// pictures are added, because std::map does not move its elements.
const Pixels& painted(const std::string& key, int w, int h, const Painter& paint) {
    static std::map<std::string, Pixels> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Pixels p;
    p.w = w;
    p.h = h;
    p.px.resize(size_t(w) * size_t(h));
    // Painters get pixel centres, so the first pixel is asked for at (0.5, 0.5) and a 64-pixel row
    // ends at 63.5. That keeps shapes drawn about the middle, such as x - 32, symmetrical.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.px[size_t(y) * size_t(w) + size_t(x)] = paint(x + 0.5f, y + 0.5f);
    return cache.emplace(key, std::move(p)).first->second;
}

// Wraps the cached pixels in a new texture and sprite on each call, so the costly painting is
// shared while the texture belongs to the runtime that is current now. The border is in picture
// pixels and equal on all four sides; 0 leaves nothing to slice.
std::shared_ptr<Sprite> sprite(const std::string& key, int w, int h, const Painter& paint, float border = 0) {
    const Pixels& p = painted(key, w, h, paint);
    auto tex = std::make_shared<Texture2D>(p.w, p.h, false);
    tex->SetPixels(p.px);
    tex->SetWrapMode(TextureWrapMode::Clamp);
    tex->Apply(false);
    tex->name = key;
    auto s = Sprite::Create(tex, Rect(0, 0, float(p.w), float(p.h)), Vector4(border, border, border, border));
    s->name = key;
    return s;
}

// Signed distances in pixels (negative inside).
float sdRoundBox(float px, float py, float bx, float by, float r) {
    // Here bx and by are half sizes. Folding into one quadrant and measuring from the centre of
    // the corner arc gives one formula for sides and corners. In the 64-pixel panel (half size 32,
    // radius 16) the point (31.5, 0) gives qx = 15.5 and qy = -16, so the result is 15.5 - 16 =
    // -0.5, half a pixel inside. The point (31.5, 31.5) gives about 21.9 - 16 = 5.9, outside the
    // rounded corner.
    float qx = std::fabs(px) - bx + r, qy = std::fabs(py) - by + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The square root covers points beyond the arc centre on either axis; the min term takes over
    // deep inside, where both q values are negative and the root is 0.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Taking fabs of this and subtracting a half width turns the disc into a ring, which is how the
// coin's groove, the padlock's shackle and the wheel's rim are made.
float sdCircle(float px, float py, float r) { return std::sqrt(px * px + py * py) - r; }

// Distance to a line with round ends. It is never negative, so callers subtract half the stroke
// width to give the line a body.
float sdSegment(float px, float py, float ax, float ay, float bx, float by) {
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    // h is how far along the segment the nearest point lies, held to 0..1 so that points past an
    // end measure to that end. The floor on the divisor keeps a segment of zero length from
    // dividing by zero: h becomes 0 and the result is the distance to the single point.
    float h = Mathf::Clamp01((pax * bax + pay * bay) / std::max(bax * bax + bay * bay, 1e-6f));
    float dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy);
}

// Five-pointed star, point up, outer radius r (rf: inner / outer).
float sdStar5(float px, float py, float r, float rf) {
    // The constants are the cosine and sine of 36 degrees, half the 72 degrees between
    // neighbouring points of the star. The two vectors are the mirror lines used for the folding
    // below.
    const float k1x = 0.809016994375f, k1y = -0.587785252292f;
    const float k2x = -k1x, k2y = k1y;
    // Mirroring about the vertical axis and then the two slanted lines brings any point into the
    // wedge beside the upper tip, so a single edge has to be measured instead of ten. The max with
    // 0 makes each fold act only on points on the far side of its line. The order matters, since
    // each fold works on the result of the one before.
    px = std::fabs(px);
    float d1 = std::max(k1x * px + k1y * py, 0.0f);
    px -= 2 * d1 * k1x;
    py -= 2 * d1 * k1y;
    float d2 = std::max(k2x * px + k2y * py, 0.0f);
    px -= 2 * d2 * k2x;
    py -= 2 * d2 * k2y;
    px = std::fabs(px);
    // From here the origin is the upper tip, and the edge runs from it to the neighbouring inner
    // corner.
    py -= r;
    // The edge direction for a star of radius 1; h scales it up to r. With r = 44 and rf = 0.5 the
    // inner corner lies 22 pixels from the centre, at about (12.9, 17.8).
    float bax = rf * -k1y, bay = rf * k1x - 1;
    float h = Mathf::Clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
    float dx = px - bax * h, dy = py - bay * h;
    float len = std::sqrt(dx * dx + dy * dy);
    // The cross product tells which side of the edge the point is on. At the star's centre px is 0
    // and py is -r, which makes it negative and so inside.
    return (py * bax - px * bay) < 0 ? -len : len;
}

// Turns a distance into coverage with a soft edge one pixel wide: -0.5 and below gives 1, 0 gives
// 0.5, 0.5 and above gives 0. Adding n to the distance before the call shrinks a shape by n
// pixels; subtracting n grows it.
float cover(float d) { return Mathf::Clamp01(0.5f - d); }

// Lays one colour over another, both with alpha not multiplied into the colour. For two layers of
// alpha 0.5 the result has alpha 0.75, with two thirds of its colour from the top layer and one
// third from the lower.
Color over(const Color& top, const Color& under) {
    float a = top.a + under.a * (1 - top.a);
    // Two fully transparent layers would otherwise divide by zero in mix.
    if (a <= 0) return Color(0, 0, 0, 0);
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return Color(mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a);
}

// Multiplies the alpha rather than setting it, so a colour that is already translucent stays so:
// the coin's highlight never exceeds its own 0.8.
Color withAlpha(Color c, float a) {
    c.a *= a;
    return c;
}

// A white rounded rectangle for nine-slice panels and buttons.
std::shared_ptr<Sprite> roundSprite() {
    // The border of 22 is wider than the corner radius of 16, so the whole arc stays in the
    // unstretched corners and only the 20 pixels in the middle stretch. A larger radius needs a
    // larger border.
    return sprite(
        "ui-round", 64, 64,
        [](float x, float y) { return withAlpha(kWhite, cover(sdRoundBox(x - 32, y - 32, 32, 32, 16))); }, 22);
}

// A rounded outline (list rows: tinted green for the current mission).
std::shared_ptr<Sprite> outlineSprite() {
    return sprite(
        "ui-outline", 48, 48,
        [](float x, float y) {
            // The half size of 23 in a 48-pixel picture leaves one pixel around the outline for
            // its soft edge.
            float d = sdRoundBox(x - 24, y - 24, 23, 23, 12);
            // Makes a line three pixels wide lying just inside the edge: d = 0 and d = -3 both
            // give 0, the two rims, and d = -1.5 gives -1.5, the middle of the line.
            float ring = std::fabs(d + 1.5f) - 1.5f;
            return Color(1, 1, 1, cover(ring));
        },
        18);
}

// The lit and unlit stars share one shape and differ only in colours, so swapping the sprites does
// not shift the picture. The state is part of the key, as the cache requires.
std::shared_ptr<Sprite> starSprite(bool on) {
    return sprite(on ? "ui-star-on" : "ui-star-off", 96, 96, [on](float x, float y) {
        // The centre is one pixel above the middle because the star reaches 44 up but only about
        // 36 down to its lower points.
        float px = x - 48, py = y - 49;
        float d = sdStar5(px, py, 44, 0.5f);
        Color rim = on ? Color(0.5f, 0.3f, 0.02f, 1) : Color(0.5f, 0.53f, 0.6f, 1);
        Color top = on ? Color(1.0f, 0.93f, 0.45f, 1) : Color(0.24f, 0.26f, 0.32f, 1);
        Color bottom = on ? Color(1.0f, 0.66f, 0.08f, 1) : Color(0.16f, 0.18f, 0.23f, 1);
        // Runs from 0 at the bottom of the radius to 1 at the tip, for the vertical colour
        // gradient.
        float t = Mathf::Clamp01((py + 44) / 88);
        Color fill = Color::Lerp(bottom, top, t);
        Color c = withAlpha(rim, cover(d));
        // The fill is the same star drawn in by 4.5 pixels, which leaves the rim colour visible
        // around it.
        return over(withAlpha(fill, cover(d + 4.5f)), c);
    });
}

std::shared_ptr<Sprite> coinSprite() {
    return sprite("ui-coin", 48, 48, [](float x, float y) {
        float px = x - 24, py = y - 24;
        float d = sdCircle(px, py, 22);
        Color c = withAlpha(Color(0.55f, 0.33f, 0.02f, 1), cover(d));
        c = over(withAlpha(Color(1.0f, 0.78f, 0.15f, 1), cover(d + 3)), c);
        float ring = std::fabs(sdCircle(px, py, 14)) - 1.2f;
        c = over(withAlpha(Color(0.85f, 0.55f, 0.05f, 1), cover(ring)), c);
        float shine = sdCircle(px + 7, py - 8, 4);
        return over(withAlpha(Color(1, 1, 0.85f, 0.8f), cover(shine)), c);
    });
}

std::shared_ptr<Sprite> lockSprite() {
    return sprite("ui-lock", 48, 48, [](float x, float y) {
        float px = x - 24, py = y - 24;
        // The body reaches from 19 below the middle to 5 above it. The shackle is a ring of radius
        // 10 centred 8 above the middle and 6 thick, so its legs run down into the body without a
        // gap.
        float body = sdRoundBox(px, py + 7, 15, 12, 3);
        float arc = std::fabs(sdCircle(px, py - 8, 10)) - 3;
        if (py - 8 < 0) arc = std::max(arc, -(py - 8) - 100);  // shackle only above its centre...
        if (py < 2) arc = 1e3f;                                // ...and not inside the body
        Color c = withAlpha(Color(0.92f, 0.92f, 0.95f, 1), cover(std::min(body, arc)));
        float hole = sdCircle(px, py + 7, 3.5f);
        return over(withAlpha(Color(0.15f, 0.17f, 0.22f, 1), cover(hole)), c);
    });
}

std::shared_ptr<Sprite> sparkSprite() {
    return sprite("ui-spark", 32, 32, [](float x, float y) {
        // The distance is scaled so that 1 is the middle of a side; squaring the remainder gives a
        // quick falloff, with an alpha of 0.25 halfway out, and the corners clamp to 0.
        float d = std::sqrt((x - 16) * (x - 16) + (y - 16) * (y - 16)) / 16;
        return Color(1, 1, 1, Mathf::Clamp01(1 - d) * Mathf::Clamp01(1 - d));
    });
}

std::shared_ptr<Sprite> damageSprite() {
    // A cracked shield: the mission counts car damage.
    return sprite("ui-damage", 40, 40, [](float x, float y) {
        float px = x - 20, py = y - 20;
        float shield = std::max(sdRoundBox(px, py + 2, 14, 14, 6), -(py + 16) + 0.0f);
        // Joins the lower half of a disc to the box to round off the bottom of the shield. The max
        // with py + 6 cuts away the disc above that height, and the min merges the two shapes.
        shield = std::min(shield, std::max(sdCircle(px, py + 6, 15), py + 6));
        Color c = withAlpha(Color(0.9f, 0.22f, 0.18f, 1), cover(shield));
        // A zigzag of three segments that share their end points, so the crack has no breaks.
        // Subtracting 1.3 below makes it 2.6 pixels wide.
        float crack = std::min(sdSegment(px, py, -3, 14, 3, 3),
                               std::min(sdSegment(px, py, 3, 3, -4, -5), sdSegment(px, py, -4, -5, 2, -13)));
        return over(withAlpha(Color(1, 1, 1, 1), cover(crack - 1.3f)), c);
    });
}

// Steering-mode icons on a plate: selected (bright) or not (grey).
enum class CtrlIcon { Gyro, Buttons, Wheel };

// Three icons in two states give six keys. The selected and grey versions have the same outline,
// so PauseGui can be given them as pairs.
std::shared_ptr<Sprite> controlSprite(CtrlIcon icon, bool selected) {
    std::string key = std::string("ui-ctrl-") +
                      (icon == CtrlIcon::Gyro      ? "gyro"
                       : icon == CtrlIcon::Buttons ? "buttons"
                                                   : "wheel") +
                      (selected ? "-1" : "-2");
    return sprite(key, 96, 80, [icon, selected](float x, float y) {
        float px = x - 48, py = y - 40;
        Color plate = selected ? Color(0.17f, 0.55f, 0.95f, 1) : Color(0.2f, 0.23f, 0.3f, 1);
        Color edge = selected ? Color(0.75f, 0.9f, 1.0f, 1) : Color(0.36f, 0.4f, 0.5f, 1);
        Color ink = selected ? Color::white() : Color(0.6f, 0.64f, 0.72f, 1);
        float box = sdRoundBox(px, py, 46, 38, 12);
        Color c = withAlpha(edge, cover(box));
        // The plate is drawn in by 3 pixels, so the edge colour is left as a frame of that width.
        c = over(withAlpha(plate, cover(box + 3)), c);
        // A distance far outside everything, so that a min with the first real shape gives that
        // shape.
        float d = 1e3f;
        if (icon == CtrlIcon::Gyro) {
            // A phone tipped to one side, with a curved arrow over it.
            float a = 0.35f, cs = std::cos(a), sn = std::sin(a);
            // Turns the point by 0.35 radians, about 20 degrees, around (0, -4) before measuring.
            // Turning the point instead of the shape lets an upright box formula draw the tilted
            // phone.
            float rx = cs * px + sn * (py + 4), ry = -sn * px + cs * (py + 4);
            float phone = std::fabs(sdRoundBox(rx, ry, 12, 21, 4)) - 2.2f;
            float arc = std::fabs(sdCircle(px, py + 6, 32)) - 2.2f;
            // Keeps the part of the ring at least 12 above the middle, which leaves an arch over
            // the phone instead of a full circle.
            if (py + 6 < 18) arc = 1e3f;
            float head = sdSegment(px, py, 24, 27, 31, 18) - 2.2f;
            head = std::min(head, sdSegment(px, py, 24, 27, 32, 30) - 2.2f);
            d = std::min(phone, std::min(arc, head));
        } else if (icon == CtrlIcon::Buttons) {
            // Left and right arrow keys.
            for (float cx : {-19.0f, 19.0f}) {
                float key = std::fabs(sdRoundBox(px - cx, py, 15, 15, 4)) - 2;
                // For the left key cx is -19 and s is 1, so the tip is at -25 and the open ends at
                // -14. The right key has s = -1, with its tip at 25 and ends at 14.
                float s = cx < 0 ? 1.0f : -1.0f;  // arrow points away from the middle
                float a1 = sdSegment(px, py, cx - 6 * s, 0, cx + 5 * s, 8) - 2.2f;
                float a2 = sdSegment(px, py, cx - 6 * s, 0, cx + 5 * s, -8) - 2.2f;
                d = std::min(d, std::min(key, std::min(a1, a2)));
            }
        } else {
            // A steering wheel: rim, hub and three spokes.
            float rim = std::fabs(sdCircle(px, py, 26)) - 4;
            float hub = sdCircle(px, py, 6);
            float s1 = sdSegment(px, py, 0, 0, -24, 4) - 3;
            float s2 = sdSegment(px, py, 0, 0, 24, 4) - 3;
            float s3 = sdSegment(px, py, 0, 0, 0, -24) - 3;
            // The smallest distance is the union of the shapes, so overlapping spokes, hub and rim
            // merge without seams.
            d = std::min({rim, hub, s1, s2, s3});
        }
        return over(withAlpha(ink, cover(d)), c);
    });
}

// A track thumbnail for the mission list: a stylised course on its ground colour.
std::shared_ptr<Sprite> trackSprite(int spot) {
    static const Color grounds[8] = {
        Color(0.18f, 0.32f, 0.48f, 1),  // 1 docks
        Color(0.32f, 0.33f, 0.37f, 1),  // 2 speed track
        Color(0.42f, 0.33f, 0.24f, 1),  // 3 mountain
        Color(0.28f, 0.3f, 0.36f, 1),   // 4 parking
        Color(0.45f, 0.4f, 0.3f, 1),    // 5 church
        Color(0.34f, 0.4f, 0.22f, 1),   // 6 homes
        Color(0.16f, 0.37f, 0.19f, 1),  // 7 forest
        Color(0.2f, 0.36f, 0.42f, 1),   // 8 bridge (and any other spot)
    };
    // Spots outside 1..8 fall to the nearest end: 0 uses the first entry and 12 the last. The
    // result is the index from 0 to 7 into all three tables.
    int i = std::clamp(spot, 1, 8) - 1;
    // The course: a closed curve r(t) = 1 + a cos(k t + p), different for every spot.
    const int lobes[8] = {2, 3, 4, 2, 5, 3, 2, 4};
    // The swing of the radius around 1: with 0.5 it goes from 0.5 to 1.5. Values near 1 would pull
    // the course into its own centre.
    const float amp[8] = {0.32f, 0.22f, 0.18f, 0.42f, 0.14f, 0.3f, 0.5f, 0.24f};
    std::vector<std::pair<float, float>> pts;
    for (int k = 0; k < 72; ++k) {
        // 72 points at steps of 5 degrees. The lobe counts are whole numbers, so the curve comes
        // back to its starting radius after a full turn.
        float t = float(k) / 72 * 2 * Mathf::PI;
        float r = 1 + amp[i] * std::cos(lobes[i] * t + float(i));
        // The radius is stretched to 52 across and 22 up around the centre (80, 45), so a plain
        // circle would become an oval of 104 by 44 in the 160 by 90 picture.
        pts.push_back({std::cos(t) * r * 52 + 80, std::sin(t) * r * 22 + 45});
    }
    // A first painting measures 72 segments for each of 14,400 pixels, about a million distances,
    // which is why it matters that the pixels are cached. The points are captured by copy; the
    // ground table is static and needs no capture.
    return sprite("ui-track-" + std::to_string(i + 1), 160, 90, [i, pts](float x, float y) {
        Color g = grounds[i];
        // Lightens the ground from 0.75 of its colour at the bottom to 1.1 at the top.
        float shade = 0.75f + 0.35f * (y / 90);
        Color c(g.r * shade, g.g * shade, g.b * shade, 1);
        float d = 1e3f;
        for (size_t k = 0; k < pts.size(); ++k) {
            auto& a = pts[k];
            // The remainder makes the last point connect to the first, which closes the course.
            auto& b = pts[(k + 1) % pts.size()];
            d = std::min(d, sdSegment(x, y, a.first, a.second, b.first, b.second));
        }
        // The light band is 11 pixels wide and the dark road over it 8, leaving a line of 1.5
        // pixels along each side.
        c = over(withAlpha(Color(0.95f, 0.95f, 0.95f, 1), cover(d - 5.5f)), c);
        c = over(withAlpha(Color(0.22f, 0.22f, 0.25f, 1), cover(d - 4)), c);
        float corner = sdRoundBox(x - 80, y - 45, 80, 45, 8);
        // Rounding comes last and scales the alpha, so it cuts both the ground and the course at
        // the corners.
        c.a *= cover(corner);
        return c;
    });
}

// The sprites and click sound shared by the widgets of one build. It is a local of the function
// that builds, so listeners and prefabs that outlive it copy the pointers they need and do not
// refer to the Kit itself.
struct Kit {
    std::shared_ptr<Sprite> round, outline, starOn, starOff, coin, lock, spark, damage;
    std::shared_ptr<Sprite> gyro1, gyro2, buttons1, buttons2, wheel1, wheel2;
    std::shared_ptr<Sprite> tracks[8];
    // Left empty by the constructor. buildDialogs sets it before calling the builders, because
    // each button copies it when made; the achievement screen and the minimap leave it empty, and
    // playClick then does nothing.
    Ref<AudioSource> click;

    Kit() {
        round = roundSprite();
        outline = outlineSprite();
        starOn = starSprite(true);
        starOff = starSprite(false);
        coin = coinSprite();
        lock = lockSprite();
        spark = sparkSprite();
        damage = damageSprite();
        gyro1 = controlSprite(CtrlIcon::Gyro, true);
        gyro2 = controlSprite(CtrlIcon::Gyro, false);
        buttons1 = controlSprite(CtrlIcon::Buttons, true);
        buttons2 = controlSprite(CtrlIcon::Buttons, false);
        wheel1 = controlSprite(CtrlIcon::Wheel, true);
        wheel2 = controlSprite(CtrlIcon::Wheel, false);
        // Spots count from 1 and the array from 0, so tracks[0] holds the picture of spot 1.
        for (int i = 0; i < 8; ++i) tracks[i] = trackSprite(i + 1);
    }
};

// ===================================================================== widgets

using ui::group;
using ui::rectOf;

// Places an element by its parent's top-left corner: x right, y down, canvas units.
void at(RectTransform* rt, float x, float y, float w, float h) { rt->Place({0, 1}, {x, -y}, {w, h}, {0, 1}); }
// Centred across its parent, y down from the parent's top; dx moves it off the middle.
void atTop(RectTransform* rt, float y, float w, float h, float dx = 0) {
    // The engine's y rises, so the distance down is negated. Anchor and pivot are both the middle
    // of the top edge, which makes y the gap between the two top edges.
    rt->Place({0.5f, 1}, {dx, -y}, {w, h}, {0.5f, 1});
}

// Creates an image that lets taps through, so decoration cannot block a button. Callers that need
// taps set raycastTarget again afterwards. Pass sliced only with a sprite that has a border, such
// as round or outline.
Image* image(Component* parent, const std::string& name, const Color& c, const std::shared_ptr<Sprite>& s = nullptr,
             bool sliced = false) {
    Image* img = RectTransform::CreateWith<Image>(name, parent);
    img->color = c;
    img->sprite = s;
    img->type = sliced ? ImageType::Sliced : ImageType::Simple;
    img->raycastTarget = false;
    return img;
}

// Like image, it does not catch taps, so a label on a button leaves the tap to the button. The
// size and position are up to the caller.
Text* text(Component* parent, const std::string& name, const std::string& s, int size, const Color& c,
           TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
    Text* t = RectTransform::CreateWith<Text>(name, parent);
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->raycastTarget = false;
    return t;
}

void playClick(const Ref<AudioSource>& click) {
    // The reference may be empty, as in a Kit without a click sound, so it is resolved and tested
    // at each press.
    if (AudioSource* a = click.get()) a->Play();
}

// Makes a coloured plate with a centred label and a click sound, but does not place it: the caller
// uses rectOf, either with a full placement or, inside a layout group, with a size alone. The
// sound is the first listener, added before those of the logic components. labelOut hands back the
// text when it is to be changed later.
Button* button(Component* parent, const std::string& name, const std::string& label, const Color& c, int size,
               const Kit& kit, Text** labelOut = nullptr) {
    Image* back = image(parent, name, c, kit.round, true);
    back->raycastTarget = true;
    Button* b = back->gameObject()->AddComponent<Button>();
    b->targetGraphic = back;
    // The state colours are multiplied with the plate's own colour, so one pair of factors serves
    // buttons of every colour: a little lighter when highlighted, a quarter darker when pressed.
    b->colors.highlightedColor = Color(1.08f, 1.08f, 1.08f, 1);
    b->colors.pressedColor = Color(0.75f, 0.75f, 0.75f, 1);
    Text* t = ui::label(back, "Label", label, size, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->rectTransform()->Stretch(6, 6, 2, 2);
    if (labelOut) *labelOut = t;
    Ref<AudioSource> click = kit.click;
    b->onClick.AddListener([click] { playClick(click); });
    return b;
}

// The full-screen dim behind a dialog; it also keeps taps from reaching the world.
void dim(Component* parent) { ui::dim(parent, kDim); }

// A dialog box centred on the screen with its coloured title band; returns the box.
RectTransform* dialogBox(Component* parent, const std::string& name, float w, float h, const Color& accent,
                         const std::string& title, const Kit& kit, Text** titleOut = nullptr, float band = 60) {
    Image* box = image(parent, name, kBox, kit.round, true);
    // A little above the middle: the speed read-out sits at the bottom centre.
    box->rectTransform()->Place({0.5f, 0.5f}, {0, 8}, {w, h});
    // Taps on empty parts of the box stop here.
    box->raycastTarget = true;
    Image* head = image(box, "Title", accent, kit.round, true);
    // The band is 16 narrower than the box and 8 below its top, so the margin is 8 on three sides.
    atTop(head->rectTransform(), 8, w - 16, band);
    Text* t = text(head, "Text", title, 32, kWhite, TextAnchor::MiddleCenter, true);
    t->rectTransform()->Stretch(10, 10, 4, 4);
    if (titleOut) *titleOut = t;
    return box->rectTransform();
}

// Takes y as the star's top edge but puts the pivot in its centre, so a change of scale keeps it
// in place. In the briefing the small stars (y 88, size 42) and the big one (y 84, size 50) all
// have their centres 109 below the top.
Image* star(Component* parent, const std::string& name, float x, float y, float size, const Kit& kit, bool on) {
    Image* s = image(parent, name, kWhite, on ? kit.starOn : kit.starOff);
    s->rectTransform()->Place({0.5f, 1}, {x, -y - size * 0.5f}, {size, size}, {0.5f, 0.5f});
    return s;
}

// ===================================================================== dialogs

void buildBriefing(ManageDialog* md, RectTransform* canvas, GameObject* root, const Kit& kit) {
    RectTransform* p = group(canvas, "LoadingMission");
    md->LoadingMission = p->gameObject();
    dim(p);
    // The logic object hangs under the root and not in the panel, because buildDialogs switches
    // the panels off; on the panel, the component would be inactive along with it. The win, lost,
    // pause and mission list builders do the same.
    GameObject* logic = GameObject::Create("LoadingMissionBox", root->transform());
    LoadingMissionGui* g = logic->AddComponent<LoadingMissionGui>();
    g->myDialogs = md;
    g->StarOn = kit.starOn;
    g->StarOff = kit.starOff;

    // ----- the briefing -----
    Text* title = nullptr;
    RectTransform* box = dialogBox(p, "UILoadingMission", 620, 404, kBlue, "", kit, &title, 70);
    // Low on the screen: the briefing shows a banner across the top (the speed read-out is hidden behind dialogs).
    box->Place({0.5f, 0.5f}, {0, -30}, {620, 404});
    g->UILoadingMission = box->gameObject();
    // The larger inset keeps the mission name below the small number line, which shares the title
    // band.
    title->rectTransform()->Stretch(10, 10, 26, 2);
    title->fontSize = 32;
    g->NameMission = title;
    Text* nb = text(box, "NbMission", "- Mission 1 - ", 17, kYellow, TextAnchor::MiddleCenter, true);
    atTop(nb->rectTransform(), 12, 400, 24);
    g->NbMission = nb;

    g->Star1 = star(box, "Star1", -52, 88, 42, kit, false);
    g->Star2 = star(box, "Star2", 0, 84, 50, kit, false);
    g->Star3 = star(box, "Star3", 52, 88, 42, kit, false);

    Text* l1 = text(box, "Label1", "Laps : 1", 19, kSoft);
    atTop(l1->rectTransform(), 142, 180, 28, -200);
    Text* l2 = text(box, "Label2", "Time : 00:00", 19, kSoft);
    atTop(l2->rectTransform(), 142, 200, 28, 0);
    Text* l3 = text(box, "Label3", "Bonus : +0% +0%", 19, kSoft);
    atTop(l3->rectTransform(), 142, 210, 28, 200);
    g->Label1 = l1;
    g->Label2 = l2;
    g->Label3 = l3;

    Text* obj = text(box, "Objective", "", 20, kWhite);
    atTop(obj->rectTransform(), 176, 560, 58);
    obj->lineSpacing = 1.1f;
    g->Objective = obj;

    Image* goalTile = image(box, "GoalTile", kTile, kit.round, true);
    atTop(goalTile->rectTransform(), 244, 262, 70, -140);
    Text* goalCap = text(goalTile, "Caption", "DRIFTPOINT GOAL", 13, kSoft, TextAnchor::MiddleCenter, true);
    atTop(goalCap->rectTransform(), 6, 250, 20);
    Text* goal = text(goalTile, "DriftPointGoal", "0", 30, kYellow, TextAnchor::MiddleCenter, true);
    atTop(goal->rectTransform(), 26, 250, 40);
    g->DriftPointGoal = goal;

    Image* prizeTile = image(box, "PrizeTile", kTile, kit.round, true);
    atTop(prizeTile->rectTransform(), 244, 262, 70, 140);
    Text* prizeCap = text(prizeTile, "Caption", "PRIZE", 13, kSoft, TextAnchor::MiddleCenter, true);
    atTop(prizeCap->rectTransform(), 6, 250, 20);
    Image* coin = image(prizeTile, "Coin", kWhite, kit.coin);
    atTop(coin->rectTransform(), 32, 28, 28, -92);
    Text* prize = text(prizeTile, "DriftCoinsPrize", "0", 30, kYellow, TextAnchor::MiddleRight, true);
    at(prize->rectTransform(), 58, 26, 100, 40);
    Text* prizeUnit = text(prizeTile, "Unit", "DriftCoins", 15, kSoft, TextAnchor::MiddleLeft);
    at(prizeUnit->rectTransform(), 164, 30, 92, 34);
    g->DriftCoinsPrize = prize;

    Text* loadingLabel = nullptr;
    // The waiting button and GO have the same place and size, so showing one and hiding the other
    // looks like a single button changing. GO starts inactive.
    Button* wait = button(box, "BtLoading", "LOADING", kWaiting, 24, kit, &loadingLabel);
    atTop(rectOf(wait), 334, 260, 56);
    wait->interactable = false;
    // A disabled button is tinted with this colour; plain white leaves the plate and its label at
    // full strength instead of fading them.
    wait->colors.disabledColor = Color(1, 1, 1, 1);
    g->BtLoading = wait;
    g->Loading = loadingLabel;
    Button* go = button(box, "BtGo", "GO !", kGreen, 30, kit);
    atTop(rectOf(go), 334, 260, 56);
    go->gameObject()->SetActive(false);
    g->BtGo = go;

    // ----- the refuel stop -----
    RectTransform* fuel = dialogBox(p, "UIRefuel", 560, 360, kOrange, "OUT OF FUEL", kit);
    g->UIRefuel = fuel->gameObject();
    Text* sub = text(fuel, "Info", "The tank is being filled up.", 17, kSoft);
    atTop(sub->rectTransform(), 78, 500, 26);
    Text* km = text(fuel, "KMtext", "Total Distance : 0.0 km", 22, kWhite);
    atTop(km->rectTransform(), 112, 500, 32);
    Text* speed = text(fuel, "Speedtext", "Max Speed : 0 km/h", 22, kWhite);
    atTop(speed->rectTransform(), 146, 500, 32);
    Text* stars = text(fuel, "Startext", "Bonus $$$ found : 0 / 10", 22, kYellow);
    atTop(stars->rectTransform(), 180, 500, 32);
    g->KMtext = km;
    g->Speedtext = speed;
    g->Startext = stars;
    Image* barBack = image(fuel, "ProgressBack", Color(0, 0, 0, 0.45f), kit.round, true);
    atTop(barBack->rectTransform(), 226, 440, 22);
    Image* bar = image(barBack, "Progress", Color(0.3f, 0.85f, 0.35f, 1));
    bar->rectTransform()->Stretch(4, 4, 4, 4);
    // Set after image(), which always chooses Simple or Sliced. With a horizontal fill the amount
    // runs from 0, empty, to 1, the full width, so progress needs no resizing.
    bar->type = ImageType::Filled;
    bar->fillMethod = ImageFillMethod::Horizontal;
    bar->fillAmount = 0;
    g->foregroundProgress = bar;
    Text* fuelLabel = nullptr;
    Button* fuelWait = button(fuel, "BtLoadingFUEL", "REFUEL", kWaiting, 24, kit, &fuelLabel);
    atTop(rectOf(fuelWait), 278, 260, 56);
    fuelWait->interactable = false;
    fuelWait->colors.disabledColor = Color(1, 1, 1, 1);
    g->BtLoadingFUEL = fuelWait;
    g->LoadingFUEL = fuelLabel;
    Button* fuelGo = button(fuel, "BtGoFUEL", "GO !", kGreen, 30, kit);
    atTop(rectOf(fuelGo), 278, 260, 56);
    fuelGo->gameObject()->SetActive(false);
    g->BtGoFUEL = fuelGo;
    // Both boxes share the LoadingMission panel. The refuel box starts hidden and the briefing box
    // visible, so opening the panel shows the briefing unless the logic swaps them.
    fuel->gameObject()->SetActive(false);
}

// A coin that flies from the stars to the balance and fades.
Prefab coinEffect(const Kit& kit, Vector2 from, Vector2 to) {
    // The prefab is stored in WinGui and runs long after this build, so it holds its own copy of
    // the sprite pointer.
    std::shared_ptr<Sprite> coin = kit.coin;
    return Prefab{
        "AddCoins", [coin, from, to] {
            RectTransform* rt = RectTransform::Create("AddCoins", static_cast<Transform*>(nullptr));
            rt->Place({0.5f, 0.5f}, from, {34, 34});
            Image* img = rt->gameObject()->AddComponent<Image>();
            img->sprite = coin;
            img->raycastTarget = false;
            Animator* a = rt->gameObject()->AddComponent<Animator>();
            AnimatorClip fly("Fly", 0.8f);
            fly.Add(AnimatedProperty::PositionX, AnimationCurve::EaseInOut(0, from.x, 0.8f, to.x));
            // The coin starts at from, rises 30 units in the first 0.35 seconds and then goes to
            // the target height, while x moves smoothly over the whole 0.8 seconds. Together they
            // give an arc.
            fly.Add(AnimatedProperty::PositionY,
                    AnimationCurve({Keyframe(0, from.y), Keyframe(0.35f, from.y + 30), Keyframe(0.8f, to.y)}));
            fly.Add(AnimatedProperty::Scale,
                    AnimationCurve({Keyframe(0, 0.3f), Keyframe(0.2f, 1.4f), Keyframe(0.8f, 0.7f)}));
            fly.Add(AnimatedProperty::Alpha, AnimationCurve({Keyframe(0, 1), Keyframe(0.6f, 1), Keyframe(0.8f, 0)}));
            a->AddState(fly);
            a->defaultState = "Fly";
            // Slightly longer than the 0.8 second clip, so the coin has faded completely before it
            // goes. Lengthening the clip means raising this too.
            Destroy(rt->gameObject(), 0.85f);
            return rt->gameObject();
        }};
}

void buildWin(ManageDialog* md, RectTransform* canvas, GameObject* root, const Kit& kit) {
    RectTransform* p = group(canvas, "WinUI");
    md->WinUI = p->gameObject();
    dim(p);
    GameObject* logic = GameObject::Create("WinBox", root->transform());
    WinGui* g = logic->AddComponent<WinGui>();
    g->myDialogs = md;
    g->StarOn = kit.starOn;
    g->StarOff = kit.starOff;
    g->colorGray = kGray;
    g->audioWin = addSound(logic, "jingle", 0.9f);
    g->audioStar = addSound(GameObject::Create("StarSound", logic->transform()), "whoosh", 0.8f);
    g->audioCoins = addSound(GameObject::Create("CoinSound", logic->transform()), "coin", 1.0f);

    const float W = 640, H = 430;
    RectTransform* box = dialogBox(p, "Box", W, H, kGreen, "MISSION COMPLETE", kit);
    g->Star1 = star(box, "Star1", -86, 80, 64, kit, true);
    g->Star2 = star(box, "Star2", 0, 72, 78, kit, true);
    g->Star3 = star(box, "Star3", 86, 80, 64, kit, true);

    Text* cap = text(box, "ScoreCaption", "DRIFTPOINTS", 13, kSoft, TextAnchor::MiddleCenter, true);
    atTop(cap->rectTransform(), 156, 300, 18);
    g->scoreCaption = cap;
    Text* score = text(box, "Score", "0 (+0%)", 30, kWhite, TextAnchor::MiddleCenter, true);
    atTop(score->rectTransform(), 174, 560, 38);
    g->myScore = score;

    // The three goals and their prizes; the row of the stars reached is lit.
    Image* table = image(box, "Goals", kTile, kit.round, true);
    atTop(table->rectTransform(), 218, 540, 104);
    // Pointers to the logic component's fields, so that one loop can fill the three numbered
    // pairs.
    Ref<Text>* goals[3] = {&g->goalScore1, &g->goalScore2, &g->goalScore3};
    Ref<Text>* coins[3] = {&g->coinScore1, &g->coinScore2, &g->coinScore3};
    for (int i = 0; i < 3; ++i) {
        // Rows start at 6, 37 and 68 in a table 104 high, each 28 tall.
        float y = 6 + i * 31.0f;
        // Row i shows i + 1 stars. The third row's last star runs from 62 to 84, which stays clear
        // of the goal text at 92.
        for (int k = 0; k <= i; ++k) {
            Image* s = image(table, "Star", kWhite, kit.starOn);
            at(s->rectTransform(), 18 + k * 22.0f, y + 3, 22, 22);
        }
        Text* goal =
            text(table, "Goal" + std::to_string(i + 1), ": DriftPoints > 0", 19, kWhite, TextAnchor::MiddleLeft);
        at(goal->rectTransform(), 92, y, 290, 28);
        *goals[i] = goal;
        Text* prize = text(table, "Coin" + std::to_string(i + 1), "+0", 19, kWhite, TextAnchor::MiddleRight, true);
        at(prize->rectTransform(), 390, y, 100, 28);
        *coins[i] = prize;
        Image* c = image(table, "CoinIcon", kWhite, kit.coin);
        at(c->rectTransform(), 498, y + 3, 22, 22);
    }

    // The wallet: coin, balance (counting up) and unit in one pill.
    Image* pill = image(box, "Wallet", kTile, kit.round, true);
    atTop(pill->rectTransform(), 324, 300, 40);
    Image* coin = image(pill, "TotalIcon", kWhite, kit.coin);
    coin->rectTransform()->Place({0, 0.5f}, {10, 0}, {30, 30}, {0, 0.5f});
    Text* total = text(pill, "TotalCoins", "0", 28, kYellow, TextAnchor::MiddleRight, true);
    total->rectTransform()->Place({0, 0.5f}, {46, 0}, {150, 40}, {0, 0.5f});
    g->totalCoins = total;
    Text* unit = text(pill, "TotalUnit", "DriftCoins", 16, kSoft, TextAnchor::MiddleLeft);
    unit->rectTransform()->Place({0, 0.5f}, {204, 1}, {90, 30}, {0, 0.5f});

    Button* retry = button(box, "BtRetry", "RETRY", kNeutral, 24, kit);
    atTop(rectOf(retry), 368, 230, 52, -130);
    Button* cont = button(box, "BtContinue", "CONTINUE", kGreen, 24, kit);
    atTop(rectOf(cont), 368, 230, 52, 130);
    g->btRetry = retry;
    g->btContinue = cont;
    // Coins fly from the big star down to the wallet's coin. They are made in the wallet
    // (the balance text's parent): positions from its centre, y up.
    const float walletY = 324 + 20, starY = 72 + 39;
    // With the present layout the wallet's middle is at 344 and the big star's at 111, so a coin
    // starts 233 above the wallet's centre. It ends at x = -125: half the pill's width of 300,
    // less the icon's margin of 10 and half its size of 30. These numbers repeat the placements
    // above, so moving the star, the pill or the icon means changing them here.
    g->AddCoinsObj = coinEffect(kit, {0, walletY - starY}, {-150 + 10 + 15, 0});
}

void buildLost(ManageDialog* md, RectTransform* canvas, GameObject* root, const Kit& kit) {
    RectTransform* p = group(canvas, "LostUI");
    md->LostUI = p->gameObject();
    dim(p);
    GameObject* logic = GameObject::Create("LostBox", root->transform());
    LostGui* g = logic->AddComponent<LostGui>();
    g->myDialogs = md;
    g->audioLost = addSound(logic, "crash", 0.6f);

    RectTransform* box = dialogBox(p, "Box", 600, 330, kRed, "MISSION FAILED", kit);
    Text* why = text(box, "FailedExplication", "You did not make it this time.", 23, kWhite);
    atTop(why->rectTransform(), 86, 540, 96);
    why->lineSpacing = 1.1f;
    g->textFailedExplication = why;

    Text* retryLabel = nullptr;
    Button* retry = button(box, "BtRetry", LostGui::RetryLabel, kGreen, 26, kit, &retryLabel);
    atTop(rectOf(retry), 190, 330, 56);
    g->btRetry = retry;
    g->myRetry = retryLabel;
    // The lower row stays centred when abort is hidden (after a fall in free drive).
    RectTransform* row = RectTransform::Create("Row", box);
    atTop(row, 258, 300, 50);
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->fitContent = true;
    layout->childExpand = false;
    layout->childAlignment = TextAnchor::MiddleCenter;
    Button* abort = button(row, "BtAbort", "ABORT", kRed, 22, kit);
    // Inside the row only the size is set; the layout group decides the position, so placing the
    // button by hand would have no lasting effect.
    rectOf(abort)->sizeDelta = {150, 50};
    g->myBTAbortMission = abort;
    Button* home = button(row, "BtHome", "MENU", kNeutral, 22, kit);
    rectOf(home)->sizeDelta = {150, 50};
    g->btHome = home;
}

void buildPause(ManageDialog* md, RectTransform* canvas, GameObject* root, const Kit& kit) {
    RectTransform* p = group(canvas, "PauseUI");
    md->PauseUI = p->gameObject();
    dim(p);
    GameObject* logic = GameObject::Create("PauseBox", root->transform());
    PauseGui* g = logic->AddComponent<PauseGui>();
    g->myDialogs = md;
    // In each pair 1 is the bright, selected picture and 2 the grey one.
    g->ctrlGyro1 = kit.gyro1;
    g->ctrlGyro2 = kit.gyro2;
    g->ctrlButton1 = kit.buttons1;
    g->ctrlButton2 = kit.buttons2;
    g->ctrlWheel1 = kit.wheel1;
    g->ctrlWheel2 = kit.wheel2;

    RectTransform* box = dialogBox(p, "Box", 730, 430, kSlate, "PAUSE", kit);

    // ----- options, on the left -----
    Image* opts = image(box, "Options", kTile, kit.round, true);
    at(opts->rectTransform(), 18, 82, 380, 330);
    Text* ctrl = text(opts, "TextControl", "Control : Buttons", 20, kWhite, TextAnchor::MiddleLeft, true);
    at(ctrl->rectTransform(), 18, 10, 340, 28);
    g->textControl = ctrl;
    // The starting pictures show the buttons mode as selected, in step with the text "Control :
    // Buttons" above.
    struct Choice {
        const char* name;
        const char* label;
        std::shared_ptr<Sprite> pic;
        Ref<Image>* field;
    } choices[3] = {{"CtrlGyro", "GYRO", kit.gyro2, &g->imgCtrlGyro},
                    {"CtrlButtons", "BUTTONS", kit.buttons1, &g->imgCtrlButton},
                    {"CtrlWheel", "WHEEL", kit.wheel2, &g->imgCtrlWheel}};
    for (int i = 0; i < 3; ++i) {
        Image* img = image(opts, choices[i].name, kWhite, choices[i].pic);
        // The columns start at 18, 136 and 254, each 104 wide, so the last ends at 358 inside the
        // 380-wide panel. The labels below use the same steps.
        at(img->rectTransform(), 18 + i * 118.0f, 44, 104, 86);
        img->raycastTarget = true;
        Button* b = img->gameObject()->AddComponent<Button>();
        b->targetGraphic = img;
        Ref<AudioSource> click = kit.click;
        b->onClick.AddListener([click] {
            playClick(click);
            TouchPadsView::Choose();  // a touch layout picked: its pads are drawn
        });
        Text* t = text(opts, std::string(choices[i].name) + "Label", choices[i].label, 13, kSoft,
                       TextAnchor::MiddleCenter, true);
        at(t->rectTransform(), 18 + i * 118.0f, 132, 104, 20);
        *choices[i].field = img;
    }

    // Left-hand layout: a tick box with its label (the label toggles too).
    Image* tick = image(opts, "OptLefthand", Color(0, 0, 0, 0.5f), kit.round, true);
    at(tick->rectTransform(), 18, 168, 34, 34);
    tick->raycastTarget = true;
    Toggle* toggle = tick->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = tick;
    Image* mark = image(tick, "Check", Color(0.35f, 0.9f, 0.4f, 1), kit.round, true);
    mark->rectTransform()->Stretch(7, 7, 7, 7);
    // The toggle shows and hides this mark as its value changes, so no listener is needed for the
    // tick itself.
    toggle->graphic = mark;
    Text* lh = text(tick, "Label", "Left hand", 20, kWhite, TextAnchor::MiddleLeft, true);
    lh->rectTransform()->Place({0, 0.5f}, {46, 0}, {200, 34}, {0, 0.5f});
    // Text made by text() ignores taps. As a child of the tick box this one passes its taps on to
    // the toggle.
    lh->raycastTarget = true;
    Ref<AudioSource> click = kit.click;
    toggle->onValueChanged.AddListener([click](bool) { playClick(click); });
    g->optLefthand = toggle;

    Text* q = text(opts, "TextQuality", "Quality : Normal", 20, kWhite, TextAnchor::MiddleLeft, true);
    at(q->rectTransform(), 18, 220, 340, 28);
    g->textQuality = q;
    Image* track = image(opts, "SliderQuality", Color(0, 0, 0, 0.5f), kit.round, true);
    at(track->rectTransform(), 30, 262, 320, 22);
    track->raycastTarget = true;
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = RectTransform::Create("Fill Area", track);
    fillArea->Stretch(4, 4, 4, 4);
    Image* fill = image(fillArea, "Fill", Color(0.3f, 0.62f, 1.0f, 1), kit.round, true);
    // The slider moves the fill and the handle through their anchors. These starting anchors match
    // the value 0.5 set below, and a sizeDelta of 0 makes the fill exactly as large as its anchors
    // span.
    fill->rectTransform()->anchorMin = {0, 0};
    fill->rectTransform()->anchorMax = {0.5f, 1};
    fill->rectTransform()->sizeDelta = {0, 0};
    RectTransform* handleArea = RectTransform::Create("Handle Slide Area", track);
    // The inset is about half the handle's width of 26, so the handle stays on the track at both
    // ends.
    handleArea->Stretch(12, 12, 0, 0);
    Image* handle = image(handleArea, "Handle", kWhite, kit.round, true);
    handle->rectTransform()->anchorMin = {0.5f, 0};
    handle->rectTransform()->anchorMax = {0.5f, 1};
    // The anchors span the track's full height, so 12 is added to it: the handle is 22 + 12 = 34
    // tall. Across, the anchors coincide and 26 is the actual width.
    handle->rectTransform()->sizeDelta = {26, 12};
    handle->raycastTarget = true;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->targetGraphic = handle;
    // Sets the starting position without calling listeners, so building the dialog does not count
    // as the player choosing a quality.
    slider->SetValueWithoutNotify(0.5f);
    g->sliderQuality = slider;
    Text* low = text(opts, "Low", "Low", 13, kSoft, TextAnchor::MiddleLeft);
    at(low->rectTransform(), 30, 290, 80, 18);
    Text* high = text(opts, "High", "High", 13, kSoft, TextAnchor::MiddleRight);
    at(high->rectTransform(), 270, 290, 80, 18);

    // ----- actions, on the right: hiding "retry mission" closes the gap -----
    RectTransform* actions = RectTransform::Create("Actions", box);
    at(actions, 414, 82, 298, 330);
    // The group stacks the buttons and gives them their width, hence the 0 in the sizes below. All
    // five take 56 + 4 * 50 plus four gaps of 10, which is 296 of the 330 available.
    auto* list = actions->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->spacing = 10;
    list->childExpand = true;
    Button* resume = button(actions, "BtResume", "RESUME", kGreen, 24, kit);
    rectOf(resume)->sizeDelta = {0, 56};
    Button* retry = button(actions, "BtRetryingMission", "RETRY MISSION", kNeutral, 21, kit);
    rectOf(retry)->sizeDelta = {0, 50};
    Text* respawnLabel = nullptr;
    Button* respawn = button(actions, "BtRespawn", "RESPAWN", kNeutral, 21, kit, &respawnLabel);
    rectOf(respawn)->sizeDelta = {0, 50};
    Button* garage = button(actions, "BtGarage", "GARAGE", kNeutral, 21, kit);
    rectOf(garage)->sizeDelta = {0, 50};
    Button* home = button(actions, "BtHome", "HOME", kNeutral, 21, kit);
    rectOf(home)->sizeDelta = {0, 50};
    g->btResume = resume;
    g->btRetryingMission = retry;
    g->btRespawn = respawn;
    g->textRespawn = respawnLabel;
    g->btGarage = garage;
    g->btHome = home;
}

// This dialog has no logic object of its own, so it takes no root: its two buttons are wired here
// directly.
void buildLowFps(ManageDialog* md, RectTransform* canvas, const Kit& kit) {
    RectTransform* p = group(canvas, "PauseLowFpsUI");
    md->PauseLowFpsUI = p->gameObject();
    dim(p);
    RectTransform* box = dialogBox(p, "Box", 580, 270, kOrange, "THE GAME RUNS SLOWLY", kit);
    Text* t = text(box, "Text", "Lower the graphics quality for a smoother drive?", 22, kWhite);
    atTop(t->rectTransform(), 84, 520, 70);
    Button* yes = button(box, "BtIncreasePerf", "YES, FASTER", kGreen, 22, kit);
    atTop(rectOf(yes), 182, 230, 54, -124);
    Button* no = button(box, "BtNo", "NO", kNeutral, 22, kit);
    atTop(rectOf(no), 182, 230, 54, 124);
    // The guard on "Fps" answers them; found when pressed, since it may come later.
    yes->onClick.AddListener([] {
        // Looked up afresh at each press; if there is no such object or component the press only
        // makes its click sound.
        if (GameObject* f = GameObject::Find("Fps"))
            if (Fps* fps = f->GetComponent<Fps>()) fps->onClick_FpsIncreasePerf();
    });
    no->onClick.AddListener([] {
        // The refusal goes through the ILowFpsGuard interface, whereas the other button needs the
        // Fps class itself.
        auto guard = PartnerRef<ILowFpsGuard>::On(GameObject::Find("Fps"));
        if (ILowFpsGuard* g = guard.get()) g->onClick_FpsNo();
    });
}

// One row of the mission list.
Prefab missionRow(const Kit& kit) {
    // Copied out of the Kit because the prefab creates rows later, when the Kit no longer exists.
    std::shared_ptr<Sprite> outline = kit.outline, round = kit.round, lock = kit.lock, damage = kit.damage,
                            starOff = kit.starOff;
    Ref<AudioSource> click = kit.click;
    return Prefab{"ItemMission", [=] {
                      RectTransform* rt = RectTransform::Create("ItemMission", static_cast<Transform*>(nullptr));
                      // Width 0 and a fixed height: the list's vertical layout group takes care of
                      // the width.
                      rt->sizeDelta = {0, 66};
                      GameObject* go = rt->gameObject();
                      Image* back = go->AddComponent<Image>();
                      back->sprite = round;
                      back->type = ImageType::Sliced;
                      back->color = Color(1, 1, 1, 0.07f);
                      ItemMission* item = go->AddComponent<ItemMission>();
                      Button* bt = go->AddComponent<Button>();
                      bt->targetGraphic = back;
                      bt->onClick.AddListener([click] {
                          // The sound is tied to the mission list step; a press in any other step
                          // stays silent.
                          if (Config::Step == Config::stepShowMissions) playClick(click);
                      });
                      item->bt = bt;
                      Image* box = image(rt, "Box", kWhite, outline, true);
                      box->rectTransform()->Stretch();
                      item->box = box;

                      Text* nb = text(rt, "NbMission", "1", 30, kWhite, TextAnchor::MiddleCenter, true);
                      nb->rectTransform()->Place({0, 0.5f}, {8, 0}, {52, 56}, {0, 0.5f});
                      item->nbMission = nb;
                      // Has no picture yet. The list component receives the eight track sprites
                      // separately, in buildMissionList.
                      Image* pic = image(rt, "Background", kWhite, nullptr);
                      pic->rectTransform()->Place({0, 0.5f}, {64, 0}, {104, 58}, {0, 0.5f});
                      item->background = pic;
                      Text* goal = text(rt, "DPGoal", "", 26, kYellow, TextAnchor::MiddleLeft, true);
                      goal->rectTransform()->Place({0, 0.5f}, {186, 8}, {250, 34}, {0, 0.5f});
                      // A drift goal is a short number; a second-catalogue row shows its name here, which
                      // shrinks to fit on one line.
                      goal->horizontalOverflow = HorizontalWrapMode::Overflow;
                      goal->resizeTextForBestFit = true;
                      goal->resizeTextMinSize = 12;
                      goal->resizeTextMaxSize = 26;
                      item->DPGoal = goal;
                      Text* tile = text(rt, "DPTile", "DriftPoint", 14, kSoft, TextAnchor::MiddleLeft);
                      tile->rectTransform()->Place({0, 0.5f}, {187, -17}, {190, 20}, {0, 0.5f});
                      item->DPTile = tile;
                      Ref<Image>* stars[3] = {&item->star1, &item->star2, &item->star3};
                      for (int i = 0; i < 3; ++i) {
                          Image* s = image(rt, "Star" + std::to_string(i + 1), kWhite, starOff);
                          // Measured from the right edge, the stars are centred at -196, -160 and
                          // -124, which leaves room for the damage mark at -86 and the padlock at
                          // -36.
                          s->rectTransform()->Place({1, 0.5f}, {-196 + i * 36.0f, 0}, {34, 34}, {0.5f, 0.5f});
                          *stars[i] = s;
                      }
                      Image* dmg = image(rt, "CarDamaged", kWhite, damage);
                      dmg->rectTransform()->Place({1, 0.5f}, {-86, 0}, {30, 30}, {0.5f, 0.5f});
                      dmg->gameObject()->SetActive(false);
                      item->CarDamaged = dmg->gameObject();

                      // Locked: the row darkens and shows the lock.
                      Image* shade = image(rt, "Locked", Color(0.02f, 0.03f, 0.06f, 0.62f), round, true);
                      // Created after the rest of the row, so it is drawn over the number, picture
                      // and stars and darkens them all. Anything added to the row later in this
                      // function would lie on top of the shade.
                      shade->rectTransform()->Stretch();
                      Image* padlock = image(shade, "Lock", kWhite, lock);
                      padlock->rectTransform()->Place({1, 0.5f}, {-36, 0}, {34, 34}, {0.5f, 0.5f});
                      Text* locked = text(shade, "Text", "Get 5 stars in the group above", 15, kSoft,
                                          TextAnchor::MiddleLeft, true);
                      locked->rectTransform()->Place({0, 0.5f}, {186, 0}, {260, 30}, {0, 0.5f});
                      shade->gameObject()->SetActive(false);
                      item->Locked = shade->gameObject();
                      return go;
                  }};
}

void buildMissionList(ManageDialog* md, RectTransform* canvas, GameObject* root, const Kit& kit) {
    RectTransform* p = group(canvas, "MissionsUI");
    md->MissionsUI = p->gameObject();
    dim(p);
    GameObject* logic = GameObject::Create("MissionsBox", root->transform());
    MissionsGui* g = logic->AddComponent<MissionsGui>();
    g->myDialogs = md;
    g->staron = kit.starOn;
    g->staroff = kit.starOff;
    // Pointers to the eight separate fields, in order, so that track1 receives the picture of spot
    // 1 and track8 that of spot 8.
    std::shared_ptr<Sprite>* tracks[8] = {&g->track1, &g->track2, &g->track3, &g->track4,
                                          &g->track5, &g->track6, &g->track7, &g->track8};
    for (int i = 0; i < 8; ++i) *tracks[i] = kit.tracks[i];

    RectTransform* box = dialogBox(p, "Box", 720, 436, kBlue, "MISSIONS", kit, nullptr, 54);
    Button* close = button(box, "BtClose", "X", kRed, 26, kit);
    rectOf(close)->Place({1, 1}, {-14, -12}, {50, 46}, {1, 1});
    g->btClose = close;

    Image* view = image(box, "Scroll", Color(0, 0, 0, 0.25f), kit.round, true);
    at(view->rectTransform(), 14, 70, 692, 352);
    view->raycastTarget = true;
    // Clips the rows to the visible window; without it the scrolled content would be drawn over
    // the title and beyond the box.
    view->gameObject()->AddComponent<RectMask2D>();
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = RectTransform::Create("Content", view);
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    // Anchored and pivoted at the top, so the list starts with its first row and grows downwards
    // as rows are added.
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {0, 400};
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->padding = RectOffset(8, 8, 8, 8);
    layout->spacing = 6;
    // Fits the content's height to its rows, replacing the starting 400, so that the scroll range
    // follows the length of the list.
    layout->fitContent = true;
    scroll->content = content;
    scroll->viewport = view->rectTransform();
    scroll->horizontal = false;
    scroll->scrollSensitivity = 40;
    g->Content = content;

    // One header per group of five built-in missions; the list moves each in front of its
    // group's rows. The named groups of the second catalogue get theirs from GroupHeaderObj.
    size_t count = 0;
    // Null entries and missions with a named group are left out, since the numbered headers are
    // for the rest.
    for (const auto& m : Config::AllMissions)
        if (m && m->group.empty()) ++count;
    // At least 24 missions are assumed, so headers exist even when the catalogue is still empty or
    // short.
    count = std::max<size_t>(count, 24);
    // Division rounded up, so a group that is not full still gets its header. With 24 missions and
    // groups of five it is 28 / 5 = 5 headers, the last titled "MISSIONS 21 - 25". The titles
    // below count with a plain 5, so a change of GroupSize has to be carried over there.
    const size_t groups = (count + MissionsGui::GroupSize - 1) / MissionsGui::GroupSize;
    // Serves both the numbered headers made now and the prefab for named groups, so they look
    // alike. It owns a copy of the coin sprite because the prefab keeps the lambda after the Kit
    // is gone.
    auto header = [coinPic = kit.coin](Transform* parent, const std::string& objName, const std::string& title) {
        RectTransform* head = RectTransform::Create(objName, parent);
        head->sizeDelta = {0, 34};
        Text* name = text(head, "Name", title, 17, kSoft, TextAnchor::MiddleLeft, true);
        name->rectTransform()->Stretch(10, 200, 0, 0);
        Text* prize = text(head, "Prize", "0", 20, kYellow, TextAnchor::MiddleRight, true);
        prize->rectTransform()->Place({1, 0.5f}, {-124, 0}, {120, 30}, {1, 0.5f});
        Image* coin = image(head, "Coin", kWhite, coinPic);
        coin->rectTransform()->Place({1, 0.5f}, {-98, 0}, {24, 24}, {0.5f, 0.5f});
        Text* unit = text(head, "Unit", "DriftCoins", 14, kSoft, TextAnchor::MiddleLeft);
        unit->rectTransform()->Place({1, 0.5f}, {-82, 0}, {80, 30}, {0, 0.5f});
        return head;
    };
    for (size_t i = 0; i < groups; ++i) {
        RectTransform* head = header(content->transform(), "Group" + std::to_string(i + 1),
                                     "MISSIONS " + std::to_string(i * 5 + 1) + " - " + std::to_string(i * 5 + 5));
        // The entries follow the order of the groups, so index 0 is the prize of the first five
        // missions. The child is found by the name "Prize" given in the lambda and the result is
        // used without a test, so the two names must be changed together.
        g->allDCPrize.push_back(head->transform()->Find("Prize")->GetComponent<Text>());
    }
    g->GroupHeaderObj =
        Prefab{"MissionGroupHeader", [header] { return header(nullptr, "GroupHeader", "")->gameObject(); }};
    g->ItemMissionObj = missionRow(kit);
}

// Unlike the dialogs this has no dim behind it: it is a small box at the bottom edge, and the
// world stays visible around it.
void buildPopUp(ManageDialog* md, RectTransform* canvas, const Kit& kit) {
    RectTransform* pop = group(canvas, "PopUpForMission");
    md->popUpForMission = pop->gameObject();
    Image* box = image(pop, "Box", kBox, kit.round, true);
    box->rectTransform()->Place({0.5f, 0}, {0, 26}, {460, 150}, {0.5f, 0});
    box->raycastTarget = true;
    Text* t = text(box, "Text", "Start this mission?", 26, kWhite, TextAnchor::MiddleCenter, true);
    atTop(t->rectTransform(), 14, 420, 40);
    Button* start = button(box, "BtStart", "START", kGreen, 24, kit);
    atTop(rectOf(start), 70, 190, 56, -104);
    Button* cancel = button(box, "BtCancel", "CANCEL", kNeutral, 24, kit);
    atTop(rectOf(cancel), 70, 190, 56, 104);
    md->missionStartBtn = start;
    md->missionCancelBtn = cancel;
    // The box is switched off, not the group that popUpForMission points to, and buildDialogs
    // leaves this group out of its own list. Showing the question therefore takes the box as well
    // as the canvas.
    box->gameObject()->SetActive(false);
}

// ===================================================================== achievement screen

GameObject* buildAchievementScreen() {
    // This Kit gets no click sound, so the two buttons of this screen are silent apart from what
    // their own logic plays.
    Kit kit;
    Canvas* canvas = Canvas::Create("Achievement");
    // Above the dialog canvas, which uses 20, so the screen covers a dialog that is still open.
    canvas->sortingOrder = 40;
    // Screens wider than 800:480 are scaled by height and narrower ones by width, so the layout
    // fits both ways: 1920 by 1080 (1.78) gives 1, 1024 by 768 (1.33) gives 0. The cast avoids
    // integer division, and the max guards against a height of 0.
    canvas->matchWidthOrHeight = float(Screen::width()) / std::max(1, Screen::height()) >= 800.0f / 480 ? 1.0f : 0.0f;
    GameObject* go = canvas->gameObject();
    AchievementScreen* screen = go->AddComponent<AchievementScreen>();
    RectTransform* root = go->GetComponent<RectTransform>();
    dim(root);
    screen->music = addSound(go, "jingle", 1.0f);

    // Three fireworks behind the box: a ring of sparks that grows and fades.
    const Vector2 spots[3] = {{-250, 120}, {250, 110}, {0, 175}};
    const Color colours[3] = {Color(1, 0.45f, 0.3f, 1), Color(0.4f, 0.8f, 1, 1), Color(1, 0.9f, 0.35f, 1)};
    for (int i = 0; i < 3; ++i) {
        RectTransform* fw = RectTransform::Create("Firework" + std::to_string(i + 1), root);
        fw->Place({0.5f, 0.5f}, spots[i], {10, 10});
        // The group lets one alpha fade all the sparks together and keeps the ring from catching
        // taps.
        fw->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        for (int k = 0; k < 14; ++k) {
            float a = float(k) / 14 * 2 * Mathf::PI;
            Image* s = image(fw, "Spark", colours[i], kit.spark);
            // Even sparks sit at 92 and odd ones at 70. As 14 is even, the alternation also holds
            // where the ring closes.
            float r = (k % 2 ? 70.0f : 92.0f);
            s->rectTransform()->Place({0.5f, 0.5f}, {std::cos(a) * r, std::sin(a) * r}, {18, 18});
        }
        Animator* anim = fw->gameObject()->AddComponent<Animator>();
        // The state takes its name from AchievementScreen, which is given these animators to play.
        // No default state is set.
        AnimatorClip burst(AchievementScreen::BurstState, 1.1f);
        burst.Add(AnimatedProperty::Scale,
                  AnimationCurve({Keyframe(0, 0.1f), Keyframe(0.35f, 1.0f), Keyframe(1.1f, 1.3f)}));
        burst.Add(AnimatedProperty::Alpha, AnimationCurve({Keyframe(0, 1), Keyframe(0.5f, 1), Keyframe(1.1f, 0)}));
        anim->AddState(burst);
        // Hidden until the clip runs, whose alpha curve starts at 1.
        fw->gameObject()->GetComponent<CanvasGroup>()->alpha = 0;
        screen->fireworks.push_back(anim);
    }

    RectTransform* box = dialogBox(root, "Box", 520, 320, Color(0.85f, 0.6f, 0.1f, 1), "ACHIEVEMENT UNLOCKED", kit);
    Image* trophy = image(box, "Star", kWhite, kit.starOn);
    atTop(trophy->rectTransform(), 76, 96, 96);
    Text* line = text(box, "Milestone", "", 24, kWhite, TextAnchor::MiddleCenter, true);
    atTop(line->rectTransform(), 176, 480, 40);
    screen->textMilestone = line;
    Button* back = button(box, "BtBack", "BACK", kNeutral, 22, kit);
    atTop(rectOf(back), 240, 200, 54, -110);
    Button* garage = button(box, "BtGarage", "GARAGE", kGreen, 22, kit);
    atTop(rectOf(garage), 240, 200, 54, 110);
    screen->btBack = back;
    screen->btGarage = garage;
    return go;
}

void buildDialogs(ManageDialog* md, GameObject* gui) {
    Kit kit;
    AudioSource* click = addSound(GameObject::Create("Click", gui->transform()), "click", 0.8f);
    click->ignoreListenerPause = true;  // the pause dialog's buttons click too
    // Must come before the builders run, since the buttons copy this reference as they are
    // created.
    kit.click = click;

    Canvas* canvas = Canvas::Create("DialogCanvas", gui->transform());
    canvas->sortingOrder = 20;
    // The unit of all the sizes and positions in the builders: a layout screen of 800 by 480,
    // which the canvas scales to the real one.
    canvas->referenceResolution = {800, 480};
    md->Canvas = canvas->gameObject();
    RectTransform* root = canvas->gameObject()->GetComponent<RectTransform>();

    // Later siblings are drawn over earlier ones, so the start question lies beneath the dialogs
    // and the mission list on top.
    buildPopUp(md, root, kit);
    buildBriefing(md, root, gui, kit);
    buildWin(md, root, gui, kit);
    buildLost(md, root, gui, kit);
    buildPause(md, root, gui, kit);
    buildLowFps(md, root, kit);
    buildMissionList(md, root, gui, kit);

    // Done once everything is built, so that no dialog is open at the start. The canvas goes off
    // as well, which means that showing a dialog takes both the canvas and its panel.
    for (const Ref<GameObject>* p :
         {&md->LoadingMission, &md->WinUI, &md->LostUI, &md->PauseUI, &md->PauseLowFpsUI, &md->MissionsUI})
        if (GameObject* o = p->get()) o->SetActive(false);
    canvas->gameObject()->SetActive(false);
}

}  // namespace

// ===================================================================== public

void MissionDialogs::RegisterPrefabs() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    // A screen registered earlier under this name is kept, so repeated calls do no harm and other
    // content can supply its own.
    if (!rt->resources().Has<Prefab>(ManageDialog::AchievementResource))
        rt->resources().Register<Prefab>(ManageDialog::AchievementResource, [] {
            // The registration stores just a recipe: the sprites and widgets are made when the
            // prefab is instantiated, not here.
            return std::make_shared<Prefab>(Prefab{ManageDialog::AchievementResource, buildAchievementScreen});
        });
}

ManageDialog* MissionDialogs::Build(GameObject* guiRoot) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    AudioModule::Install(*rt);  // the sound loader
    RegisterPrefabs();
    // Paired with EndBuild below. There is no return between the two, and a new one would have to
    // close the build first.
    rt->BeginBuild();
    GameObject* gui = guiRoot;
    // An object already named "GuiManager" is used as it is. Any other root gets a child of that
    // name, and a null root gives an object without a parent.
    if (!gui || gui->name != "GuiManager")
        gui = GameObject::Create("GuiManager", guiRoot ? guiRoot->transform() : nullptr);
    ManageDialog* md = gui->GetComponent<ManageDialog>();
    // An existing manager is reused, but buildDialogs still creates a new canvas and points the
    // manager's fields at it, so Build is meant to run once for each root.
    if (!md) md = gui->AddComponent<ManageDialog>();
    // The drift panel hangs below the dialog manager, which hides it behind every dialog.
    DriftManager* drift = gui->GetComponentInChildren<DriftManager>(true);
    // A drift manager anywhere in the scene, active or not, is preferred to building a second one.
    // Whichever is found or made becomes CanvasDrift.
    if (!drift) drift = rt->FindObjectOfType<DriftManager>(true);
    if (!drift) drift = DriftPanel::Build(gui->transform());
    if (drift) md->CanvasDrift = drift->gameObject();
    buildDialogs(md, gui);
    rt->EndBuild();
    return md;
}

ManageDialog* BuildMissionDialogs(GameObject* guiRoot) { return MissionDialogs::Build(guiRoot); }

MiniMap* MissionDialogs::BuildMiniMap(Transform* parent, std::vector<MiniMapPolyline> roads) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    AudioModule::Install(*rt);
    // Before Config is initialised its ratio cannot be used, so the scale comes from the screen
    // height against the 480 of the layout.
    const float scale = Config::isInitailzed ? Config::WidthRatio : float(Screen::height()) / 480.0f;
    // Whole pixels, and never below 75. On a screen 1080 high without Config the scale is 2.25 and
    // the side 337.5, rounded to 338.
    const float side = std::round(150 * std::max(scale, 0.5f));
    MiniMap* map = MiniMap::Create("MiniMap", parent, side);
    if (!map) return nullptr;
    map->SetRoads(std::move(roads));
    // Needed here for the rounded sprite. The click sound stays empty, since the map button brings
    // its own sound.
    Kit kit;
    // Opened after the last early return, so each BeginBuild meets its EndBuild.
    rt->BeginBuild();
    RectTransform* frame = map->frame();

    // The map button covers the map: a tap widens it to the whole world and back.
    RectTransform* mapButton = RectTransform::Create("MapButton", frame);
    mapButton->Stretch();
    Image* hit = mapButton->gameObject()->AddComponent<Image>();
    // Fully transparent: the image is there to give the button an area to hit, while the map stays
    // visible beneath it.
    hit->color = Color(1, 1, 1, 0);
    Button* b = mapButton->gameObject()->AddComponent<Button>();
    b->targetGraphic = hit;
    MapGui* mg = mapButton->gameObject()->AddComponent<MapGui>();
    mg->miniMap = map;
    mg->button = b;
    mg->sound = addSound(mapButton->gameObject(), "whoosh", 0.5f);

    // Hide: a small tab under the map's left corner; show: the same tab in the corner.
    const float tab = std::round(side * 0.26f);
    Image* hideBack = image(frame, "HideMiniMap", Color(0.05f, 0.06f, 0.09f, 0.85f), kit.round, true);
    // Anchored at the frame's lower left corner with the pivot at the tab's own top left, so it
    // hangs just below the map.
    hideBack->rectTransform()->Place({0, 0}, {0, 0}, {tab * 1.6f, tab * 0.8f}, {0, 1});
    hideBack->raycastTarget = true;
    Button* hide = hideBack->gameObject()->AddComponent<Button>();
    hide->targetGraphic = hideBack;
    Text* ht = text(hideBack, "Label", "HIDE", int(std::round(tab * 0.34f)), kWhite, TextAnchor::MiddleCenter, true);
    ht->rectTransform()->Stretch();

    // The show tab belongs to the canvas and not to the frame, so it does not vanish together with
    // the map it brings back. The ShowMiniMap component sits on the canvas for the same reason.
    Canvas* canvas = frame->canvas();
    Image* showBack = image(canvas, "ShowMiniMap", Color(0.05f, 0.06f, 0.09f, 0.85f), kit.round, true);
    // Under the corner rather than in it: a running mission writes its goal and clock in the top-right corner.
    showBack->rectTransform()->Place({1, 1}, {-6, -side}, {tab * 1.6f, tab * 0.8f}, {1, 1});
    showBack->raycastTarget = true;
    Button* show = showBack->gameObject()->AddComponent<Button>();
    show->targetGraphic = showBack;
    Text* st = text(showBack, "Label", "MAP", int(std::round(tab * 0.36f)), kWhite, TextAnchor::MiddleCenter, true);
    st->rectTransform()->Stretch();

    ShowMiniMap* smm = canvas->gameObject()->AddComponent<ShowMiniMap>();
    smm->miniMap = map->gameObject();
    smm->showMiniMapBtn = show;
    smm->hideMiniMapBtn = hide;
    rt->EndBuild();
    return map;
}

// Turns roads into flat lines for the map, seen from above: x and z are kept and height is
// dropped. The order of the roads is preserved, apart from those left out at the end of the loop.
std::vector<MiniMapPolyline> MissionDialogs::RoadsOf(const WorldData& world) {
    std::vector<MiniMapPolyline> out;
    for (const RoadData& r : world.roads) {
        MiniMapPolyline line;
        line.width = r.width;
        line.closed = r.closed;
        // Either sign is enough: the kind "track" or a track spot above 0.
        line.track = r.kind == "track" || r.trackSpot > 0;
        // The samples are used when there are some; otherwise the line falls back to the road's
        // own points.
        if (!r.samples.empty())
            for (const PathSample& s : r.samples) line.points.push_back({s.position.x, s.position.z});
        else
            for (const PathPoint& p : r.points) line.points.push_back({p.x, p.z});
        // Fewer than two points make no line, so empty and single-point roads are dropped, even
        // when marked closed.
        if (line.points.size() >= 2) out.push_back(std::move(line));
    }
    return out;
}

}  // namespace sp
