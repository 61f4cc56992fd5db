/*
 * Builds the car garage: a lit workshop with a turntable, the camera that carries CamGarage, and a
 * canvas of shop panels. Build registers the model and sky factories first, then makes the stage
 * and the camera, and the panel builders after them store their widgets in the fields of CamGarage
 * or of a menu component. Clicks travel back through Ref handles to the methods of those
 * components. Row indices of the content tables tie models, prices and shop rows together, so the
 * order of the rows matters as much as their values.
 */
#include "content/GarageScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "content/BodyAtlas.h"
#include "content/PaintArt.h"
#include "content/PlayerCar.h"
#include "content/Sounds.h"
#include "content/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "menus/BuyMenu.h"
#include "menus/BuyWarning.h"
#include "menus/CamGarage.h"
#include "menus/CarColorChange.h"
#include "menus/CarInfo.h"
#include "menus/ColorPicker.h"
#include "menus/Menu46.h"
#include "menus/OneDecal.h"
#include "menus/PaintMenu.h"
#include "menus/RotationModel.h"
#include "menus/SmokeColorOne.h"
#include "menus/SmokeMenu.h"
#include "menus/TexturePainter.h"
#include "menus/TireMenu.h"
#include "menus/TireOne.h"
#include "menus/Toast.h"

namespace sp {

// ---------------------------------------------------------------- content

const std::vector<GarageCarData>& GarageScene::Cars() {
    // The row index is the car's identity: row 0 becomes "Car1", takes PlayerCar::Livery(0) and is
    // registered as "carModel/Car1". Moving a row therefore puts its name, stats and price on
    // another livery. The three stats feed bars that run from 0 to 100. A car is held back by a
    // price or by a number of waiting days: the second row costs 0 and waits 2 days.
    static const std::vector<GarageCarData> k = {
        {"Patrol", 45, 50, 55, 0, 0},
        {"Night Watch", 50, 52, 58, 0, 2},
        {"Harbour Unit", 55, 55, 60, 1500, 0},
        {"Interceptor", 62, 64, 58, 3000, 0},
        {"Highway Hawk", 66, 70, 60, 5000, 0},
        {"Forest Ranger", 60, 62, 74, 8000, 0},
        {"Pursuit Special", 74, 76, 66, 12000, 0},
        {"Silver Arrow", 78, 82, 70, 16000, 0},
        {"Midnight Chief", 84, 86, 78, 22000, 0},
        {"Bridge Legend", 92, 94, 88, 30000, 0},
    };
    return k;
}

const std::vector<GarageTireData>& GarageScene::Tires() {
    // The index is the tyre's ID, used for the shop row, for "tire/Tire<n>" and for its entry in
    // kTireLooks. A new tyre needs a row here, a look there and a matching TireCount, because the
    // shop loop counts to TireCount and reads this table without a bounds check.
    static const std::vector<GarageTireData> k = {{"Street", 0},    {"Sport", 600}, {"Racing", 1200},
                                                  {"Chrome", 2000}, {"Gold", 3000}, {"Neon", 4000}};
    return k;
}

const std::vector<GarageSmokeData>& GarageScene::SmokeColors() {
    // Red, green and blue run from 0 to 1, followed by the price in coins. The shop takes its
    // number of rows from the size of this table, so a new colour appears by itself, but the list
    // card grows with it (see listCard for the room that is left).
    static const std::vector<GarageSmokeData> k = {
        {"White", 1, 1, 1, 0},
        {"Grey", 0.45f, 0.45f, 0.48f, 0},
        {"Red", 0.95f, 0.15f, 0.15f, 500},
        {"Blue", 0.2f, 0.45f, 1, 500},
        {"Green", 0.2f, 0.85f, 0.3f, 800},
        {"Yellow", 1, 0.85f, 0.15f, 800},
        {"Purple", 0.65f, 0.3f, 0.95f, 1200},
        {"Pink", 1, 0.45f, 0.75f, 1500},
    };
    return k;
}

namespace {

// ---------------------------------------------------------------- look

using namespace ui;  // the shared palette and widget helpers
const Color kCard{0.06f, 0.08f, 0.13f, 0.88f};
const Color kRow{1, 1, 1, 0.06f};

Image* card(const Kit& kit, Component* parent, const std::string& name) {
    return image(parent, name, kit.rounded, kCard);
}

Text* cardTitle(Component* parent, const std::string& text, float width) {
    Text* t = label(parent, "Title", text, 18, kWhite, TextAnchor::MiddleLeft, FontStyle::Bold);
    place(t, {0, 1}, {14, -6}, {width - 28, 30}, {0, 1});
    return t;
}

// A coin disc with its "$" and a number beside it.
Text* coinBadge(const Kit& kit, Component* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                Vector2 pivot, int fontSize, GameObject** root = nullptr) {
    // The coin is sized from the badge's height: a badge 30 high gets a disc of 24, a "$" at font
    // size 14 (24 * 0.62, cut to an integer) and a number that starts 28 from the left, so digits
    // never run under the coin.
    RectTransform* g = RectTransform::Create(name, parent);
    g->Place(anchor, pos, size, pivot);
    float d = size.y - 6;
    Image* coin = image(g, "CoinIcon", kit.disc, kGold);
    coin->raycastTarget = false;
    place(coin, {0, 0.5f}, {0, 0}, {d, d}, {0, 0.5f});
    Text* mark = label(coin, "Mark", "$", int(d * 0.62f), Color(0.45f, 0.30f, 0.02f, 1), TextAnchor::MiddleCenter,
                       FontStyle::Bold);
    rectOf(mark)->Stretch();
    Text* n = label(g, "Value", "0", fontSize, kGold, TextAnchor::MiddleRight, FontStyle::Bold);
    rectOf(n)->Stretch(d + 4, 0, 0, 0);
    // The caller gets the number to write the price into. The badge object itself is handed out
    // only on request, for rows that have to hide coin and number together.
    if (root) *root = g->gameObject();
    return n;
}

sp::Slider* bar(const Kit& kit, Component* parent, const std::string& name) {
    RectTransform* root = RectTransform::Create(name, parent);
    sp::Slider* s = root->gameObject()->AddComponent<sp::Slider>();
    // A slider used as a display: the player cannot drag it, and its range of 0 to 100 matches the
    // Acc100, Speed100 and Hand100 values of CarInfo.
    s->interactable = false;
    s->minValue = 0;
    s->maxValue = 100;
    Image* bg = image(root, "Background", kit.rounded, Color(0.13f, 0.15f, 0.21f, 1.0f));
    bg->raycastTarget = false;
    rectOf(bg)->Stretch();
    RectTransform* area = group(root, "Fill Area");
    area->Stretch(2, 2, 2, 2);
    Image* fill = image(area, "Fill", kit.rounded, kOrange);
    fill->raycastTarget = false;
    // With no size of its own the fill is as large as its anchors make it, so moving the anchors
    // along the area is enough to show the value. Any extra size here would stick out past the
    // true value.
    rectOf(fill)->sizeDelta = {0, 0};
    s->fillRect = rectOf(fill);
    s->UpdateVisuals();
    return s;
}

// ---------------------------------------------------------------- models

std::shared_ptr<CollisionMesh> collisionOf(const Mesh& m) {
    // The collider gets its own copy of the geometry, so later changes to the drawn mesh do not
    // reach it. The indices go over one by one through assign, which also converts them if the two
    // index types differ.
    auto c = std::make_shared<CollisionMesh>();
    c->vertices = m.vertices();
    std::vector<uint32_t> t = m.triangles();
    c->triangles.assign(t.begin(), t.end());
    return c;
}

// The garage model of car `index`: the roster car's livery without its driving parts,
// the wheels replaced by bare mounts that take the tyre models. The body has its own
// texture layout for the paint shop and, asleep until the paint view wakes them,
// colliders on the body (which the brush hits) and on the cabin (which hides the body
// behind the windows from the brush).
GameObject* buildGarageCar(int index) {
    const GarageCarData& d = GarageScene::Cars()[size_t(index)];
    // The table row and the livery are both chosen by the same index, which must lie inside
    // Cars(): the lookup above is unchecked.
    CarStyle style = PlayerCar::Livery(index);
    GameObject* car = ModelBuilder::Car(style);
    // Car names count from 1 while indices count from 0, so index 2 is "Car3". CarInfo takes the
    // same string as its ID, and RegisterResources builds its paths with the same + 1; the three
    // have to stay in step.
    car->name = "Car" + std::to_string(index + 1);
    CarInfo* info = car->AddComponent<CarInfo>();
    info->ID = car->name;
    info->Name = d.name;
    info->Acc100 = d.acc;
    info->Speed100 = d.speed;
    info->Hand100 = d.hand;
    info->StarToUnlock = d.price;
    info->TimeToUnlock = d.waitDays > 0;
    // Kept at 1 or more even for a car without a wait, so the day count is never zero. Whether the
    // car waits at all is told by TimeToUnlock, not by this number: waitDays 0 gives false and 1,
    // waitDays 2 gives true and 2.
    info->TimeToUnlockDay = std::max(1, d.waitDays);
    info->defaultColor = style.bodyColor;
    if (Transform* body = car->transform()->Find("Body")) {
        info->BodyRenderer = body->GetComponent<MeshRenderer>();
        MeshFilter* mf = body->GetComponent<MeshFilter>();
        MeshRenderer* r = info->BodyRenderer.get();
        // The new texture layout needs a mesh to convert and a first material to carry the
        // texture. If either is absent the body keeps its own look and gets no brush collider.
        if (mf && mf->mesh && r && !r->materials.empty() && r->materials[0]) {
            auto atlas = BodyAtlas::ForCarBody(mf->mesh);
            if (atlas->mesh) {
                // Mesh and texture change together, since the stock picture is drawn for the
                // atlas's texture coordinates. Swapping just one of them would smear the livery
                // over the wrong panels.
                mf->mesh = atlas->mesh;
                r->materials[0]->mainTexture = atlas->stock;
                MeshCollider* mc = body->gameObject()->AddComponent<MeshCollider>();
                mc->SetMesh(atlas->collision);
                mc->SetEnabled(false);
            }
        }
        // Taken after the atlas texture has been set, so the copy holds the stock picture in the
        // new layout. It is a separate Material: painting or recolouring the renderer's material
        // later leaves this one's settings as they were.
        if (r && !r->materials.empty() && r->materials[0])
            info->MainTexture = std::make_shared<Material>(*r->materials[0]);  // the stock look, kept aside
    }
    if (Transform* cabin = car->transform()->Find("Cabin"))
        if (MeshFilter* mf = cabin->GetComponent<MeshFilter>(); mf && mf->mesh) {
            // Uses the cabin's drawn mesh as it is, because the cabin is never painted here and
            // needs no atlas. Like the body's collider it starts disabled, and the two belong
            // together: with the body's alone, the brush would reach paint through the windows.
            MeshCollider* mc = cabin->gameObject()->AddComponent<MeshCollider>();
            mc->SetMesh(collisionOf(*mf->mesh));
            mc->SetEnabled(false);
        }
    const char* parts[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        Transform* w = car->transform()->Find(parts[i]);
        if (!w) continue;
        // Skipping the five letters of "Wheel" leaves the corner, so "WheelFL" gives "MountFL". A
        // wheel the model does not have is passed over and its slot in info->wheels stays unset.
        GameObject* mount = GameObject::Create(std::string("Mount") + (parts[i] + 5), car->transform());
        // A little wider than the driving car's track, so the rims clear the wheel arches.
        Vector3 at = w->localPosition();
        // The sign keeps the wheel on its own side and the distance comes from the body's width: a
        // car 1.8 wide gets mounts at x = -0.88 and +0.88, just inside its flanks. Height and
        // position along the car stay those of the driving wheel.
        at.x = (at.x > 0 ? 1.0f : -1.0f) * (style.width * 0.5f - 0.02f);
        mount->transform()->SetLocalPosition(at);
        w->gameObject()->SetActive(false);  // the tyre models take its place
        info->wheels[size_t(i)] = mount->transform();
    }
    return car;
}

// The look of each tyre model: rim and hub colours, spokes, rim size.
struct TireLook {
    Color32 rim, hub;
    int spokes;
    float rimScale;
};
// One entry per tyre in the order of GarageScene::Tires(). The rim colour is used twice, on the
// model and as the icon in the shop row, so both change together. rimScale is a fraction of the
// tyre's radius: 0.60 of 0.34 gives a rim of about 0.20.
const TireLook kTireLooks[GarageScene::TireCount] = {
    {Color32(170, 174, 180), Color32(60, 62, 66), 5, 0.60f},
    {Color32(40, 42, 46), Color32(220, 40, 40), 6, 0.66f},
    {Color32(235, 235, 240), Color32(30, 30, 34), 10, 0.70f},
    {Color32(230, 232, 240), Color32(150, 155, 165), 8, 0.72f},
    {Color32(225, 180, 60), Color32(90, 70, 20), 7, 0.70f},
    {Color32(30, 220, 210), Color32(20, 30, 40), 4, 0.68f},
};

// Tyre model `n` for a wheel on the car's left: tread, sidewall and a rim whose face
// looks outwards (-x); the right side mirrors it.
GameObject* buildTire(int n) {
    const TireLook& L = kTireLooks[std::clamp(n, 0, GarageScene::TireCount - 1)];
    const float r = 0.34f, w = 0.26f;
    MeshBuilder b;
    // Cylinders are built upright along y. The quarter turn about z lays them on the wheel axis
    // and sends +y to -x, which is why the outward offsets of the ring, rim and hub below are
    // positive in y.
    b.SetTransform(Vector3::zero(), Quaternion::Euler(0, 0, 90));
    // The tread is centred on the origin, so the model turns about its own axle when it is placed
    // on a mount. At a width of 0.26 it reaches 0.13 to each side.
    b.AddCylinder(Vector3::zero(), r, w, 18, Color32(22, 22, 24));
    b.AddCylinder({0, 0.005f, 0}, r * 0.86f, w + 0.01f, 18, Color32(36, 36, 38));  // sidewall ring
    b.AddCylinder({0, w * 0.25f, 0}, r * L.rimScale, w * 0.55f, 16, L.rim);        // rim, towards -x
    b.AddCylinder({0, w * 0.52f, 0}, r * 0.16f, 0.04f, 10, L.hub);
    b.ResetTransform();
    for (int s = 0; s < L.spokes; ++s) {
        // The spokes share the circle evenly: 5 spokes stand 72 degrees apart, 10 stand 36 apart.
        float a = float(s) * 360.0f / float(L.spokes);
        // A fresh transform for each spoke: moved to the outer face, then turned about the axle.
        // The box is centred halfway up the rim and is 0.9 of its radius long, so it runs from 5%
        // to 95% of the rim and stays inside the edge.
        b.SetTransform({-w * 0.5f - 0.005f, 0, 0}, Quaternion::Euler(a, 0, 0));
        b.AddBox({0, r * L.rimScale * 0.5f, 0}, {0.03f, r * L.rimScale * 0.9f, 0.045f}, L.hub);
    }
    b.ResetTransform();
    GameObject* g = GameObject::Create("Tire" + std::to_string(n));
    g->AddComponent<MeshFilter>(b.Build("Tire" + std::to_string(n)));
    auto mat = std::make_shared<Material>("lit");
    mat->name = "tyre";
    // Mirroring reverses the winding of the triangles, so with back faces culled the right-hand
    // wheels would show their insides.
    mat->doubleSided = true;  // mirrored on the right side
    g->AddComponent<MeshRenderer>(mat);
    return g;
}

// ---------------------------------------------------------------- stage

GameObject* meshObject(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, const Vector3& pos,
                       Transform* parent = nullptr, const char* shader = "lit") {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(pos);
    g->AddComponent<MeshFilter>(std::move(mesh));
    auto mat = std::make_shared<Material>(shader);
    mat->color = color;
    g->AddComponent<MeshRenderer>(mat);
    return g;
}

Transform* anchor(const std::string& name, const Vector3& pos) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    return g->transform();
}

Transform* buildStage() {
    // These are the settings of the current scene, changed in place through the reference, so they
    // apply from here on without a further call.
    RenderSettingsState& rs = RenderSettings::current();
    rs.skyColor = Color(0.07f, 0.08f, 0.12f, 1);
    rs.horizonColor = Color(0.16f, 0.16f, 0.22f, 1);
    rs.groundColor = Color(0.06f, 0.06f, 0.08f, 1);
    rs.ambientLight = Color(0.42f, 0.44f, 0.52f, 1);
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogColor = Color(0.10f, 0.10f, 0.14f, 1);
    // Fog begins behind the car and ends beyond the walls. From the camera's first position at z
    // -6 the back wall is about 18 away, so it gets roughly (18 - 14) / 46, or 9%, of the fog
    // colour: a hint of depth without hiding the workshop.
    rs.fogStartDistance = 14;
    rs.fogEndDistance = 60;

    GameObject* sun = GameObject::Create("Sun");
    Light* l = sun->AddComponent<Light>();
    l->color = Color(1.0f, 0.95f, 0.88f, 1);
    l->intensity = 1.15f;
    sun->transform()->SetEulerAngles({45, 40, 0});  // from behind the opening view's left, onto the left side
    RenderSettings::SetSun(l);

    meshObject("Floor", MeshBuilder::Plane(80, 80, 4), Color(0.13f, 0.14f, 0.17f, 1), {0, 0, 0});
    // The ring is 0.15 wider in radius than the turntable and 0.03 lower, so what shows of it is a
    // narrow orange rim. Equal heights would make the two top faces flicker against each other.
    meshObject("TurntableRing", MeshBuilder::Cylinder(3.35f, 0.05f, 56), kOrange, {0, 0.025f, 0});
    // The transform of this object is what buildStage returns and what CamGarage gets as
    // carParent. Its centre is at height 0.04 and its top at 0.08.
    GameObject* stage =
        meshObject("Turntable", MeshBuilder::Cylinder(3.2f, 0.08f, 56), Color(0.30f, 0.32f, 0.38f, 1), {0, 0.04f, 0});
    // The back of the workshop: a wall with light strips and a few tyre stacks.
    MeshBuilder wall, strips, stacks;
    // The wall's front face is at z = 11.8. The light strips stand from 11.65 to 11.75 and the
    // beacon ends at 11.69, so both hang just clear of it; moving the wall means moving them as
    // well.
    wall.AddBox({0, 3, 12}, {30, 6, 0.4f}, Color32(44, 48, 60));
    wall.AddBox({-12, 3, 0}, {0.4f, 6, 24}, Color32(40, 44, 56));
    wall.AddBox({12, 3, 0}, {0.4f, 6, 24}, Color32(40, 44, 56));
    for (int i = 0; i < 5; ++i) strips.AddBox({-10.0f + float(i) * 5, 5.2f, 11.7f}, {3.4f, 0.12f, 0.1f});
    // Three stacks of four tyres. Each tyre is 0.24 high on a step of 0.26, which leaves a gap of
    // 0.02 that makes them readable as single tyres; the lowest starts 0.01 above the floor.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            stacks.AddCylinder({-9.0f + float(i) * 1.0f, 0.13f + float(k) * 0.26f, 10.6f}, 0.42f, 0.24f, 16,
                               Color32(24, 24, 26));
    // The walls and the tyre stacks carry their colours in the mesh, so their material stays white
    // and does not tint them. The strips were added without a colour and take theirs from the
    // material.
    meshObject("Walls", wall.Build("GarageWalls"), Color::white(), {0, 0, 0});
    meshObject("LightStrips", strips.Build("GarageStrips"), Color(1.0f, 0.95f, 0.85f, 1), {0, 0, 0}, nullptr, "unlit");
    meshObject("TyreStacks", stacks.Build("GarageTyreStacks"), Color::white(), {0, 0, 0});
    // A police beacon on the wall, turning.
    GameObject* beacon = meshObject("Beacon", MeshBuilder::Box({0.9f, 0.18f, 0.18f}), Color(0.9f, 0.1f, 0.1f, 1),
                                    {8, 4.2f, 11.6f}, nullptr, "unlit");
    beacon->AddComponent<RotationModel>()->setSpeedAbs(120);
    return stage->transform();
}

// Keeps the 800 x 480 design whole on any screen: narrow screens (4:3) fit the width,
// wide ones the height.
class CanvasFit : public Component {
public:
    void Update() override {
        Canvas* c = GetComponent<Canvas>();
        // The height divides below, and it can be zero while a window is minimised or not yet
        // open; the canvas then keeps its last setting.
        if (!c || Screen::height() <= 0) return;
        // Checked each frame so that resizing the window takes effect at once. The limit is 800 /
        // 480 = 1.67: a 4:3 screen (1.33) matches the width, a 16:9 one (1.78) the height. Either
        // way the other direction has room to spare and nothing of the design is cut off.
        c->matchWidthOrHeight = float(Screen::width()) / float(Screen::height()) < 800.0f / 480.0f ? 0.0f : 1.0f;
    }
};

// A slider the player drags: a track, its fill and a round knob.
sp::Slider* dragSlider(const Kit& kit, Component* parent, const std::string& name, float lo, float hi,
                       std::function<void()> onChanged) {
    RectTransform* root = RectTransform::Create(name, parent);
    sp::Slider* s = root->gameObject()->AddComponent<sp::Slider>();
    s->minValue = lo;
    s->maxValue = hi;
    Image* track = image(root, "Background", kit.rounded, Color(0.24f, 0.27f, 0.35f, 1.0f));
    place(track, {0, 0.5f}, {0, 0}, {0, 8}, {0, 0.5f});
    // Place pins the track to the left edge with no width. Moving the right anchor to the far edge
    // afterwards stretches it over the whole slider while it stays 8 high; done before Place, it
    // would be overwritten.
    rectOf(track)->anchorMax = {1, 0.5f};
    RectTransform* area = group(root, "Fill Area");
    area->Stretch(0, 9, 6, 6);
    Image* fill = image(area, "Fill", kit.rounded, kOrange);
    fill->raycastTarget = false;
    rectOf(fill)->sizeDelta = {0, 0};
    s->fillRect = rectOf(fill);
    RectTransform* slide = group(root, "Handle Slide Area");
    // The inset of 9 is half the knob's 18, so at either end of the range the knob stops flush
    // with the slider's edge instead of hanging over it. Change the two together.
    slide->Stretch(9, 9, 0, 0);
    Image* knob = image(slide, "Handle", kit.disc, kWhite);
    rectOf(knob)->sizeDelta = {18, 18};
    s->handleRect = rectOf(knob);
    s->targetGraphic = knob;
    // The new value is dropped: the menu methods passed in take no argument and have to read the
    // slider themselves. An empty callback is not added, because calling an empty std::function
    // throws.
    if (onChanged) s->onValueChanged.AddListener([onChanged](float) { onChanged(); });
    s->UpdateVisuals();
    return s;
}

// Paint view screenshots for development: SKIDPATROL_GARAGE_PAINT=1 opens the paint view
// once the garage stands; "demo" also paints a stroke and lays a sticker by pointer
// input, as a player would, and "save" then saves it. SKIDPATROL_GARAGE_PAINT_TOOL=0..3
// shows that tool.
class PaintPreview : public Component {
public:
    Ref<CamGarage> garage;
    Ref<PaintMenu> menu;
    bool demo = false;
    bool save = false;
    int tool = -1;

    void Update() override {
        // The whole script runs on this frame count. With demo on, frame 10 opens the view, 60 to
        // 85 draw the stroke, 88 changes tool, 100 to 102 tap the sticker, 104 parks the pointer
        // and 106 saves. The gaps give the camera move and the baking time to finish.
        ++frame_;
        CamGarage* g = garage.get();
        PaintMenu* m = menu.get();
        TexturePainter* p = m ? m->myTexturePainter.get() : nullptr;
        if (!g || !m) return;
        if (frame_ == 10) g->SelectCustumView(4);
        if (frame_ == 60 && demo && p) findLine(p);
        // With 24 steps this covers frames 60 to 85: the press at i = 0, moves for i = 1 to 24 and
        // the release at i = 25. The bound is kSteps + 2 because of that last frame; one less
        // would leave the button held down. valid_ keeps the script from clicking when no line was
        // found on the body.
        if (demo && frame_ >= 60 && frame_ < 60 + kSteps + 2 && valid_) {
            int i = frame_ - 60;
            float t = std::min(1.0f, float(i) / float(kSteps));
            Vector2 at = from_ + (to_ - from_) * t;
            if (i == 0) {
                Input::InjectMouseMove(at);
                Input::InjectMouseButton(0, true, at);
            } else if (i <= kSteps) {
                Input::InjectMouseMove(at);
            } else {
                Input::InjectMouseButton(0, false, at);
            }
        }
        int after = 60 + kSteps + 4;
        if (demo && valid_ && frame_ == after) m->OnClickSelectTool(+1);
        // The tool switch bakes, and the brush rests for a moment after a bake.
        if (demo && valid_ && frame_ == after + 12) {
            Input::InjectMouseMove(sticker_);
            Input::InjectMouseButton(0, true, sticker_);
        }
        if (demo && valid_ && frame_ == after + 14) Input::InjectMouseButton(0, false, sticker_);
        // Moves the pointer to the corner, away from the car, before the save and the screenshot.
        if (demo && valid_ && frame_ == after + 16) Input::InjectMouseMove({2, 2});
        if (save && valid_ && frame_ == after + 18) m->SaveTexture();
        int show = demo ? after + 18 : 60;
        // A tool asked for by number is shown last in a demo, after the save, so that it does not
        // disturb the tool change the script relies on. Without a demo it comes at frame 60.
        // Numbers outside the range, such as the default -1, are ignored.
        if (frame_ == show && tool >= 0 && tool < PaintMenu::ToolCount && tool != m->selectTool) {
            m->selectTool = tool;
            m->SwitchTool();
        }
    }

private:
    static constexpr int kSteps = 24;
    // A horizontal line across the body, through the middle of what the brush can reach.
    void findLine(TexturePainter* p) {
        float w = float(Screen::width()), h = float(Screen::height());
        float best = 0;
        for (float y = h * 0.3f; y < h * 0.7f; y += h * 0.02f) {
            // Starting values turned inside out: a row without a hit leaves hi - lo far below zero
            // and can never beat best. A row with a single hit gives 0 and loses as well.
            float lo = 1e9f, hi = -1e9f;
            for (float x = w * 0.3f; x < w; x += w * 0.01f) {
                Vector2 uv;
                int chart;
                if (p->HitTestUVPosition({x, y}, uv, chart)) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
            if (hi - lo > best) {
                best = hi - lo;
                // A tenth is cut off at each end to stay clear of the body's outline, and the
                // stroke drops by 4% of the screen height. A row at y = 360 hit from x = 400 to
                // 900 on a screen 720 high gives a line from (450, 360) to (850, 331.2). Gaps
                // between the first and the last hit are not looked for.
                from_ = {lo + (hi - lo) * 0.1f, y};
                to_ = {lo + (hi - lo) * 0.9f, y - h * 0.04f};
            }
        }
        valid_ = best > 0;
        // The sticker goes above the stroke, on a panel wide enough to show it whole.
        sticker_ = from_;
        // Tries rows from 8% of the screen height above the stroke down to 4% below it, and the
        // first fitting spot wins, so the order of the list is the order of preference.
        for (float dy : {0.08f, 0.06f, 0.04f, 0.0f, -0.04f})
            for (float t = 0.3f; t < 0.9f; t += 0.1f) {
                Vector2 at = from_ + (to_ - from_) * t + Vector2(0, h * dy);
                Vector2 uv;
                int chart = -1, other = -1;
                if (!p->HitTestUVPosition(at, uv, chart)) continue;
                bool whole = true;
                // Four probes 25 pixels out must hit the body and lie on the same chart as the
                // middle. A sticker across two charts would be split, since neighbours on the car
                // need not be neighbours in the texture.
                for (Vector2 d : {Vector2(-25, 0), Vector2(25, 0), Vector2(0, -25), Vector2(0, 25)})
                    whole = whole && p->HitTestUVPosition(at + d, uv, other) && other == chart;
                if (whole) {
                    sticker_ = at;
                    return;
                }
            }
    }
    int frame_ = 0;
    bool valid_ = false;
    Vector2 from_, to_, sticker_;
};

// The paint view: a card on the left with the tool arrows and title, the colour wheel,
// each tool's panel, undo / reset and save; the painter on its own object.
constexpr float kPaintCardW = 248, kPaintCardH = 392;

TexturePainter* buildPainter(CamGarage* g) {
    GameObject* painterObject = GameObject::Create("TexturePainter");
    TexturePainter* painter = painterObject->AddComponent<TexturePainter>();
    // CamGarage sits on the camera's own object (see buildCamera), so the camera is found beside
    // it.
    painter->sceneCamera = g->GetComponent<Camera>();
    painter->canvasTexture = std::make_shared<Texture2D>(1024, 1024, false);
    painter->canvasTexture->name = "paint canvas";
    // Clamping keeps the filtering at one border of the canvas from picking up paint from the
    // opposite border.
    painter->canvasTexture->SetWrapMode(TextureWrapMode::Clamp);
    painter->brushShape = PaintArt::BrushShape();
    painter->cursorPaint = PaintArt::BrushCursor();
    // Put to sleep last, when its camera, canvas and brush are in place. Nothing paints until the
    // object is activated.
    painterObject->SetActive(false);
    return painter;
}

// Tool arrows and title.
void buildToolHeader(const Kit& kit, Image* c, PaintMenu* menu) {
    // The handlers keep a Ref and ask it again on each click rather than holding the bare pointer,
    // so a click that arrives when the menu is gone does nothing. The other builders here follow
    // the same pattern.
    Ref<PaintMenu> mr = menu;
    Button* left = button(kit, c, "BtToolLeft", "<", kBlueButton, 24, [mr] {
        if (PaintMenu* m = mr.get()) m->OnClickSelectTool(-1);
    });
    place(left, {0, 1}, {10, -10}, {40, 36}, {0, 1});
    Button* right = button(kit, c, "BtToolRight", ">", kBlueButton, 24, [mr] {
        if (PaintMenu* m = mr.get()) m->OnClickSelectTool(+1);
    });
    place(right, {1, 1}, {-10, -10}, {40, 36}, {1, 1});
    menu->flecheLeft = left->gameObject();
    menu->flecheRight = right->gameObject();
    Text* title = label(c, "ToolTitle", "Paint", 20, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    place(title, {0.5f, 1}, {0, -10}, {136, 36}, {0.5f, 1});
    menu->txtSelectTool = title;
}

// The colour wheel (Paint and Repaint).
void buildColorWheel(const Kit& kit, Image* c, Canvas* canvas, PaintMenu* menu) {
    Image* wheel = image(c, "ColorWheel", Sprite::Create(PaintArt::ColorWheel()), Color::white());
    place(wheel, {0, 1}, {10, -54}, {140, 140}, {0, 1});
    sp::ColorPicker* picker = wheel->gameObject()->AddComponent<sp::ColorPicker>();
    picker->myPaintMenu = menu;
    picker->imgColorPick = wheel;
    picker->thisRect = rectOf(wheel);
    picker->myCanvas = canvas;
    Image* marker = image(wheel, "Marker", kit.frame, kWhite);
    marker->raycastTarget = false;
    // Anchored to the wheel's lower left corner with its pivot in the middle, so (70, 70) is the
    // centre of the 140 wide wheel. A new size for the wheel needs a new starting point here.
    place(marker, {0, 0}, {70, 70}, {16, 16}, {0.5f, 0.5f});
    picker->pickerObj = rectOf(marker);
    // The wheel belongs to the card and not to one tool's group, because two tools share it. The
    // menu gets the object so that it can be shown or hidden apart from the tool panels.
    menu->ColorPicker = wheel->gameObject();
}

// The picked colour, right of the wheel.
Image* swatch(const Kit& kit, Component* parent, const std::string& caption) {
    Text* t = label(parent, "SwatchLabel", caption, 13, kGrey, TextAnchor::MiddleCenter);
    place(t, {0, 1}, {160, -58}, {78, 20}, {0, 1});
    Image* sw = image(parent, "Swatch", kit.rounded, Color::white());
    sw->raycastTarget = false;
    place(sw, {0, 1}, {164, -80}, {70, 54}, {0, 1});
    return sw;
}

Text* hint(Component* parent, const std::string& text, float y, float h) {
    Text* t = label(parent, "Hint", text, 13, kGrey, TextAnchor::UpperLeft);
    // Wraps inside the card's width less 10 on each side. The height given by the caller has to
    // fit the wrapped lines.
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    place(t, {0, 1}, {10, y}, {kPaintCardW - 20, h}, {0, 1});
    return t;
}

void buildPaintTool(const Kit& kit, Image* c, PaintMenu* menu) {
    Ref<PaintMenu> mr = menu;
    RectTransform* tool = group(c, "ToolPaint");
    menu->toolPaint = tool->gameObject();
    menu->BrushColor = swatch(kit, tool, "Colour");
    Text* size = label(tool, "SizeLabel", "Brush size", 14, kGrey);
    place(size, {0, 1}, {10, -202}, {kPaintCardW - 20, 20}, {0, 1});
    sp::Slider* s = dragSlider(kit, tool, "BrushSize", 0.1f, 1.0f, call(mr, &PaintMenu::OnBrushSizeChanged));
    place(s, {0, 1}, {10, -224}, {kPaintCardW - 20, 26}, {0, 1});
    menu->BrushSize = s;
}

void buildDecalTool(const Kit& kit, Image* c, PaintMenu* menu) {
    Ref<PaintMenu> mr = menu;
    RectTransform* tool = group(c, "ToolDecal");
    menu->toolDecal = tool->gameObject();
    RectTransform* area = RectTransform::Create("Stickers", tool);
    // The area's 224 by 112 is four cells of 56 across and two down, matching decalColumns and
    // decalCell below. Eight stickers fit before the list runs past it.
    area->Place({0, 1}, {12, -54}, {224, 112}, {0, 1});
    RectTransform* list = RectTransform::Create("List", area);
    menu->ScrollContent = list;
    menu->decalColumns = 4;
    menu->decalCell = 56;
    for (const PaintArt::Sticker& st : PaintArt::Stickers()) menu->allDecals.push_back(st.sprite);
    // Captures the kit by value on purpose: the factory is kept in the menu and runs after this
    // function has returned, when a reference to the caller's kit would be dangling.
    menu->decalEntry = Prefab{"DecalEntry", [kit] {
                                  RectTransform* root = RectTransform::Create("Decal", (Transform*)nullptr);
                                  Image* bg = root->gameObject()->AddComponent<Image>();
                                  bg->sprite = kit.rounded;
                                  bg->type = ImageType::Sliced;
                                  bg->color = kRow;
                                  Button* b = bg->gameObject()->AddComponent<Button>();
                                  OneDecal* one = bg->gameObject()->AddComponent<OneDecal>();
                                  Ref<OneDecal> ref = one;
                                  b->onClick.AddListener([ref] {
                                      if (OneDecal* d = ref.get()) d->OnClickDecal();
                                  });
                                  // Created without a sprite, since one factory serves all
                                  // stickers; OneDecal holds the image through img. Raycasts are
                                  // off so that a tap on the picture reaches the button behind it.
                                  Image* pic = image(bg, "Picture", nullptr, Color::white());
                                  pic->raycastTarget = false;
                                  pic->preserveAspect = true;
                                  rectOf(pic)->Stretch(5, 5, 5, 5);
                                  one->img = pic;
                                  return bg->gameObject();
                              }};
    Image* frame = image(list, "Selected", kit.frame, kOrange);
    frame->raycastTarget = false;
    frame->gameObject()->SetActive(false);
    menu->SelectSprite = rectOf(frame);
    // The three arrays run in parallel: entry 0 is the size (0.05 to 1), entry 1 the turn (0 to
    // 360 degrees). Names, target fields and handlers must keep the same order, or one slider
    // would drive the other's setting.
    const char* names[2] = {"Size", "Turn"};
    Ref<sp::Slider>* fields[2] = {&menu->DecalSize, &menu->DecalRotation};
    void (PaintMenu::*changed[2])() = {&PaintMenu::OnDecalSizeChanged, &PaintMenu::OnDecalRotationChanged};
    for (int i = 0; i < 2; ++i) {
        float y = -176.0f - float(i) * 32;
        Text* t = label(tool, std::string(names[i]) + "Label", names[i], 14, kGrey);
        place(t, {0, 1}, {10, y}, {44, 26}, {0, 1});
        sp::Slider* s = dragSlider(kit, tool, i == 0 ? "DecalSize" : "DecalRotation", i == 0 ? 0.05f : 0.0f,
                                   i == 0 ? 1.0f : 360.0f, call(mr, changed[i]));
        place(s, {0, 1}, {58, y}, {kPaintCardW - 68, 26}, {0, 1});
        *fields[i] = s;
    }
    hint(tool, "Pick a sticker, then tap the car", -240, 20);
}

// The reflection on the paint.
void buildEffectTool(const Kit& kit, Image* c, PaintMenu* menu) {
    Ref<PaintMenu> mr = menu;
    RectTransform* tool = group(c, "ToolRender");
    menu->toolRender = tool->gameObject();
    // Same order as the rows of kSkies in RegisterResources, where the index also names the
    // cubemap. The index goes to the menu on a click and is the place in effectMarks too, so a new
    // effect has to be added at the same position in each.
    const char* names[GarageScene::RendererCount] = {"Studio", "Sunset", "Night", "Chrome"};
    for (int i = 0; i < GarageScene::RendererCount; ++i) {
        Button* b = button(kit, tool, std::string("BtEffect") + std::to_string(i), names[i], kBlueButton, 16, [mr, i] {
            if (PaintMenu* m = mr.get()) m->OnCickRenderMaterial(i);
        });
        // Two columns filled row by row: button 3 lands at column 1, row 1, which is x = 128 and y
        // = -112.
        place(b, {0, 1}, {10 + float(i % 2) * 118, -58 - float(i / 2) * 54}, {110, 46}, {0, 1});
        Image* mark = image(b, "Chosen", kit.frame, kOrange);
        mark->raycastTarget = false;
        rectOf(mark)->Stretch(-3, -3, -3, -3);
        mark->gameObject()->SetActive(false);
        menu->effectMarks.push_back(mark->gameObject());
    }
    hint(tool, "The reflection on the paint", -172, 20);
}

// The whole body in one colour.
void buildRepaintTool(const Kit& kit, Image* c, RectTransform* shop, PaintMenu* menu) {
    Ref<PaintMenu> mr = menu;
    RectTransform* tool = group(c, "ToolRepaint");
    menu->toolRepaint = tool->gameObject();
    menu->RepaintColor = swatch(kit, tool, "Colour");
    hint(tool, "Pick a colour, then tap the car to paint it all", -202, 40);
    // Or one of the fixed colours at once (CarColorChange's presets).
    CarColorChange* presets = shop->gameObject()->AddComponent<CarColorChange>();
    menu->presets = presets;
    // Slot i is filled with PaintMenu::PresetColor(i), so this list has to follow the preset order
    // of PaintMenu. Two entries swapped here would put one colour into the other's field while the
    // buttons still looked right.
    std::shared_ptr<Texture>* textures[PaintMenu::PresetCount] = {
        &presets->StandardBlack,     &presets->StandardBlue,   &presets->StandardGray,  &presets->StandardGreen,
        &presets->StandardLightBlue, &presets->StandardOrange, &presets->StandardPink,  &presets->StandardPurple,
        &presets->StandardRed,       &presets->StandardWhite,  &presets->StandardYellow};
    for (int i = 0; i < PaintMenu::PresetCount; ++i) {
        auto t = std::make_shared<Texture2D>(4, 4, false);
        t->name = std::string("Standard") + PaintMenu::PresetName(i);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, PaintMenu::PresetColor(i));
        // SetPixel works on the copy in memory; Apply hands the finished pixels on to the
        // renderer.
        t->Apply();
        *textures[i] = t;
        Button* b = button(kit, tool, std::string("BtPreset") + PaintMenu::PresetName(i), "", PaintMenu::PresetColor(i),
                           12, [mr, i] {
                               if (PaintMenu* m = mr.get()) m->OnClickPreset(i);
                           });
        // Six to a row, then the next row 22 lower: preset 7 stands at x = 48 and y = -268.
        place(b, {0, 1}, {10 + float(i % 6) * 38, -246 - float(i / 6) * 22}, {34, 18}, {0, 1});
    }
}

// Always in the card: undo and reset, and save.
void buildCardButtons(const Kit& kit, Image* c, PaintMenu* menu) {
    Ref<PaintMenu> mr = menu;
    Button* undo = button(kit, c, "BtUndo", "Undo", kBlueButton, 16, call(mr, &PaintMenu::OnUndo));
    place(undo, {0, 0}, {10, 58}, {110, 40}, {0, 0});
    Button* reset =
        button(kit, c, "BtReset", "Reset", Color(0.55f, 0.20f, 0.18f, 1), 16, call(mr, &PaintMenu::ResetTexture));
    place(reset, {1, 0}, {-10, 58}, {110, 40}, {1, 0});
    Button* save = button(kit, c, "BtSave", "Save", kGreen, 17, call(mr, &PaintMenu::SaveTexture));
    place(save, {0, 0}, {10, 10}, {110, 42}, {0, 0});
    // Back is the garage's own, always on screen below the card: one Back, not two.
}

// Development only: straight to the paint view (see PaintPreview).
void startPaintPreview(CamGarage* g, PaintMenu* menu) {
    // Unset, empty and "0" all mean no preview, so a normal start creates nothing here.
    if (const char* env = std::getenv("SKIDPATROL_GARAGE_PAINT"); env && *env && std::string(env) != "0") {
        PaintPreview* pp = GameObject::Create("PaintPreview")->AddComponent<PaintPreview>();
        pp->garage = g;
        pp->menu = menu;
        // "save" includes the demo, as there would be nothing to save without its stroke. Any
        // other value opens the view and paints nothing.
        pp->save = std::string(env) == "save";
        pp->demo = pp->save || std::string(env) == "demo";
        // A text that is no number gives 0 with atoi and so shows the first tool; leaving the
        // variable unset keeps -1, which changes nothing.
        if (const char* t = std::getenv("SKIDPATROL_GARAGE_PAINT_TOOL")) pp->tool = std::atoi(t);
    }
}

void buildPaintShop(const Kit& kit, Canvas* canvas, CamGarage* g) {
    RectTransform* panel = group(canvas, "CanvasPAINT");
    g->CanvasPAINT = panel->gameObject();
    RectTransform* shop = group(panel, "PAINT");
    PaintMenu* menu = shop->gameObject()->AddComponent<PaintMenu>();
    // Garage and paint menu point at each other, and both links are set before the tool panels are
    // built. The builders below then fill in the menu's remaining fields.
    menu->myGarage = g;
    g->myPainter = menu;
    menu->myTexturePainter = buildPainter(g);

    Image* c = card(kit, panel, "Card");
    place(c, {0, 1}, {24, -18}, {kPaintCardW, kPaintCardH}, {0, 1});
    buildToolHeader(kit, c, menu);
    buildColorWheel(kit, c, canvas, menu);
    buildPaintTool(kit, c, menu);
    buildDecalTool(kit, c, menu);
    buildEffectTool(kit, c, menu);
    buildRepaintTool(kit, c, shop, menu);
    buildCardButtons(kit, c, menu);
    startPaintPreview(g, menu);
}

// The shop lists' layout.
struct ListLayout {
    // Shared by the card, its rows and the unlock button, each of which makes its own copy from
    // these defaults. Change a measure here and not in one builder, or rows and card drift apart.
    float top = -76, width = 262, rowH = 34, titleH = 38, unlockW = 108;
};

// ---------------------------------------------------------------- the scene's parts

// The garage camera with its sounds, the close-up views it moves to and the tyre smoke.
CamGarage* buildCamera(Transform* stage, AudioSource* music) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* c = cam->AddComponent<Camera>();
    c->fieldOfView = 52;
    c->nearClipPlane = 0.2f;
    c->farClipPlane = 120;
    c->clearFlags = CameraClearFlags::Skybox;
    cam->transform()->SetPosition({0, 2, -6});
    cam->AddComponent<AudioListener>();
    CamGarage* g = cam->AddComponent<CamGarage>();
    // The turntable's transform, so a shown car stands on it and follows it.
    g->carParent = stage;
    g->music = music;
    g->audioViewMove = addSound(cam, "whoosh", 0.5f);
    // Starts at volume 0, so the squeal is not heard until something raises it.
    g->audioSkidmark = addSound(cam, "tyre_squeal", 0.0f, true);
    g->audioReward = addSound(cam, "coin", 0.8f);

    // The three close-up views: the front-left tyre, the rear wheels, the car from above.
    g->CustumView_Tire = anchor("CustumView_Tire", {-3.3f, 0.85f, 2.9f});
    g->CustumView_TireLook = anchor("CustumView_TireLook", {-0.6f, 0.4f, 0.9f});
    g->CustumView_Smoke = anchor("CustumView_Smoke", {-3.4f, 1.5f, -6.2f});
    g->CustumView_SmokeLook = anchor("CustumView_SmokeLook", {0.6f, 0.5f, -1.0f});
    g->CustumView_Buy = anchor("CustumView_Buy", {2.8f, 2.6f, 6.4f});
    g->CustumView_BuyLook = anchor("CustumView_BuyLook", {-2.4f, 0.6f, 0});

    for (int i = 0; i < 2; ++i) {
        GameObject* s = GameObject::Create(i == 0 ? "SmokeLeft" : "SmokeRight");
        s->transform()->SetRotation(Quaternion::Euler(-20, 180, 0));  // out behind the car, a little up
        ParticleSystem* ps = s->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
        // Neither smoke source plays by itself; CamGarage holds both and has to start them. They
        // loop, so once started they also have to be stopped.
        ps->playOnAwake = false;
        ps->loop = true;
        ps->emissionRate = 28;
        ps->startColor = Color(0.85f, 0.85f, 0.88f, 0.6f);
        g->SmokeParticles[size_t(i)] = ps;
    }
    return g;
}

Canvas* buildCanvas() {
    Canvas* canvas = designCanvas("GarageCanvas");
    // The same choice CanvasFit makes each frame, made here once so that the layout is right
    // before its first Update. Written as a product, it needs no check for a height of zero.
    canvas->matchWidthOrHeight = float(Screen::width()) < float(Screen::height()) * 800.0f / 480.0f ? 0.0f : 1.0f;
    canvas->gameObject()->AddComponent<CanvasFit>();
    return canvas;
}

// The car view: name, stats, the arrows and position dots, the two locked cards.
void buildCarView(const Kit& kit, Canvas* canvas, CamGarage* g) {
    Ref<CamGarage> gr = g;
    RectTransform* carView = group(canvas, "CanvasCAR");
    g->CanvasCAR = carView->gameObject();
    Text* name = label(carView, "CarName", "", 30, kWhite, TextAnchor::MiddleLeft, FontStyle::Bold);
    place(name, {0, 1}, {24, -16}, {380, 44}, {0, 1});
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 16;
    name->resizeTextMaxSize = 30;
    g->txtCarName = name;
    Image* stats = card(kit, carView, "Stats");
    place(stats, {0, 1}, {24, -66}, {270, 112}, {0, 1});
    stats->raycastTarget = false;
    const char* statNames[3] = {"Acceleration", "Speed", "Handling"};
    // Parallel to statNames: bar i goes into the field for stat i, so both lists must be reordered
    // together.
    Ref<sp::Slider>* bars[3] = {&g->progressAcc, &g->progressSpeed, &g->progressHand};
    for (int i = 0; i < 3; ++i) {
        float y = -12.0f - float(i) * 32;
        Text* t = label(stats, std::string("Label") + statNames[i], statNames[i], 15, kGrey);
        place(t, {0, 1}, {14, y}, {108, 24}, {0, 1});
        sp::Slider* s = bar(kit, stats, std::string("progress") + statNames[i]);
        place(s, {0, 1}, {124, y - 6}, {132, 12}, {0, 1});
        *bars[i] = s;
    }
    Button* prev = button(kit, carView, "BtPrevious", "<", kBlueButton, 34, call(gr, &CamGarage::PreviousCar));
    place(prev, {0, 0.5f}, {24, -10}, {56, 80}, {0, 0.5f});
    Button* next = button(kit, carView, "BtNext", ">", kBlueButton, 34, call(gr, &CamGarage::NextCar));
    place(next, {1, 0.5f}, {-24, -10}, {56, 80}, {1, 0.5f});

    RectTransform* points = RectTransform::Create("Points", carView);
    // The row is 200 wide for ten dots at a step of 20. The 10 is written out while the loop uses
    // CamGarage::CarCount, so another number of cars needs it changed to keep the dots centred.
    points->Place({0.5f, 0}, {0, 80}, {10 * 20.0f, 14}, {0.5f, 0});
    for (int i = 0; i < CamGarage::CarCount; ++i) {
        Image* dot = image(points, "Point" + std::to_string(i + 1), kit.disc, g->pointOffColor);
        dot->raycastTarget = false;
        place(dot, {0, 0.5f}, {4.0f + float(i) * 20, 0}, {12, 12}, {0, 0.5f});
        g->allPoints.push_back(dot);
    }

    // Locked by price.
    Image* lock = card(kit, carView, "Lock");
    // Takes the same corner as the time lock card below. The two would cover each other, so at
    // most one may be active for a car.
    place(lock, {1, 1}, {-24, -76}, {236, 118}, {1, 1});
    g->gameobjectLock = lock->gameObject();
    Text* lockTitle = label(lock, "Title", "LOCKED", 16, kOrange, TextAnchor::MiddleLeft, FontStyle::Bold);
    place(lockTitle, {0, 1}, {14, -8}, {90, 26}, {0, 1});
    g->txtStarU = coinBadge(kit, lock, "Price", {1, 1}, {-14, -6}, {116, 30}, {1, 1}, 20);
    Button* unlock = button(kit, lock, "BtUnlock", "Unlock", kGreen, 19, call(gr, &CamGarage::clickUnlockCar));
    place(unlock, {0.5f, 0}, {0, 12}, {208, 44}, {0.5f, 0});
    Animator* pulse = unlock->gameObject()->AddComponent<Animator>();
    // The state must bear the name BuyWarning::State, by which the warning refers to it. The
    // button swells to 1.08 within 0.2 s and is back at 1 after 0.6 s, the length of the clip, so
    // it ends at its normal size.
    AnimatorClip warn(BuyWarning::State, 0.6f);
    warn.Add(AnimatedProperty::Scale, AnimationCurve({Keyframe(0, 1), Keyframe(0.2f, 1.08f), Keyframe(0.6f, 1)}));
    pulse->AddState(warn);
    unlock->gameObject()->AddComponent<BuyWarning>()->anim = pulse;
    Text* lockHint = label(lock, "Hint", "Coins to buy this car", 13, kGrey);
    place(lockHint, {0, 1}, {14, -36}, {208, 20}, {0, 1});

    // Locked by time.
    Image* lockTime = card(kit, carView, "LockTime");
    place(lockTime, {1, 1}, {-24, -76}, {236, 86}, {1, 1});
    g->gameobjectLockTime = lockTime->gameObject();
    Text* ltTitle =
        label(lockTime, "Title", "UNLOCKS BY ITSELF IN", 14, kOrange, TextAnchor::MiddleLeft, FontStyle::Bold);
    place(ltTitle, {0, 1}, {14, -8}, {208, 24}, {0, 1});
    Text* left = label(lockTime, "TimeLeft", "", 24, kWhite, TextAnchor::MiddleLeft, FontStyle::Bold);
    place(left, {0, 1}, {14, -38}, {208, 36}, {0, 1});
    g->txtTimeUnlock = left;
}

// A shop list: a card at the right with one button row per item, and what each row holds.
std::pair<RectTransform*, Image*> listCard(const Kit& kit, Canvas* canvas, const std::string& panelName,
                                           const std::string& title, int rows) {
    RectTransform* panel = group(canvas, panelName);
    ListLayout L;
    Image* c = card(kit, panel, "Card");
    // A column right of the rows for the Unlock button, so it stays on the card, at the
    // height of the item it unlocks.
    place(c, {1, 1}, {-24, L.top}, {L.width + L.unlockW, L.titleH + float(rows) * L.rowH + 10}, {1, 1});
    cardTitle(c, title, L.width + L.unlockW);
    return {panel, c};
}

struct ShopRow {
    Button* button;
    GameObject* badge;
    Text* price;
    GameObject* selected;
};

ShopRow shopRow(const Kit& kit, Image* parent, int i, const std::string& text, std::function<void()> onClick) {
    ListLayout L;
    Button* b = button(kit, parent, "Item" + std::to_string(i), "", Color(1, 1, 1, 0.06f), 16, std::move(onClick));
    place(b, {0, 1}, {8, -L.titleH - float(i) * L.rowH}, {L.width - 16, L.rowH - 4}, {0, 1});
    // Fetched before the price badge adds its own texts, while the button's label is the only one
    // below it.
    Text* t = b->GetComponentInChildren<Text>();
    t->text = text;
    t->alignment = TextAnchor::MiddleLeft;
    t->fontStyle = FontStyle::Normal;
    // Leaves 38 on the left for the icon (8 + 22 wide) and 96 on the right for the price badge (84
    // + 8), so a long name cannot run under either.
    rectOf(t)->Stretch(38, 96, 0, 0);
    // A fully transparent holder whose job is to switch the orange mark inside it on and off as
    // one object.
    Image* sel = image(b, "Selected", kit.rounded, Color(0, 0, 0, 0));
    sel->raycastTarget = false;
    rectOf(sel)->Stretch();
    Image* tick = image(sel, "Mark", kit.rounded, kOrange);
    tick->raycastTarget = false;
    place(tick, {0, 0.5f}, {-4, 0}, {4, L.rowH - 12}, {0, 0.5f});
    GameObject* badge = nullptr;
    Text* price = coinBadge(kit, b, "Price", {1, 0.5f}, {-8, 0}, {84, 24}, {1, 0.5f}, 15, &badge);
    return {b, badge, price, sel->gameObject()};
}

GameObject* unlockButton(const Kit& kit, Image* parent, const std::string& text, std::function<void()> onClick) {
    ListLayout L;
    Button* b = button(kit, parent, "UnlockBT", text, kGreen, 17, std::move(onClick));
    // The rows end at x = 254 and this button starts at 258, in the card's extra column, with 10
    // left to the card's edge. It begins at the height of the first row.
    place(b, {0, 1}, {L.width - 4, -L.titleH}, {L.unlockW - 6, L.rowH - 4}, {0, 1});
    // Hidden from the start: there is nothing to unlock until a locked item has been picked.
    b->gameObject()->SetActive(false);
    return b->gameObject();
}

void buildTyreShop(const Kit& kit, Canvas* canvas, CamGarage* g) {
    auto [panel, c] = listCard(kit, canvas, "CanvasTIRE", "TYRES", GarageScene::TireCount);
    g->CanvasTIRE = panel->gameObject();
    TireMenu* menu = panel->gameObject()->AddComponent<TireMenu>();
    Ref<TireMenu> mr = menu;
    menu->myGarage = g;
    for (int i = 0; i < GarageScene::TireCount; ++i) {
        // The row passes its index to the menu, and the same number becomes TireOne::ID and the
        // place in allTires. The three agree because the rows are added in order and none is
        // skipped.
        auto [b, badge, price, sel] = shopRow(kit, c, i, GarageScene::Tires()[size_t(i)].name, [mr, i] {
            if (TireMenu* m = mr.get()) m->OnClickTire(i);
        });
        Image* icon = image(b, "Icon", kit.disc, Color(kTireLooks[size_t(i)].rim));
        icon->raycastTarget = false;
        place(icon, {0, 0.5f}, {8, 0}, {22, 22}, {0, 0.5f});
        TireOne* t = b->gameObject()->AddComponent<TireOne>();
        t->ID = i;
        t->CoinNeeded = GarageScene::Tires()[size_t(i)].price;
        t->goPrice = badge;
        t->txtPrice = price;
        t->goSelected = sel;
        menu->allTires.push_back(t);
    }
    menu->UnlockBT = unlockButton(kit, c, "Unlock", call(mr, &TireMenu::OnClickUnlockBT));
}

void buildSmokeShop(const Kit& kit, Canvas* canvas, CamGarage* g) {
    auto [panel, c] = listCard(kit, canvas, "CanvasSMOKE", "TYRE SMOKE", int(GarageScene::SmokeColors().size()));
    g->CanvasSMOKE = panel->gameObject();
    SmokeMenu* menu = panel->gameObject()->AddComponent<SmokeMenu>();
    Ref<SmokeMenu> mr = menu;
    menu->myGarage = g;
    // Built like the tyre list, but counted from the table itself, so rows, IDs and allColors grow
    // with SmokeColors().
    for (int i = 0; i < int(GarageScene::SmokeColors().size()); ++i) {
        const GarageSmokeData& d = GarageScene::SmokeColors()[size_t(i)];
        auto [b, badge, price, sel] = shopRow(kit, c, i, d.name, [mr, i] {
            if (SmokeMenu* m = mr.get()) m->OnClickColor(i);
        });
        Image* swatch = image(b, "Swatch", kit.disc, Color(d.r, d.g, d.b, 1));
        swatch->raycastTarget = false;
        place(swatch, {0, 0.5f}, {8, 0}, {22, 22}, {0, 0.5f});
        SmokeColorOne* s = b->gameObject()->AddComponent<SmokeColorOne>();
        s->ID = i;
        s->CoinNeeded = d.price;
        s->SmokeColor = Color(d.r, d.g, d.b, 1);
        s->goPrice = badge;
        s->txtPrice = price;
        s->goSelected = sel;
        menu->allColors.push_back(s);
    }
    menu->UnlockBT = unlockButton(kit, c, "Unlock", call(mr, &SmokeMenu::OnClickUnlockBT));
}

void buildCoinShop(const Kit& kit, Canvas* canvas, CamGarage* g) {
    Ref<CamGarage> gr = g;
    RectTransform* panel = group(canvas, "CanvasBUY");
    g->CanvasBUY = panel->gameObject();
    BuyMenu* buy = panel->gameObject()->AddComponent<BuyMenu>();
    Image* c = card(kit, panel, "Card");
    place(c, {0, 1}, {24, -76}, {300, 230}, {0, 1});
    cardTitle(c, "MORE COINS", 300);
    Text* how = label(c, "Text",
                      "Drift through the open world and win the drift track missions: every ten drift points "
                      "bank a coin.",
                      15, kGrey, TextAnchor::UpperLeft);
    how->horizontalOverflow = HorizontalWrapMode::Wrap;
    place(how, {0, 1}, {14, -42}, {272, 78}, {0, 1});
    Button* rate = button(kit, c, "BtRate", "Rate the game", kGreen, 17, call(gr, &CamGarage::OnClickRate));
    place(rate, {0.5f, 0}, {0, 66}, {272, 42}, {0.5f, 0});
    buy->rateButton = rate;
    Button* upd =
        button(kit, c, "BtUpdate", "Check for updates", kBlueButton, 17, call(gr, &CamGarage::clickUpdateGame));
    place(upd, {0.5f, 0}, {0, 14}, {272, 42}, {0.5f, 0});
    // Store links that this desktop cannot open are not offered (nothing would happen).
    const bool store = Application::CanOpenURL(Menu46::StoreLink());
    rate->gameObject()->SetActive(store);
    upd->gameObject()->SetActive(store);
}

// Always on: the balance, back and the view buttons.
void buildViewBar(const Kit& kit, Canvas* canvas, CamGarage* g) {
    Ref<CamGarage> gr = g;
    Image* coins = image(canvas, "Coins", kit.rounded, kCard);
    coins->raycastTarget = false;
    place(coins, {1, 1}, {-24, -18}, {200, 46}, {1, 1});
    Text* balance = coinBadge(kit, coins, "Balance", {0, 0.5f}, {10, 0}, {176, 34}, {0, 0.5f}, 22);
    // Shrinks the digits from 22 down to 12 when the balance grows, since the badge has a fixed
    // width of 176.
    balance->resizeTextForBestFit = true;
    balance->resizeTextMinSize = 12;
    balance->resizeTextMaxSize = 22;
    g->CoinsUI = balance;

    Button* back = button(kit, canvas, "BtBack", "Back", kBlueButton, 18, call(gr, &CamGarage::clickBack));
    place(back, {0, 0}, {24, 16}, {120, 44}, {0, 0});
    RectTransform* views = RectTransform::Create("Views", canvas);
    views->Place({1, 0}, {-24, 16}, {5 * 100 + 4 * 8.0f, 44}, {1, 0});
    struct ViewBt {
        const char* name;
        const char* text;
        int step;
        Ref<Button> CamGarage::*field;
    };
    // The list is in screen order, and the step is the number SelectCustumView expects. They
    // differ at the end: Paint is step 4 but stands before Coins, step 3. The member pointer tells
    // which CamGarage field receives the button.
    const ViewBt vb[5] = {{"BtCar", "Car", 0, &CamGarage::viewMoveCarBT},
                          {"BtTires", "Tyres", 1, &CamGarage::viewMoveTireBT},
                          {"BtSmoke", "Smoke", 2, &CamGarage::viewMoveSmokeBT},
                          {"BtPaint", "Paint", 4, &CamGarage::viewMovePaintBT},
                          {"BtBuy", "Coins", 3, &CamGarage::viewMoveBuyBT}};
    for (int i = 0; i < 5; ++i) {
        int step = vb[i].step;
        Button* b = button(kit, views, vb[i].name, vb[i].text, i == 4 ? Color(0.55f, 0.42f, 0.10f, 1) : kBlueButton, 17,
                           [gr, step] {
                               if (CamGarage* p = gr.get()) p->SelectCustumView(step);
                           });
        // A step of 108 is the button's 100 plus a gap of 8, as in the width of the Views group
        // above: five buttons and four gaps make 532.
        place(b, {0, 0.5f}, {float(i) * 108, 0}, {100, 44}, {0, 0.5f});
        g->*(vb[i].field) = b;
    }
}

// The toast, on top of everything.
void buildToast(const Kit& kit, Canvas* canvas) {
    RectTransform* toastRoot = group(canvas, "Toast");
    Toast* toast = toastRoot->gameObject()->AddComponent<Toast>();
    Image* pop = card(kit, toastRoot, "Popup");
    // The popup lies over the car and the panels, so it must not catch taps meant for what is
    // beneath it.
    pop->raycastTarget = false;
    place(pop, {0.5f, 0}, {0, 104}, {420, 46}, {0.5f, 0});
    Text* msg = label(pop, "Text", "", 18, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    rectOf(msg)->Stretch(10, 10, 0, 0);
    toast->popup = pop->gameObject();
    toast->txt = msg;
}

}  // namespace

// ---------------------------------------------------------------- registration

void GarageScene::RegisterResources() {
    ResourceRegistry& res = Runtime::Current().resources();
    for (int i = 0; i < int(Cars().size()); ++i) {
        std::string path = "carModel/Car" + std::to_string(i + 1);
        // A path that is already registered is left alone. This makes repeated calls harmless,
        // which is needed because both GameplayScene::Register and Build call this function, and
        // it lets a model registered earlier under the same path win.
        if (res.Has<Prefab>(path)) continue;
        // Registers a factory and builds nothing yet. The index is captured by value at both
        // levels, as the loop variable is gone when the lambdas run.
        res.Register<Prefab>(path, [i] {
            return std::make_shared<Prefab>(Prefab{"Car" + std::to_string(i + 1), [i] { return buildGarageCar(i); }});
        });
    }
    for (int n = 0; n < TireCount; ++n) {
        // Tyres and skies count from 0, unlike the cars, so tyre 0 is "tire/Tire0".
        std::string path = "tire/Tire" + std::to_string(n);
        if (res.Has<Prefab>(path)) continue;
        res.Register<Prefab>(path, [n] {
            return std::make_shared<Prefab>(Prefab{"Tire" + std::to_string(n), [n] { return buildTire(n); }});
        });
    }
    // Static, so the factories below can still read it after this function has returned; a local
    // array would be gone by then.
    static const Color kSkies[RendererCount][3] = {
        {{0.55f, 0.65f, 0.85f, 1}, {0.85f, 0.85f, 0.88f, 1}, {0.25f, 0.25f, 0.28f, 1}},  // studio
        {{0.20f, 0.35f, 0.75f, 1}, {0.95f, 0.75f, 0.55f, 1}, {0.30f, 0.22f, 0.18f, 1}},  // sunset
        {{0.05f, 0.06f, 0.12f, 1}, {0.35f, 0.30f, 0.45f, 1}, {0.05f, 0.05f, 0.06f, 1}},  // night
        {{0.90f, 0.90f, 0.95f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.60f, 0.60f, 0.62f, 1}},  // chrome
    };
    for (int n = 0; n < RendererCount; ++n) {
        std::string path = "renderer/cuberenderer" + std::to_string(n);
        if (res.Has<Cubemap>(path)) continue;
        res.Register<Cubemap>(path, [n] { return Cubemap::Gradient(kSkies[n][0], kSkies[n][1], kSkies[n][2]); });
    }
}

// ---------------------------------------------------------------- the scene

CamGarage* GarageScene::Build(AudioSource* music) {
    // The order of the steps matters. Resources come first so that the models can be found by
    // path, the stage before the camera that takes it as carParent, and the camera before the
    // panels, which write into CamGarage.
    RegisterResources();
    Transform* stage = buildStage();
    CamGarage* g = buildCamera(stage, music);
    Kit kit = makeKit("garage", 4);
    Canvas* canvas = buildCanvas();
    buildCarView(kit, canvas, g);
    buildTyreShop(kit, canvas, g);
    buildSmokeShop(kit, canvas, g);
    buildCoinShop(kit, canvas, g);
    buildPaintShop(kit, canvas, g);
    buildViewBar(kit, canvas, g);
    // Built last, because later children of a canvas are drawn over earlier ones; a panel added
    // after it would cover the messages.
    buildToast(kit, canvas);
    return g;
}

}  // namespace sp
