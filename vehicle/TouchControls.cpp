/*
 * Creates the touch controls as child objects, paints their textures in code and places them for
 * the screen. Build stores each pad in GetButtons, and Layout works only from those references, so
 * it can be called again for another size or hand without rebuilding. All positions are worked out
 * for the left-hand layout and flipped at the end if needed.
 */
#include "vehicle/TouchControls.h"

#include <cmath>
#include <memory>

#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "platform/vehicle/DrivingButtons.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiButton.h"
#include "vehicle/GuiPad.h"
#include "vehicle/GuiPadFeeder.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GuiSteerWheel.h"
#include "vehicle/GuiTexture.h"

namespace sp {

namespace {

// Side of the square textures in pixels. The rim, spoke and corner sizes below are pixel counts
// too, so they don't scale with it.
constexpr int kTex = 64;

// A soft rounded panel (or a disc) with a brighter rim; alpha only, tinted when drawn.
std::shared_ptr<Texture2D> panelTexture(bool disc) {
    auto t = std::make_shared<Texture2D>(kTex, kTex, false);
    std::vector<Color> px(size_t(kTex * kTex));
    float c = (kTex - 1) * 0.5f;
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            // Signed distance to the outline: negative inside, positive outside.
            float d;
            if (disc) {
                d = std::hypot(x - c, y - c) - c;
            } else {
                // Distance to a rectangle with corners of radius 10. The middle of the left edge
                // gives 0 and is rim, the corner pixel gives about 4.1 and is clear, and the
                // centre gives -31.5 and is fill.
                float r = 10, qx = std::fabs(x - c) - (c - r), qy = std::fabs(y - c) - (c - r);
                d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            }
            float a = d > 0 ? 0.0f : (d > -3 ? 0.9f : 0.35f);
            px[size_t(y * kTex + x)] = Color(1, 1, 1, a);
        }
    t->SetPixels(px);
    t->Apply();
    return t;
}

// A steering wheel: a rim and three spokes, with a mark at the top to show its turn.
std::shared_ptr<Texture2D> wheelTexture() {
    auto t = std::make_shared<Texture2D>(kTex, kTex, false);
    std::vector<Color> px(size_t(kTex * kTex), Color(1, 1, 1, 0));
    float c = (kTex - 1) * 0.5f;
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            float dx = x - c, dy = y - c, r = std::hypot(dx, dy);
            float a = 0;
            // The tests run in order and later ones overwrite earlier ones, so the top mark has to
            // come last to stand out from the rim.
            if (r <= c && r >= c - 6) a = 0.9f;
            if (r < 7) a = 0.9f;
            float ang = std::atan2(dy, dx) * Mathf::Rad2Deg;
            // The angle to the spoke times the radius is an arc length in pixels, which keeps a
            // spoke about 6 pixels wide all the way out instead of widening like a wedge. -90
            // points down, as rows count upwards.
            for (float spoke : {0.0f, 180.0f, -90.0f})
                if (r < c - 4 && std::fabs(Mathf::DeltaAngle(ang, spoke)) * Mathf::Deg2Rad * r < 3) a = 0.8f;
            if (r <= c && r >= c - 8 && std::fabs(dx) < 3 && dy > 0) a = 1;  // the top mark (row 0 is the bottom)
            px[size_t(y * kTex + x)] = Color(1, 1, 1, a);
        }
    t->SetPixels(px);
    t->Apply();
    return t;
}

// The picture is added before the pad component, on the same object, where Layout later finds it.
// Pass a null picture when the caller has no use for it.
template <class P>
P* addPad(GameObject* root, const char* name, std::shared_ptr<Texture> tex, GuiTexture** picture) {
    GameObject* go = GameObject::Create(name, root->transform());
    auto* pic = go->AddComponent<GuiTexture>();
    pic->texture = std::move(tex);
    if (picture) *picture = pic;
    return go->AddComponent<P>();
}

// Flips about the screen's vertical centre line: on a width of 800, x 32 with width 120 becomes x
// 648. The size and height above the bottom stay the same.
Rect mirrored(const Rect& r, int w, bool mirror) {
    return mirror ? Rect(float(w) - r.x - r.width, r.y, r.width, r.height) : r;
}

void place(const Ref<GuiTexture>& pic, const Rect& r) {
    if (pic) pic->pixelInset = r;
}

}  // namespace

Rect TouchControls::CenterZone(int w, int h, float ratio) {
    // Leaves room for a pad and its margins on both sides, so mirroring needs no change here. At
    // ratio 1 on 800 x 480, m is 265.8 and the zone is 268.4 wide and 240 high, starting at y 168.
    // A narrow screen gives width 0, not a negative one.
    float m = PadSize * ratio * 1.1f + Margin * ratio * 1.5f;
    return Rect(m, float(h) * 0.35f, Mathf::Max(0.0f, float(w) - 2 * m), float(h) * 0.5f);
}

GameObject* TouchControls::Build(Transform* parent) {
    GameObject* root = GameObject::Create("TouchControls", parent);
    auto* gb = root->AddComponent<GetButtons>();
    root->AddComponent<GuiPadFeeder>();
    // After the feeder, so it reads this frame's presses. The player's car takes its inputs
    // from the command layer, never straight from the buttons.
    root->AddComponent<DrivingButtons>()->feedVehicles = false;
    // One panel serves both pads and one disc both buttons; the textures are shared, so changing
    // one later changes both users.
    auto panel = panelTexture(false);
    auto disc = panelTexture(true);
    gb->padLeftPad = addPad<GuiPadVertical>(root, "LeftPad", panel, nullptr);
    gb->padRightPad = addPad<GuiPadHorizontale>(root, "RightPad", panel, nullptr);
    GuiTexture* wheelPic = nullptr;
    GuiSteerWheel* wheel = addPad<GuiSteerWheel>(root, "SteerPad", wheelTexture(), &wheelPic);
    wheel->wheelTexture = wheelPic;
    gb->padSteerPad = wheel;
    GuiTexture* centrePic = nullptr;
    GuiPad* centre = addPad<GuiPad>(root, "CenterPad", nullptr, &centrePic);
    centre->guiCenter = centrePic;
    gb->padCenterPad = centre;
    gb->buttonBreak = addPad<GuiButton>(root, "BreakButton", disc, nullptr);
    gb->buttonHandbrake = addPad<GuiButton>(root, "HandbrakeButton", disc, nullptr);
    // Must come after all the pads are stored, since Layout skips the empty references.
    Layout(*gb, Screen::width(), Screen::height(), Config::WidthRatio, Config::leftHand);
    return root;
}

void TouchControls::Layout(GetButtons& gb, int w, int h, float ratio, bool leftHand) {
    float pad = PadSize * ratio, btn = ButtonSize * ratio, m = Margin * ratio;
    bool mirror = !leftHand;
    auto pic = [](Component* c) { return Ref<GuiTexture>(c ? c->GetComponent<GuiTexture>() : nullptr); };

    // Rectangles are in screen pixels with y up. On 800 x 480 at ratio 1 the throttle is 120 x
    // 188.1 at x 32, the handbrake starts at x 168 and the wheel at x 570.
    Rect throttle(m, m, btn * 1.25f, pad * 0.95f);  // its top stays below the dashboard
    Rect handbrake(throttle.x + throttle.width + m * 0.5f, m, btn, btn);
    // Shares the corner with the wheel, which is fine because the pad mode shows only one of them.
    Rect side(float(w) - m - pad * 1.4f, m, pad * 1.4f, btn * 1.2f);
    Rect wheel(float(w) - m - pad, m, pad, pad);
    // Above the steering pads, at the wheel's left edge: clear of the minimap's corner and
    // of its show/hide button.
    float lb = btn * 0.8f;
    Rect lights(float(w) - m - pad, m + pad + m * 0.5f, lb, lb);

    place(pic(gb.padLeftPad.get()), mirrored(throttle, w, mirror));
    place(pic(gb.buttonHandbrake.get()), mirrored(handbrake, w, mirror));
    place(pic(gb.padRightPad.get()), mirrored(side, w, mirror));
    // The wheel and the centre pad name their own picture, which is preferred; the one on the
    // pad's object is the fallback.
    if (GuiSteerWheel* s = gb.padSteerPad.get())
        place(s->wheelTexture ? s->wheelTexture : pic(s), mirrored(wheel, w, mirror));
    place(pic(gb.buttonBreak.get()), mirrored(lights, w, mirror));
    if (GuiPad* c = gb.padCenterPad.get()) place(c->guiCenter ? c->guiCenter : pic(c), CenterZone(w, h, ratio));

    // Starting follows the placing, so each pad begins with its new rectangle already set.
    if (auto* p = gb.padLeftPad.get()) p->StartMe();
    if (auto* p = gb.padRightPad.get()) p->StartMe();
    if (auto* p = gb.padSteerPad.get()) p->StartMe();
    if (auto* p = gb.padCenterPad.get()) p->StartMe();
    if (auto* p = gb.buttonBreak.get()) p->StartMe();
    if (auto* p = gb.buttonHandbrake.get()) p->StartMe();
}

}  // namespace sp
