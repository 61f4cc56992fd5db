/*
 * Builds the splash and menu scenes entirely in code and registers them with the runtime, along
 * with a direct way into the garage. BuildMenu creates the Menu46 controller before the panels;
 * each panel builder then creates its widgets, stores the ones the controller needs in its fields
 * and points their clicks back at it through weak references. The panels share one canvas and all
 * but the main one are switched off at the end. A static flag on Menu46 decides whether the scene
 * becomes the menu or the garage. The pictures and music are computed here too.
 */
#include "content/MenuScenes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ads/AdmobController.h"
#include "ads/SplashPanel.h"
#include "content/AdServices.h"
#include "content/DesktopOptions.h"
#include "content/GarageScene.h"
#include "content/Sounds.h"
#include "content/SplashSkip.h"
#include "content/TouchPadsView.h"
#include "content/UiKit.h"
#include "core/StartUp.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/CreditText.h"
#include "menus/Menu46.h"

namespace sp {

namespace {

// ---------------------------------------------------------------- look

using namespace ui;  // the shared palette and widget helpers
const Color kCard{0.06f, 0.08f, 0.13f, 0.90f};
const Color kPoliceRed{0.93f, 0.16f, 0.18f, 1.0f};
const Color kPoliceBlue{0.16f, 0.42f, 1.0f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.03f, 0.62f};

// The shared pictures and two gradients of the menu's own (left-to-right fade,
// top-to-bottom night sky), made once per scene build.
struct MenuKit : Kit {
    std::shared_ptr<Sprite> fade, sky;
};

// The textures are made anew on each call, so a scene should make one kit and pass it to its
// builders.
MenuKit makeMenuKit() {
    MenuKit k;
    // Assigns just the inherited part of the kit; fade and sky stay empty until they are filled
    // below.
    static_cast<Kit&>(k) = makeKit("ui");
    auto fade = newTexture(64, 1, "ui-fade");
    for (int x = 0; x < 64; ++x) {
        // Dividing by 63, the last index, makes u run from exactly 0 to exactly 1. The alpha is 1
        // at the left and 0 at the right; the power makes it fall quickly, to about 0.32 half way.
        float u = float(x) / 63.0f;
        fade->SetPixel(x, 0, Color(1, 1, 1, std::pow(1.0f - u, 1.6f)));
    }
    fade->Apply(false);
    k.fade = Sprite::Create(fade);
    auto sky = newTexture(1, 64, "ui-sky");
    for (int y = 0; y < 64; ++y) {
        float v = float(y) / 63.0f;  // 0 bottom, 1 top
        // From (0.08, 0.09, 0.19) at the bottom to (0.03, 0.04, 0.09) at the top. One pixel of
        // width is enough because the colour does not vary sideways.
        sky->SetPixel(0, y, Color(0.03f + 0.05f * (1 - v), 0.04f + 0.05f * (1 - v), 0.09f + 0.10f * (1 - v), 1));
    }
    sky->Apply(false);
    k.sky = Sprite::Create(sky);
    return k;
}

// ---------------------------------------------------------------- widgets

// A row with a check box and its text; the whole row toggles.
Toggle* toggle(const Kit& kit, Component* parent, const std::string& name, const std::string& text) {
    Image* row = image(parent, name, kit.rounded, Color(1, 1, 1, 0.05f));
    // The Toggle sits on the row's own object, not on the box, which is why a click beside the box
    // counts as well.
    Toggle* tg = row->gameObject()->AddComponent<Toggle>();
    Image* box = image(row, "Box", kit.rounded, Color(0.16f, 0.19f, 0.26f, 1.0f));
    place(rectOf(box), {0, 0.5f}, {8, 0}, {28, 28}, {0, 0.5f});
    Image* check = image(box, "Checkmark", kit.rounded, kOrange);
    place(rectOf(check), {0.5f, 0.5f}, {0, 0}, {16, 16}, {0.5f, 0.5f});
    // The mark is decoration; if it caught the pointer it would stand between the click and the
    // toggle.
    check->raycastTarget = false;
    tg->graphic = check;
    tg->targetGraphic = box;
    Text* t = label(row, "Label", text, 19, kWhite);
    // The box ends at 8 + 28 = 36, so a left margin of 48 leaves 12 between it and the text.
    rectOf(t)->Stretch(48, 8, 0, 0);
    return tg;
}

// A horizontal bar: background, fill, and a knob when `knob` is set.
sp::Slider* slider(const Kit& kit, Component* parent, const std::string& name, bool knob) {
    RectTransform* root = RectTransform::Create(name, parent);
    sp::Slider* s = root->gameObject()->AddComponent<sp::Slider>();
    Image* bg = image(root, "Background", kit.rounded, Color(0.13f, 0.15f, 0.21f, 1.0f));
    rectOf(bg)->Stretch();
    RectTransform* area = group(root, "Fill Area");
    area->Stretch(3, 3, 3, 3);
    Image* fill = image(area, "Fill", kit.rounded, kOrange);
    fill->raycastTarget = false;
    RectTransform* fr = rectOf(fill);
    // With no size of its own the fill takes its extent from its anchors, which the slider moves
    // with the value; any extra here would make the bar read too long.
    fr->sizeDelta = {0, 0};
    s->fillRect = fr;
    if (knob) {
        RectTransform* slide = group(root, "Handle Slide Area");
        // The inset of 10 is half the knob's width of 20, so the knob stays within the bar at both
        // ends.
        slide->Stretch(10, 10, 0, 0);
        Image* h = image(slide, "Handle", kit.rounded, kWhite);
        RectTransform* hr = rectOf(h);
        hr->sizeDelta = {20, 10};
        s->handleRect = hr;
    }
    // Called once the rects are assigned, so the bar matches its value from the start instead of
    // waiting for the first change.
    s->UpdateVisuals();
    return s;
}

// A dark card centred on its parent.
Image* card(const Kit& kit, Component* parent, const std::string& name, Vector2 size) {
    Image* c = image(parent, name, kit.rounded, kCard);
    place(rectOf(c), {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0.5f});
    return c;
}

// `top` is measured from the parent's upper edge and is negative downwards.
Text* title(Component* parent, const std::string& text, float top = -18) {
    Text* t = label(parent, "Title", text, 30, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    place(rectOf(t), {0.5f, 1}, {0, top}, {460, 40}, {0.5f, 1});
    return t;
}

// Red and blue bars, the police stripe under titles.
void stripe(Component* parent, Vector2 anchor, Vector2 pos, float width, Vector2 pivot) {
    // `width` is that of one bar: with 64 the stripe is 134 wide, two bars and a gap of 6 between
    // them. The bars are pinned to opposite ends, so the gap falls in the middle.
    RectTransform* s = RectTransform::Create("Stripe", parent);
    place(s, anchor, pos, {width * 2 + 6, 6}, pivot);
    Image* red = image(s, "Red", nullptr, kPoliceRed);
    place(rectOf(red), {0, 0.5f}, {0, 0}, {width, 6}, {0, 0.5f});
    Image* blue = image(s, "Blue", nullptr, kPoliceBlue);
    place(rectOf(blue), {1, 0.5f}, {0, 0}, {width, 6}, {1, 0.5f});
}

// ---------------------------------------------------------------- scenery

// Spins its object about the vertical axis (the showroom turntable).
class Turntable : public Component {
public:
    // A full turn takes 360 / 14, about 26 seconds. Scaling by the frame time keeps that the same
    // at any frame rate.
    float degreesPerSecond = 14;
    void Update() override { transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0)); }
};

// Alternates the red and blue lamps of a police light bar.
class SirenBlink : public Component {
public:
    // Either lamp may be unset, as buildShowroom assigns just the ones it finds in the car model,
    // so both are tested before use.
    Ref<GameObject> red, blue;
    float period = 0.5f;
    void Update() override {
        // With a period of 0.5 red is lit for the first quarter second and blue for the next. The
        // period must be above zero: fmod by zero gives NaN, the comparison fails and blue stays
        // lit.
        bool first = std::fmod(Time::time(), double(period)) < period / 2;
        if (red) red->SetActive(first);
        if (blue) blue->SetActive(!first);
    }
};

// Each object gets a material of its own, which lets buildShowroom change the shader of the
// skyline's windows without touching anything else.
GameObject* meshObject(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, const Vector3& pos) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->AddComponent<MeshFilter>(std::move(mesh));
    auto mat = std::make_shared<Material>("lit");
    mat->color = color;
    g->AddComponent<MeshRenderer>(mat);
    return g;
}

// Writes straight into the current render settings, so the sky, ambient light and fog set here
// hold for the whole scene. The garage does not come through here, since BuildMenu returns before
// this call.
void buildShowroom() {
    RenderSettingsState& rs = RenderSettings::current();
    rs.skyColor = Color(0.05f, 0.07f, 0.16f, 1);
    rs.horizonColor = Color(0.34f, 0.26f, 0.36f, 1);
    rs.groundColor = Color(0.08f, 0.08f, 0.10f, 1);
    rs.ambientLight = Color(0.36f, 0.38f, 0.48f, 1);
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogColor = Color(0.20f, 0.17f, 0.25f, 1);
    // The skyline stands about 80 from the camera or more, which puts it some two thirds of the
    // way into the linear fog. It looks hazy but does not vanish.
    rs.fogStartDistance = 18;
    rs.fogEndDistance = 110;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* c = cam->AddComponent<Camera>();
    c->fieldOfView = 34;
    c->nearClipPlane = 0.3f;
    c->farClipPlane = 200;
    c->clearFlags = CameraClearFlags::Skybox;
    cam->transform()->SetPosition({-3.0f, 2.6f, -11.5f});
    // The aim point lies to the left of the turntable at x 0, which pushes the car to the right of
    // the picture, clear of the menu's left column.
    cam->transform()->LookAt(Vector3(-1.55f, 0.75f, 0));
    cam->AddComponent<AudioListener>();

    GameObject* sun = GameObject::Create("Sun");
    Light* l = sun->AddComponent<Light>();
    l->color = Color(1.0f, 0.90f, 0.80f, 1);
    l->intensity = 1.1f;
    sun->transform()->SetEulerAngles({42, -35, 0});
    RenderSettings::SetSun(l);

    meshObject("Floor", MeshBuilder::Plane(160, 160, 4), Color(0.11f, 0.12f, 0.15f, 1), {0, 0, 0});
    GameObject* stage =
        meshObject("Turntable", MeshBuilder::Cylinder(3.4f, 0.08f, 48), Color(0.26f, 0.28f, 0.34f, 1), {0, 0.04f, 0});
    // Wider than the stage by 0.15 and lower, its top at 0.05 against 0.08, so it shows as a rim
    // around the foot of the turntable.
    meshObject("TurntableRing", MeshBuilder::Cylinder(3.55f, 0.05f, 48), Color(0.85f, 0.50f, 0.12f, 1), {0, 0.025f, 0});
    // A skyline far behind the stage.
    MeshBuilder city, windows;
    // Blocks 4.8 wide at steps of 5.6 leave gaps of 0.8 and run from x -90 to about 95. The fmod
    // terms vary the height, depth and distance without a random generator, so the skyline is the
    // same each time.
    for (int i = 0; i < 34; ++i) {
        float x = -90.0f + float(i) * 5.6f;
        float h = 5.0f + std::fmod(float(i) * 7.3f, 14.0f);
        float d = 4.0f + std::fmod(float(i) * 2.1f, 3.0f);
        float z = 70.0f + std::fmod(float(i) * 5.7f, 9.0f);
        // The face towards the stage is at z - d / 2, and the windows are set against it, standing
        // out by their depth of 0.1. The row count leaves the top free: the first block is 5 high
        // and gets int(5 / 1.6) - 1 = 2 rows.
        city.AddBox({x, h / 2, z}, {4.8f, h, d}, Color32(30, 33, 48));
        // A few lit windows on the side facing the stage.
        for (int row = 0; row < int(h / 1.6f) - 1; ++row)
            for (int col = 0; col < 3; ++col)
                if ((i * 7 + row * 5 + col * 3) % 4 == 0)
                    windows.AddBox({x - 1.4f + float(col) * 1.4f, 1.4f + float(row) * 1.6f, z - d / 2 - 0.05f},
                                   {0.7f, 0.8f, 0.1f}, Color32(255, 214, 140));
    }
    meshObject("Skyline", city.Build("Skyline"), Color(1, 1, 1, 1), {0, 0, 0});
    GameObject* lit = meshObject("SkylineWindows", windows.Build("SkylineWindows"), Color(1, 1, 1, 1), {0, 0, 0});
    // Unlit, the windows keep their full colour at night whatever the sun's direction. Changing
    // this shared pointer's material is fine because meshObject made it for this object alone.
    lit->GetComponent<MeshRenderer>()->materials[0]->SetShader("unlit");

    CarStyle style;
    // The car is a child of the stage, so the Turntable turns both. The stage's centre is at y
    // 0.04 and its half height is 0.04, so a local height of 0.04 stands the car on its top.
    GameObject* car = ModelBuilder::Car(style, stage->transform());
    car->transform()->SetLocalPosition({0, 0.04f, 0});
    car->transform()->SetLocalRotation(Quaternion::Euler(0, 150, 0));
    stage->AddComponent<Turntable>();
    // A model without a light bar, or with one lamp missing, still works; it just has nothing to
    // blink there.
    if (Transform* bar = car->transform()->Find("LightBar")) {
        SirenBlink* blink = car->AddComponent<SirenBlink>();
        if (Transform* r = bar->Find("SirenRed")) blink->red = r->gameObject();
        if (Transform* b = bar->Find("SirenBlue")) blink->blue = b->gameObject();
    }
}

// ---------------------------------------------------------------- sound

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A calm eight-second loop for the menu: four chords of a soft pad, a plucked
// arpeggio and a bass note on every beat. Made here rather than shipped.
std::shared_ptr<AudioClip> menuMusic() {
    // 22050 samples a second for four chords of two seconds gives 176400 frames, computed in full
    // on each call.
    const int rate = 22050;
    const double chordLen = 2.0;
    const int frames = int(rate * chordLen * 4);
    // Notes are MIDI numbers turned into frequencies by midiHz: 69 is 440 Hz and each 12 steps
    // double it, so 57 is 220 Hz. The chords are A minor, F, C and G, and the bass row below holds
    // their roots in the same order.
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int bass[4] = {45, 41, 48, 43};
    const double pi2 = 6.283185307179586;
    std::vector<float> s(size_t(frames), 0.0f);
    for (int i = 0; i < frames; ++i) {
        double t = double(i) / rate;
        // The minimum keeps the index inside the four chords should rounding ever bring the
        // quotient up to 4.
        int c = std::min(3, int(t / chordLen));
        double tc = t - c * chordLen;
        // Fades each chord in and out over 0.04 seconds; at tc 0.02 it is 0.5. Without this the
        // waves would be cut off where the chords change, and where the loop starts over, and
        // would click.
        double edge = std::min({1.0, tc / 0.04, (chordLen - tc) / 0.04});
        double v = 0;
        for (int n : chords[c]) {
            double f = midiHz(n);
            // Each note is a sine with its octave on top at a quarter of the strength. The phase
            // runs on t, the time since the start, while the envelope runs on the time within the
            // chord.
            v += 0.10 * edge * (std::sin(pi2 * f * t) + 0.25 * std::sin(pi2 * 2 * f * t + 0.3));
        }
        // A new bass note starts every half second, four to a chord. It rises over 0.01 seconds to
        // avoid a click and has decayed to about 5 percent, exp(-3), when the next one begins.
        double beat = std::fmod(tc, 0.5);
        v += 0.22 * std::exp(-beat * 6.0) * std::min(1.0, beat / 0.01) * std::sin(pi2 * midiHz(bass[c]) * t);
        double step = std::fmod(tc, 0.25);
        // Eight quarter-second steps to a chord. Index 3 falls back to the middle note, so the
        // order is low, middle, high, middle, played twice. Adding 12 lifts the arpeggio an octave
        // above the pad.
        int idx = int(tc / 0.25) % 4;
        int arp = chords[c][idx == 3 ? 1 : idx] + 12;
        v += 0.09 * std::exp(-step * 14.0) * std::min(1.0, step / 0.004) * std::sin(pi2 * midiHz(arp) * t);
        s[size_t(i)] = float(v);
    }
    // The voices add up to an arbitrary level, so the loudest sample is found first and everything
    // is scaled to bring it to 0.6. The test for zero prevents a division by zero if the clip were
    // silent.
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    if (peak > 0)
        for (float& x : s) x *= 0.6f / peak;
    // The samples are moved into the clip, so `s` must not be used after this.
    return AudioClip::Create("menu_music", frames, 1, rate, std::move(s));
}

void registerClickPrefab(Runtime& rt) {
    // Makes a second call harmless: the name is registered once. What is registered is a loader,
    // and the prefab it returns holds a function that builds the sounding object.
    if (rt.resources().Has<Prefab>("ClicButton")) return;
    rt.resources().Register<Prefab>("ClicButton", [] {
        return std::make_shared<Prefab>(Prefab{"ClicButton", [] {
                                                   GameObject* go = GameObject::Create("ClicButton");
                                                   addSound(go, "click", 0.8f);
                                                   return go;
                                               }});
    });
}

void addStartUp() {
    GameObject* go = GameObject::Create("StartUp");
    StartUp* s = go->AddComponent<StartUp>();
    s->FromInGame = false;
}

// ---------------------------------------------------------------- the menu's panels

// Click handlers on the menu controller that do nothing once it is gone.
auto menuCalls(Menu46* menu) {
    // Turns a Menu46 method into a click handler, as in on(&Menu46::onClickBack). The Ref is
    // captured by copy, so the handler can outlive both the builder that made it and the
    // controller.
    return [m = Ref<Menu46>(menu)](void (Menu46::*fn)()) { return call(m, fn); };
}

// Coins, top right.
void buildCoins(const MenuKit& kit, RectTransform* main, Menu46* menu) {
    Image* coins = image(main, "Coins", kit.rounded, kCard);
    place(rectOf(coins), {1, 1}, {-24, -24}, {200, 46}, {1, 1});
    Image* coin = image(coins, "CoinIcon", kit.disc, kGold, false);
    place(rectOf(coin), {0, 0.5f}, {10, 0}, {28, 28}, {0, 0.5f});
    Text* coinMark =
        label(coin, "Mark", "$", 18, Color(0.45f, 0.30f, 0.02f, 1), TextAnchor::MiddleCenter, FontStyle::Bold);
    rectOf(coinMark)->Stretch();
    Text* balance = label(coins, "StarNbLabel", "0", 24, kGold, TextAnchor::MiddleRight, FontStyle::Bold);
    rectOf(balance)->Stretch(46, 14, 0, 0);
    balance->resizeTextForBestFit = true;  // a fortune still fits
    balance->resizeTextMinSize = 12;
    balance->resizeTextMaxSize = 24;
    // The label starts at "0" and is handed over for the controller to write the real balance
    // into.
    menu->StarNbLabel = balance;
}

// Records, bottom right, clear of the left column down to 4:3 screens.
void buildRecords(const MenuKit& kit, RectTransform* main, Menu46* menu) {
    Image* records = image(main, "Records", kit.rounded, Color(0.05f, 0.07f, 0.12f, 0.78f));
    place(rectOf(records), {1, 0}, {-24, 24}, {280, 118}, {1, 0});
    Text* recTitle =
        label(records, "Header", "RECORDS", 14, Color(0.55f, 0.68f, 0.95f, 1), TextAnchor::MiddleLeft, FontStyle::Bold);
    place(rectOf(recTitle), {0, 1}, {16, -8}, {250, 20}, {0, 1});
    // Lines are 26 high at steps of 28, so the third ends 112 below the top of the 118 high card.
    // They are created empty and filled in through the controller's fields.
    auto recordLine = [&](const char* name, float y) {
        Text* t = label(records, name, "", 16, kWhite);
        place(rectOf(t), {0, 1}, {16, y}, {252, 26}, {0, 1});
        return t;
    };
    menu->KMtext = recordLine("KMtext", -30);
    menu->Speedtext = recordLine("Speedtext", -58);
    menu->Startext = recordLine("Startext", -86);
}

// Title, play and the buttons to the other panels, the version.
void buildMainPanel(const MenuKit& kit, Canvas* canvas, Menu46* menu, const MenuSceneSettings& settings) {
    auto on = menuCalls(menu);
    RectTransform* main = group(canvas, "uiMenu");
    menu->uiMenu = main->gameObject();
    Image* shade = image(main, "Shade", kit.fade, Color(0.02f, 0.03f, 0.07f, 0.88f), false);
    // Placed with no height, then its upper anchor is moved to the top edge, so it covers the
    // panel's full height on any screen. The order matters, as place sets the anchors too.
    place(rectOf(shade), {0, 0}, {0, 0}, {520, 0}, {0, 0});
    rectOf(shade)->anchorMax = {0, 1};
    Text* gameTitle = label(main, "Title", "SKID PATROL", 46, kWhite, TextAnchor::MiddleLeft, FontStyle::Bold);
    place(rectOf(gameTitle), {0, 1}, {28, -24}, {372, 58}, {0, 1});
    stripe(main, {0, 1}, {30, -86}, 64, {0, 1});
    Text* tagline = label(main, "Tagline", "Drift the patrol car through the open world", 16, kGrey);
    place(rectOf(tagline), {0, 1}, {28, -98}, {400, 24}, {0, 1});

    Button* play = button(kit, main, "BtPlay", "PLAY", kGreen, 38, on(&Menu46::onClickLoading));
    place(rectOf(play), {0, 1}, {28, -138}, {300, 78}, {0, 1});

    struct Row {
        const char* name;
        const char* text;
        void (Menu46::*fn)();
    };
    const Row rows[] = {{"BtOption", "Options", &Menu46::onClickOption},
                        {"BtAbout", "Credits", &Menu46::onClickAbout},
                        {"BtStoryMode", "Story mode", &Menu46::onClickStoryMode},
                        {"BtQuit", "Quit", &Menu46::onClickQuit}};
    // Two columns 154 apart and two rows 108 apart: "Options" lands at (28, -230) and "Quit" at
    // (182, -338). The row spacing is double on purpose of the layout, as the garage and race
    // buttons take the row between at -284.
    for (int i = 0; i < 4; ++i) {
        Button* b = button(kit, main, rows[i].name, rows[i].text, kBlueButton, 19, on(rows[i].fn));
        place(rectOf(b), {0, 1}, {28.0f + float(i % 2) * 154, -230.0f - float(i / 2) * 108}, {146, 44}, {0, 1});
    }
    Button* garage = button(kit, main, "BtGarage", "Garage", kBlueButton, 19, on(&Menu46::onClickGarage));
    place(rectOf(garage), {0, 1}, {28, -284}, {146, 44}, {0, 1});
    // Goes to the scene by name and does not involve the controller; "RaceMenu" has to be
    // registered by the time of the click.
    Button* race =
        button(kit, main, "BtRaceModes", "Races", kBlueButton, 19, [] { SceneManager::LoadScene("RaceMenu"); });
    place(rectOf(race), {0, 1}, {182, -284}, {146, 44}, {0, 1});
    Button* pubBt =
        button(kit, main, "BtPub", "More to play", Color(0.45f, 0.22f, 0.55f, 1), 18, on(&Menu46::onClickPub));
    place(rectOf(pubBt), {0, 1}, {28, -392}, {300, 40}, {0, 1});

    Text* version = label(main, "Version", "v" + Application::version(), 13, Color(0.55f, 0.60f, 0.70f, 1));
    place(rectOf(version), {0, 0}, {28, 12}, {200, 20}, {0, 0});
    buildCoins(kit, main, menu);
    buildRecords(kit, main, menu);
    // With no address there is no button, and the controller's socialButton stays unset.
    if (!settings.socialUrl.empty()) {
        Button* social = button(kit, main, "BtSocial", "Our page", kBlueButton, 15, on(&Menu46::onClickSocial));
        place(rectOf(social), {1, 1}, {-24, -80}, {120, 34}, {1, 1});
        menu->socialButton = social->gameObject();
    }
}

// Control, quality and the switches.
RectTransform* buildOptions(const MenuKit& kit, Canvas* canvas, Menu46* menu) {
    Ref<Menu46> m = menu;
    auto on = menuCalls(menu);
    RectTransform* options = group(canvas, "uiOption");
    menu->uiOption = options->gameObject();
    dim(options, kDim);
    Image* oc = card(kit, options, "Card", {580, 440});
    title(oc, "OPTIONS");
    Text* control = label(oc, "textControl", "Control : Buttons", 19, kWhite);
    place(rectOf(control), {0, 1}, {28, -74}, {210, 38}, {0, 1});
    menu->textControl = control;
    // The order is a contract: the index in this list is what onClickPad receives and also the
    // slot in padChoices, so adding or moving an entry affects the controller too.
    const char* pads[3] = {"Gyro", "Buttons", "Wheel"};
    for (int i = 0; i < 3; ++i) {
        Button* b = button(kit, oc, std::string("Pad") + pads[i], pads[i], Color(0.22f, 0.26f, 0.34f, 1), 16, [m, i] {
            // The controller handles the choice first, then the touch pads are told. The second
            // call does not depend on the controller still being there.
            if (Menu46* p = m.get()) p->onClickPad(i);
            TouchPadsView::Choose();  // a touch layout picked: its pads are drawn
        });
        place(rectOf(b), {0, 1}, {244.0f + float(i) * 104, -74}, {98, 38}, {0, 1});
        menu->padChoices[size_t(i)] = b->GetComponent<Image>();
    }
    Text* quality = label(oc, "textQuality", "Quality : Normal", 19, kWhite);
    place(rectOf(quality), {0, 1}, {28, -128}, {210, 38}, {0, 1});
    menu->textQuality = quality;
    sp::Slider* q = slider(kit, oc, "optQuality", true);
    place(rectOf(q), {0, 1}, {250, -137}, {296, 20}, {0, 1});
    q->onValueChanged.AddListener([m](float v) {
        if (Menu46* p = m.get()) p->onChangeQuality(v);
    });
    menu->optQuality = q;
    // Ties each row to its handler and to the controller field that will hold it, using pointers
    // to members, so a new switch needs one line in the table and a larger loop count.
    struct Opt {
        const char* name;
        const char* text;
        void (Menu46::*fn)(bool);
        Ref<Toggle> Menu46::*field;
    };
    const Opt opts[] = {{"optLefthand", "Left hand", &Menu46::onChangeLefthand, &Menu46::optLefthand},
                        {"optSound", "Mute all sounds", &Menu46::onChangeSound, &Menu46::optSound},
                        {"optMusic", "Mute music", &Menu46::onChangeMusic, &Menu46::optMusic},
                        {"optAds", "Show ads between screens", &Menu46::onChangeAds, &Menu46::optAds}};
    for (int i = 0; i < 4; ++i) {
        Toggle* t = toggle(kit, oc, opts[i].name, opts[i].text);
        // Rows of 44 at steps of 50 from -176 end at -370. The Back button's top is at -376 in
        // this card of 440, so a fifth row would need a taller card.
        place(rectOf(t), {0, 1}, {28, -176.0f - float(i) * 50}, {518, 44}, {0, 1});
        // Copied out of the table because `opts` is local to this function and is gone when the
        // listener runs.
        auto fn = opts[i].fn;
        t->onValueChanged.AddListener([m, fn](bool v) {
            if (Menu46* p = m.get()) (p->*fn)(v);
        });
        menu->*(opts[i].field) = t;
    }
    Button* optBack = button(kit, oc, "BtBack", "Back", kBlueButton, 19, on(&Menu46::onClickBack));
    place(rectOf(optBack), {0.5f, 0}, {0, 20}, {200, 44}, {0.5f, 0});
    return options;
}

// The text itself is left to the CreditText component on its own child; this adds the dimmed
// backdrop and the two buttons.
RectTransform* buildCredits(const MenuKit& kit, Canvas* canvas, Menu46* menu) {
    auto on = menuCalls(menu);
    RectTransform* about = group(canvas, "uiAbout");
    menu->uiAbout = about->gameObject();
    dim(about, Color(0.0f, 0.0f, 0.03f, 0.80f));
    GameObject::Create("CreditText", about->transform())->AddComponent<CreditText>();
    Button* aboutBack = button(kit, about, "BtBack", "Back", kBlueButton, 19, on(&Menu46::onClickBack));
    place(rectOf(aboutBack), {0, 0}, {24, 16}, {160, 44}, {0, 0});
    Button* update = button(kit, about, "BtUpdate", "Check for updates", kBlueButton, 17, on(&Menu46::onClickUpdate));
    // Store links that this desktop cannot open are not offered (nothing would happen).
    update->gameObject()->SetActive(Application::CanOpenURL(Menu46::StoreLink()));
    place(rectOf(update), {1, 0}, {-24, 16}, {210, 44}, {1, 0});
    return about;
}

RectTransform* buildStoryMode(const MenuKit& kit, Canvas* canvas, Menu46* menu) {
    auto on = menuCalls(menu);
    RectTransform* story = group(canvas, "uiStoryMode");
    menu->uiStoryMode = story->gameObject();
    dim(story, kDim);
    Image* sc = card(kit, story, "Card", {500, 250});
    title(sc, "STORY MODE");
    Text* storyText =
        label(sc, "Text", "The story continues in our other game, on the store.", 18, kGrey, TextAnchor::MiddleCenter);
    place(rectOf(storyText), {0.5f, 1}, {0, -80}, {460, 50}, {0.5f, 1});
    storyText->horizontalOverflow = HorizontalWrapMode::Wrap;
    Button* storeBt = button(kit, sc, "BtStore", "Open the store", kGreen, 18, on(&Menu46::onClickStoryLink));
    // Decided once, while the scene is built, from the address the controller has at that moment;
    // a later change to storyUrl does not bring the button back.
    storeBt->gameObject()->SetActive(Application::CanOpenURL(menu->storyUrl));
    place(rectOf(storeBt), {0.5f, 0}, {-108, 22}, {200, 44}, {0.5f, 0});
    Button* storyBack = button(kit, sc, "BtBack", "Back", kBlueButton, 18, on(&Menu46::onClickBack));
    place(rectOf(storyBack), {0.5f, 0}, {108, 22}, {200, 44}, {0.5f, 0});
    return story;
}

// The quit question's buttons, with or without the rate offer.
GameObject* quitButtons(const MenuKit& kit, Image* quit, Menu46* menu, const std::string& name, bool withRate) {
    auto on = menuCalls(menu);
    RectTransform* g = group(quit, name);
    if (withRate) {
        Text* t = label(g, "Text", "Enjoying the drive? Give the game a rating!", 17, kGold, TextAnchor::MiddleCenter);
        place(rectOf(t), {0.5f, 1}, {0, -70}, {460, 36}, {0.5f, 1});
    }
    float w = withRate ? 140.0f : 180.0f, gap = 12;
    int n = withRate ? 3 : 2;
    // Centre of the first button when the row is centred on the card. Two buttons of 180 give
    // -(360 + 12) / 2 + 90 = -96, so they sit at -96 and 96; three of 140 sit at -152, 0 and 152.
    float x0 = -(float(n) * w + float(n - 1) * gap) / 2 + w / 2;
    Button* yes = button(kit, g, "BtYes", "Yes", kPoliceRed, 19, on(&Menu46::onClickQuitYes));
    place(rectOf(yes), {0.5f, 0}, {x0, 26}, {w, 46}, {0.5f, 0});
    Button* no = button(kit, g, "BtNo", "No", kBlueButton, 19, on(&Menu46::onClickBack));
    place(rectOf(no), {0.5f, 0}, {x0 + w + gap, 26}, {w, 46}, {0.5f, 0});
    if (withRate) {
        Button* rate = button(kit, g, "BtRate", "Rate", kGreen, 19, on(&Menu46::onClickQuitRate));
        place(rectOf(rate), {0.5f, 0}, {x0 + 2 * (w + gap), 26}, {w, 46}, {0.5f, 0});
    }
    return g->gameObject();
}

// The promotions and the quit question share one panel.
RectTransform* buildPubAndQuit(const MenuKit& kit, Canvas* canvas, Menu46* menu) {
    // Both cards lie in the middle of the same panel and are left active here, so it is up to the
    // controller to show one at a time through the pointers it is given.
    auto on = menuCalls(menu);
    RectTransform* pub = group(canvas, "uiPub");
    menu->uiPub = pub->gameObject();
    dim(pub, kDim);
    Image* ias = card(kit, pub, "uiPubIas", {620, 400});
    menu->uiPubIas = ias->gameObject();
    title(ias, "MORE TO PLAY");
    AdServices::BuildPromotions(rectOf(ias), menu);
    Button* iasBack = button(kit, ias, "BtBack", "Back", kBlueButton, 18, on(&Menu46::onClickBack));
    place(rectOf(iasBack), {1, 0}, {-24, 18}, {160, 42}, {1, 0});

    Image* quit = card(kit, pub, "uiPubQuit", {500, 240});
    menu->uiPubQuit = quit->gameObject();
    title(quit, "QUIT THE GAME?");
    // Two versions of the buttons occupy the same place on the card, with and without the rating
    // offer; they are meant as alternatives, not to be shown together.
    menu->uiPubQuitYN = quitButtons(kit, quit, menu, "uiPubQuitYN", false);
    menu->uiPubQuitYNR = quitButtons(kit, quit, menu, "uiPubQuitYNR", true);
    return pub;
}

RectTransform* buildLoading(const MenuKit& kit, Canvas* canvas, Menu46* menu) {
    Ref<Menu46> m = menu;
    auto on = menuCalls(menu);
    RectTransform* loading = group(canvas, "uiLoading");
    menu->uiLoading = loading->gameObject();
    Image* lbg = image(loading, "Background", kit.sky, kWhite, false);
    rectOf(lbg)->Stretch();
    Text* lt = label(loading, "Loading", "LOADING", 40, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    place(rectOf(lt), {0.5f, 0.5f}, {0, 70}, {500, 60}, {0.5f, 0.5f});
    menu->Loading = lt;
    stripe(loading, {0.5f, 0.5f}, {0, 30}, 60, {0.5f, 0.5f});
    sp::Slider* bar = slider(kit, loading, "Slider", false);
    // The bar reports progress, so the player must not be able to drag it.
    bar->interactable = false;
    place(rectOf(bar), {0.5f, 0.5f}, {0, -4}, {460, 16}, {0.5f, 0.5f});
    menu->Slider = bar;
    Image* btLoading = image(loading, "BtLoading", kit.rounded, Color(0.16f, 0.19f, 0.26f, 1));
    // This box, the GO button and the "Please wait" text share one spot at (0, -80), one for each
    // stage of loading. BuildMenu switches all three off, leaving the controller to bring up the
    // right one.
    place(rectOf(btLoading), {0.5f, 0.5f}, {0, -80}, {320, 64}, {0.5f, 0.5f});
    Text* blt = label(btLoading, "Text", "Loading the open world...", 18, kGrey, TextAnchor::MiddleCenter);
    rectOf(blt)->Stretch();
    menu->BtLoading = btLoading->gameObject();
    Button* go = button(kit, loading, "BtGo", "GO!", kGreen, 40, on(&Menu46::onClickPlay));
    place(rectOf(go), {0.5f, 0.5f}, {0, -80}, {320, 72}, {0.5f, 0.5f});
    menu->BtGo = go->gameObject();
    Text* wait = label(loading, "BtPleasewait", "Please wait...", 22, kWhite, TextAnchor::MiddleCenter);
    place(rectOf(wait), {0.5f, 0.5f}, {0, -80}, {320, 64}, {0.5f, 0.5f});
    menu->BtPleasewait = wait->gameObject();
    Button* home = button(kit, loading, "BtHome", "Back", kBlueButton, 18, [m] {
        // The advertisement is hidden before the abort, and the controller may have no ad object
        // at all, hence the inner test.
        if (Menu46* p = m.get()) {
            if (p->admob) p->admob->hideAd();
            p->onClickPlayAbort();
        }
    });
    place(rectOf(home), {0, 0}, {24, 16}, {140, 44}, {0, 0});
    menu->BtHome = home->gameObject();
    return loading;
}

// Waiting for an advertisement.
RectTransform* buildAdWait(Canvas* canvas, Menu46* menu) {
    // Covers the whole canvas with a nearly opaque shade; being built last of the panels, it is
    // made after everything it has to cover.
    RectTransform* ads = group(canvas, "uiAds");
    menu->uiAds = ads->gameObject();
    dim(ads, Color(0.0f, 0.0f, 0.03f, 0.85f));
    Text* adsText = label(ads, "Text", "Advertisement", 26, kGrey, TextAnchor::MiddleCenter);
    rectOf(adsText)->Stretch();
    return ads;
}

}  // namespace

// ---------------------------------------------------------------- scenes

void MenuScenes::Register(const MenuSceneSettings& settings) {
    // Scenes are registered as functions and built when they are loaded, possibly many times. The
    // settings are captured by copy so they remain valid after the caller's object is gone.
    Runtime& rt = Runtime::Current();
    AudioModule::Install(rt);  // the clip loader, for the click and the music
    registerClickPrefab(rt);
    rt.RegisterScene(kSplash, kSplashIndex, [] { BuildSplash(); });
    rt.RegisterScene(kMenu, kMenuIndex, [settings] { BuildMenu(settings); });
    // The garage straight away (development and screenshots); the game goes through the menu.
    rt.RegisterScene(kGarage, -1, [settings] {
        // Must be set before BuildMenu, which reads and clears it; the garage then takes the place
        // of the menu in that same call.
        Menu46::OpenOnGarage = true;
        BuildMenu(settings);
    });
}

// Needs no controller: SplashPanel is given the bar and the index of the scene that comes next,
// and SplashSkip is given the panel so that it can cut the wait short.
void MenuScenes::BuildSplash() {
    addStartUp();
    AdServices::Ensure();
    GameObject* cam = GameObject::Create("Main Camera");
    Camera* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = Color(0.03f, 0.04f, 0.09f, 1);

    MenuKit kit = makeMenuKit();
    Canvas* canvas = designCanvas("SplashCanvas");
    Image* bg = image(canvas, "Background", kit.sky, kWhite, false);
    rectOf(bg)->Stretch();
    Text* name = label(canvas, "Title", "SKID PATROL", 64, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    place(rectOf(name), {0.5f, 0.5f}, {0, 60}, {700, 90}, {0.5f, 0.5f});
    stripe(canvas, {0.5f, 0.5f}, {0, 8}, 90, {0.5f, 0.5f});
    Text* sub = label(canvas, "Subtitle", "Police drift in the open world", 20, kGrey, TextAnchor::MiddleCenter);
    place(rectOf(sub), {0.5f, 0.5f}, {0, -26}, {600, 30}, {0.5f, 0.5f});
    sp::Slider* bar = slider(kit, canvas, "Progress", false);
    // Shows progress and takes no input, so that a click on it does not move the bar.
    bar->interactable = false;
    place(rectOf(bar), {0.5f, 0.5f}, {0, -110}, {420, 14}, {0.5f, 0.5f});
    Text* loading = label(canvas, "Loading", "Loading...", 17, kGrey, TextAnchor::MiddleCenter);
    place(rectOf(loading), {0.5f, 0.5f}, {0, -138}, {420, 24}, {0.5f, 0.5f});

    GameObject* go = GameObject::Create("SplashPanel");
    SplashPanel* splash = go->AddComponent<SplashPanel>();
    splash->Slider = bar;
    splash->sceneBuildIndex = kMenuIndex;
    go->AddComponent<SplashSkip>()->panel = splash;  // a key, a click or a tap skips it
}

void MenuScenes::BuildMenu(const MenuSceneSettings& settings) {
    addStartUp();

    AdServices::Ensure();
    AdServices::AddSceneController();

    GameObject* musicObj = GameObject::Create("MenuMusic");
    AudioSource* music = musicObj->AddComponent<AudioSource>();
    music->clip = menuMusic();
    music->loop = true;
    music->volume = 0.35f;
    // Starting the music is left to whoever receives the source: the garage or the menu controller
    // below.
    music->playOnAwake = false;
    musicObj->AddComponent<MusicVolume>();  // the music volume of the options

    // The garage shares this scene: the menu's garage button asks for it, once.
    if (std::exchange(Menu46::OpenOnGarage, false)) {
        GarageScene::Build(music);  // the garage builds its own showroom
        return;
    }
    buildShowroom();

    // The controller first, so the widgets' listeners can hold it; its fields are filled
    // below and it wakes when the whole scene is built.
    GameObject* menuObj = GameObject::Create("MainMenu");
    Menu46* menu = menuObj->AddComponent<Menu46>();
    // Set before the panels are built, like the rest of what the controller needs from outside,
    // because some builders already read from it.
    menu->versionServer = settings.versionServer;
    menu->socialUrl = settings.socialUrl;
    menu->music = music;

    MenuKit kit = makeMenuKit();
    Canvas* canvas = designCanvas("MenuCanvas");

    buildMainPanel(kit, canvas, menu, settings);
    RectTransform* options = buildOptions(kit, canvas, menu);
    // The desktop's controls and display settings, one button away from the options.
    DesktopOptions* desktop = DesktopOptions::Build(kit, canvas, options->gameObject());
    // Looks for the name buildOptions gives its card; if that name changes, the button is silently
    // left out. Inside this block `card` is the found transform and hides the helper function of
    // that name.
    if (Transform* card = options->transform()->Find("Card")) {
        Ref<DesktopOptions> dr = desktop;
        Ref<GameObject> opt = options->gameObject();
        // Swaps the two panels: the options are hidden before the desktop's are shown. Both are
        // held weakly, so either may be gone by then.
        Button* more = button(kit, card, "BtDesktop", "Keys, screen...", kBlueButton, 16, [dr, opt] {
            if (GameObject* o = opt.get()) o->SetActive(false);
            if (DesktopOptions* d = dr.get()) d->Show(true);
        });
        // Ends at 20 + 164 = 184, just short of the centred Back button, whose left edge is at 190
        // in a card 580 wide.
        place(rectOf(more), {0, 0}, {20, 20}, {164, 44}, {0, 0});
    }
    RectTransform* about = buildCredits(kit, canvas, menu);
    RectTransform* story = buildStoryMode(kit, canvas, menu);
    RectTransform* pub = buildPubAndQuit(kit, canvas, menu);
    RectTransform* loading = buildLoading(kit, canvas, menu);
    RectTransform* ads = buildAdWait(canvas, menu);

    // The main panel shows first; Menu46 takes over once it starts.
    for (RectTransform* p : {options, about, story, pub, loading, ads}) p->gameObject()->SetActive(false);
    // buildLoading has filled these three fields, so they are used without a test; this has to
    // stay after that call. They are switched off one by one because hiding the panel alone would
    // leave them all active when it is shown.
    for (GameObject* o : {menu->BtLoading.get(), menu->BtGo.get(), menu->BtPleasewait.get()}) o->SetActive(false);
}

}  // namespace sp
