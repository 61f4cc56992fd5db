/*
 * Fills the scene named "Demo" with scenery as soon as it has loaded. buildScenery creates the
 * light, fog, ground, road, houses, trees, vehicles, fire, camera and helpers in one pass, and
 * small components then animate them each frame. The road mesh and LoopDriver both take their path
 * from onLoop, which keeps the car on the asphalt. LoopDriver moves the car in Update and
 * ChaseCamera follows in LateUpdate, so the camera works from the car's position of the same
 * frame. Dresser runs alongside and gives meshes to objects it recognises by name.
 */
#include "content/WindowDemo.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "content/DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"

namespace sp {

namespace {

// Metres from the world origin to the road's centre line. The trees start at 32 and the houses
// stand at fixed places, so a larger loop needs those moved as well.
constexpr float kLoopRadius = 22.0f;

// The angle is in radians and runs from +X towards +Z: 0 gives (22, 0, 0) and a quarter turn gives
// (0, 0, 22). The height is 0, so callers add their own lift.
Vector3 onLoop(float angle) { return {std::cos(angle) * kLoopRadius, 0, std::sin(angle) * kLoopRadius}; }

// Makes a new material on each call, so the ground and the road can both start white and then take
// different textures.
std::shared_ptr<Material> litDemo(const Color& c) {
    auto m = std::make_shared<Material>("lit");
    m->color = c;
    return m;
}

// Mesh and material are shared pointers, so passing the same ones again lets many objects use one
// copy, as the crates and trees do.
GameObject* place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, const Vector3& pos,
                  float yaw = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(mat));
    return g;
}

// Grass with a little noise, tiled over the ground.
std::shared_ptr<Texture2D> grassTexture() {
    auto t = std::make_shared<Texture2D>(64, 64);
    uint32_t s = 12345;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // A linear congruential generator that relies on unsigned wrap-around. The fixed seed
            // makes the grass identical on every run.
            s = s * 1664525u + 1013904223u;
            // Keeps the upper 24 bits and divides by 2^24, so n lies from 0 up to but not
            // including 1.
            float n = float(s >> 8) / 16777216.0f;
            t->SetPixel(x, y, Color(0.36f + 0.08f * n, 0.55f + 0.10f * n, 0.28f + 0.05f * n));
        }
    t->Apply();
    return t;
}

// Asphalt across u, a dashed white centre line along v.
std::shared_ptr<Texture2D> roadTexture() {
    auto t = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool edge = x < 2 || x > 29;
            // Painted on 18 of the 32 rows, so a dash is a little longer than the gap after it
            // when the texture repeats.
            bool dash = (x == 15 || x == 16) && y < 18;
            // A repeating speckle of five greys, from 0.22 to 0.30.
            float g = 0.22f + 0.02f * float((x * 7 + y * 13) % 5);
            t->SetPixel(x, y,
                        edge   ? Color(0.85f, 0.85f, 0.8f)
                        : dash ? Color(0.95f, 0.95f, 0.9f)
                               : Color(g, g, g * 1.05f));
        }
    t->Apply();
    return t;
}

// Drives its car round the road loop, wheels turning, and blinks the light bar.
class LoopDriver : public Component {
public:
    float speed = 7.0f;  // m/s
    float angle = 0.0f;
    void Update() override {
        float dt = Time::deltaTime();
        // Arc length over radius gives the turn: 7 m/s on 22 m is about 0.32 rad/s, so a lap takes
        // just under 20 s.
        angle += speed / kLoopRadius * dt;
        Vector3 p = onLoop(angle);
        // A point 0.05 rad further on, about 1.1 m, gives LookAt a direction along the road.
        Vector3 ahead = onLoop(angle + 0.05f);
        transform()->SetPosition(p);
        transform()->LookAt(ahead);
        // Rolling without slip on a 0.34 m wheel radius: 7 / 0.34 is about 20.6 rad/s, or some
        // 1180 degrees a second.
        spin_ += speed / 0.34f * dt * Mathf::Rad2Deg;
        // Parts are found by name on every frame, and a model without one of them just skips that
        // motion. Renaming a part in the model stops its animation without an error.
        for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
            if (Transform* t = transform()->Find(w)) t->SetLocalRotation(Quaternion::Euler(spin_, 0, 0));
        // Red is lit for the first 0.3 s of each 0.6 s and blue for the rest, so exactly one is
        // on.
        bool redOn = std::fmod(Time::time(), 0.6) < 0.3;
        if (Transform* r = transform()->Find("LightBar/SirenRed")) r->gameObject()->SetActive(redOn);
        if (Transform* b = transform()->Find("LightBar/SirenBlue")) b->gameObject()->SetActive(!redOn);
    }

private:
    float spin_ = 0;
};

// Hovers, bobbing, rotors turning.
class Hover : public Component {
public:
    void Update() override {
        float t = Time::time();
        // Circles at 5 m around x 2, z 24, taking about 31 s a turn, while the height swings 0.3 m
        // either side of 5.2.
        transform()->SetPosition(Vector3(std::cos(t * 0.2f) * 5.0f + 2.0f, 5.2f + std::sin(t * 1.3f) * 0.3f,
                                         std::sin(t * 0.2f) * 5.0f + 24.0f));
        // The yaw is the negative of the orbit angle, which points the nose along the path: at t =
        // 0 it moves towards +Z and the yaw is 0.
        transform()->SetRotation(Quaternion::Euler(4, -t * 0.2f * Mathf::Rad2Deg, 0));
        // 900 degrees a second is 2.5 turns; the tail rotor reuses the same angle at 1.5 times the
        // rate.
        main_ += 900 * Time::deltaTime();
        if (Transform* m = transform()->Find("MainRotor")) m->SetLocalRotation(Quaternion::Euler(0, main_, 0));
        if (Transform* tr = transform()->Find("TailRotor")) tr->SetLocalRotation(Quaternion::Euler(main_ * 1.5f, 0, 0));
    }

private:
    float main_ = 0;
};

// Follows the car from behind, above and aside, smoothly.
class ChaseCamera : public Component {
public:
    Ref<Transform> target;
    void LateUpdate() override {
        if (!target) return;
        // Behind and a little to the side: the car reads better three-quarters on.
        Vector3 want = target->position() - target->forward() * 8.0f + target->right() * 3.5f + Vector3(0, 3.6f, 0);
        // The first frame jumps straight to the wanted place; otherwise the camera would glide in
        // from wherever it was created.
        if (!placed_) {
            transform()->SetPosition(want);
            placed_ = true;
        }
        // vel_ carries the smoothing speed from frame to frame, so it must be a member and not a
        // local.
        transform()->SetPosition(
            Vector3::SmoothDamp(transform()->position(), want, vel_, 0.35f, 100.0f, Time::deltaTime()));
        transform()->LookAt(target->position() + Vector3(0, 1.0f, 0));
    }

private:
    Vector3 vel_;
    bool placed_ = false;
};

// Gives the runtime demo's crates and spinner a body as they appear.
class Dresser : public Component {
public:
    std::shared_ptr<Mesh> crate = MeshBuilder::Box(Vector3(0.8f, 0.8f, 0.8f));
    std::shared_ptr<Material> crateMat = litDemo(Color(0.72f, 0.52f, 0.30f));
    void Update() override {
        for (GameObject* g : runtime().objects()) {
            // An object that already has a MeshFilter is skipped, so each one is dressed once even
            // though the scan repeats every frame to catch objects that appear later.
            if (!g || g->isDestroying() || g->GetComponent<MeshFilter>()) continue;
            if (g->name == "Crate" || g->name == "Spinner") {
                g->AddComponent<MeshFilter>(crate);
                auto* r = g->AddComponent<MeshRenderer>(crateMat);
                if (g->name == "Spinner") r->material()->color = Color(0.85f, 0.2f, 0.2f);
            }
        }
    }
};

// One line of text over the picture.
class DemoHud : public Component {
public:
    void OnGUI() override {
        char buf[160];
        const RenderStats* st = nullptr;
        // Without a renderer the pointer stays null and the line reports 0 draws.
        if (Renderer* r = Renderer::Of(runtime())) st = &r->stats();
        std::snprintf(buf, sizeof buf,
                      "Skid Patrol  -  window demo   |   F11 full screen   F12 screenshot   |   %d draws",
                      st ? st->drawCalls : 0);
        GUIStyle style;
        style.fontSize = 18;
        style.normal.textColor = Color::white();
        GUI::Label(Rect(17, 13, 900, 30), buf, style);
        // The same text is drawn again one pixel up and left in a dark colour, so the white copy
        // beneath outlines it and it stays readable on light and dark backgrounds.
        style.normal.textColor = Color(0.1f, 0.1f, 0.15f);
        GUI::Label(Rect(16, 12, 900, 30), buf, style);
    }
};

void buildScenery() {
    // Light and air.
    RenderSettings::SetAmbientLight(Color(0.45f, 0.48f, 0.55f));
    auto& rs = RenderSettings::current();
    rs.skyColor = Color(0.22f, 0.45f, 0.85f);
    rs.horizonColor = Color(0.72f, 0.82f, 0.92f);
    rs.groundColor = Color(0.40f, 0.42f, 0.38f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    RenderSettings::SetFogDensity(0.006f);
    // Fog in the horizon's colour lets the far ground fade into the sky instead of ending in a
    // hard edge.
    RenderSettings::SetFogColor(rs.horizonColor);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(48, -35, 0));
    Light* l = sun->AddComponent<Light>();
    l->color = Color(1.0f, 0.96f, 0.88f);
    l->intensity = 0.85f;

    // Ground and road.
    auto groundMat = litDemo(Color::white());
    groundMat->mainTexture = grassTexture();
    groundMat->mainTextureScale = Vector2(60, 60);
    place("Ground", MeshBuilder::Plane(400, 400, 8), groundMat, Vector3::zero());
    std::vector<Vector3> loop;
    // Point 48 would fall on point 0 again, so it is left out. The 2 cm lift keeps the road from
    // flickering against the ground, which lies at height 0.
    for (int i = 0; i < 48; ++i) loop.push_back(onLoop(float(i) / 48.0f * 2 * Mathf::PI) + Vector3(0, 0.02f, 0));
    auto roadMat = litDemo(Color::white());
    roadMat->mainTexture = roadTexture();
    place("Road", MeshBuilder::RoadStrip(loop, 7.0f, 6.0f, true), roadMat, Vector3::zero());

    // Boxes: crates, a ramp, two houses.
    auto box = MeshBuilder::Box();
    auto wood = litDemo(Color(0.70f, 0.50f, 0.28f));
    // The third crate, at height 1.5, rests on the first two, which are centred at 0.5.
    const Vector3 crates[] = {{6, 0.5f, 6}, {7.2f, 0.5f, 6.3f}, {6.6f, 1.5f, 6.1f}, {-8, 0.5f, -5}, {-9, 0.5f, -6}};
    for (const Vector3& p : crates) place("Box", box, wood, p, p.x * 10);
    GameObject* ramp = place("Ramp", box, litDemo(Color(0.55f, 0.55f, 0.58f)), Vector3(0, 0.6f, 12));
    ramp->transform()->SetLocalScale(Vector3(4, 0.3f, 6));
    // Tilts the +Z end up. Half the length is 3 m, so the ends lie about 0.52 m above and below
    // the centre at 0.6, which brings the low end down to the ground.
    ramp->transform()->SetRotation(Quaternion::Euler(-10, 0, 0));
    struct House {
        Vector3 pos, size;
        Color color;
    } houses[] = {{{-34, 4, 10}, {10, 8, 12}, {0.85f, 0.80f, 0.70f}},
                  {{32, 6, -14}, {12, 12, 10}, {0.70f, 0.74f, 0.80f}},
                  {{8, 3, 36}, {14, 6, 8}, {0.82f, 0.62f, 0.52f}}};
    for (const House& h : houses) {
        GameObject* g = place("House", box, litDemo(h.color), h.pos);
        g->transform()->SetLocalScale(h.size);
        // The roof is 0.5 * 0.8 = 0.4 of the wall height, and its origin goes half of that above
        // the wall top. For 8 m walls that is a 3.2 m roof placed at 9.6.
        GameObject* roof = place("Roof", MeshBuilder::Cone(0.75f, 0.5f, 4), litDemo(Color(0.55f, 0.22f, 0.18f)),
                                 h.pos + Vector3(0, h.size.y * 0.5f + h.size.y * 0.2f, 0), 45);
        roof->transform()->SetLocalScale(Vector3(h.size.x, h.size.y * 0.8f, h.size.z));
    }

    // Trees: one mesh, drawn instanced.
    MeshBuilder tb;
    tb.AddCylinder(Vector3(0, 0.8f, 0), 0.18f, 1.6f, 6, Color32(110, 78, 50));
    tb.AddCone(Vector3(0, 1.3f, 0), 1.3f, 2.6f, 8, Color32(52, 110, 52));
    tb.AddCone(Vector3(0, 2.6f, 0), 0.95f, 2.0f, 8, Color32(62, 128, 60));
    auto tree = tb.Build("Tree");
    auto treeMat = litDemo(Color::white());
    for (int i = 0; i < 28; ++i) {
        float a = float(i) * 2.399f;  // golden angle: spread without a grid
        // Gives radii from 32 to 54 in a scattered but repeatable order, outside the road: tree 1
        // stands at 46 and tree 2 at 37.
        float r = 32.0f + float((i * 37) % 23);
        place("Tree", tree, treeMat, Vector3(std::cos(a) * r, 0, std::sin(a) * r), float(i * 47));
    }

    // The police car, driving round, smoke from the exhaust.
    GameObject* car = ModelBuilder::Car();
    car->AddComponent<LoopDriver>();
    // A child of the car, so the emitter travels with it; the half turn points it backwards and
    // the -20 tilts it slightly up.
    GameObject* smoke = GameObject::Create("Exhaust", car->transform());
    smoke->transform()->SetLocalPosition(Vector3(0.5f, 0.35f, -2.3f));
    smoke->transform()->SetLocalRotation(Quaternion::Euler(-20, 180, 0));
    auto* ps = smoke->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
    ps->emissionRate = 10;
    ps->startSize = 0.4f;

    // A parked car in another paint, and the helicopter.
    CarStyle red;
    red.police = false;
    red.bodyColor = Color(0.75f, 0.08f, 0.06f);
    red.roofColor = Color(0.1f, 0.1f, 0.1f);
    GameObject* parked = ModelBuilder::Car(red);
    parked->transform()->SetPosition(Vector3(10, 0, 13));
    parked->transform()->SetRotation(Quaternion::Euler(0, 120, 0));
    ModelBuilder::Helicopter()->AddComponent<Hover>();

    GameObject* fire = GameObject::Create("Campfire");
    fire->transform()->SetPosition(Vector3(4, 0.1f, 12));
    // Turns the emitter's forward axis upwards so that the flames rise.
    fire->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
    fire->AddComponent<ParticleSystem>(ParticlePreset::Fire);

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    Camera* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 55;
    cam->farClipPlane = 600;
    // The camera needs the car's transform, so the car has to be created earlier in this function.
    camGo->AddComponent<ChaseCamera>()->target = car->transform();

    GameObject::Create("Dresser")->AddComponent<Dresser>();
    GameObject::Create("Hud")->AddComponent<DemoHud>();
}

}  // namespace

void WindowDemo::Register() {
    DemoScene::Register();
    // The handler sees every scene that loads, hence the name test. Each call adds another
    // handler, so register once per runtime or the scenery is built twice.
    Runtime::Current().AddSceneLoaded([](Scene& s) {
        if (s.name == "Demo") buildScenery();
    });
}

}  // namespace sp
