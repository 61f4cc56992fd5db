#include "content/PlayerCar.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/BodyAtlas.h"
#include "content/TyreEffects.h"
#include "core/HandlingPresetSwitch.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "menus/CamGarage.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "race/RuntimeData.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/FlipHelper.h"
#include "vehicle/GyroManage.h"
#include "vehicle/Gyrophare.h"
#include "vehicle/InputClavier.h"
#include "vehicle/InputGyro.h"
#include "vehicle/InputTactil.h"
#include "vehicle/KeepUpright.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/Ombre.h"
#include "vehicle/PlayerMove.h"
#include "vehicle/Siren.h"

namespace sp {

namespace {

const char* const kWheelParts[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

void setCarLayer(Transform* t, int layer) {
    t->gameObject()->layer = layer;
    for (int i = 0; i < t->childCount(); ++i) setCarLayer(t->GetChild(i), layer);
}

// Shallow water noise for the spray: a second of soft, filtered noise that loops.
std::shared_ptr<AudioClip> waterClip() {
    const int rate = 22050;
    std::vector<float> s(static_cast<size_t>(rate));
    uint32_t x = 0x9e3779b9u;
    float lp = 0;
    for (float& v : s) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        float n = float(x) / 4294967295.0f * 2 - 1;
        lp += (n - lp) * 0.12f;
        v = lp * 0.6f;
    }
    return AudioClip::Create("water", rate, 1, rate, std::move(s));
}

// The scene's spray rig for Ombre, made once per scene with the first player car.
void ensureSlipWater() {
    if (GameObject::FindAny("SlipWater")) return;
    GameObject* w = GameObject::Create("SlipWater");
    auto* a = w->AddComponent<AudioSource>();
    a->playOnAwake = false;
    a->loop = true;
    a->volume = 0.1f;
    a->clip = waterClip();
    for (int i = 0; i < 2; ++i) {
        GameObject* side = GameObject::Create(i == 0 ? "Left" : "Right", w->transform());
        side->transform()->SetLocalPosition(Vector3(i == 0 ? -0.8f : 0.8f, 0.1f, -1.3f));
        side->transform()->SetLocalRotation(Quaternion::Euler(-35, 180, 0));  // up and backwards
        auto* ps = side->AddComponent<ParticleSystem>(ParticlePreset::Splash);
        ps->playOnAwake = false;
        ps->loop = true;
    }
}

Prefab carSplashPrefab() {
    return Prefab{"WaterSplash", [] {
                      GameObject* g = GameObject::Create("WaterSplash");
                      auto* ps = g->AddComponent<ParticleSystem>(ParticlePreset::Splash);
                      ps->loop = false;
                      ps->duration = 0.4f;
                      ps->emissionRate = 250;
                      g->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));  // straight up
                      Destroy(g, 4);
                      return g;
                  }};
}

// The tyre model chosen in the garage ("tire/Tire" + n) on each wheel hook, in place of the
// stock wheel mesh, sized to the car's wheels and mirrored on the right. Without the model
// (an unknown number) the stock wheels stay.
void fitTyres(GameObject* car, int set, float wheelRadius) {
    auto prefab = Resources::Load<Prefab>("tire/Tire" + std::to_string(set));
    const bool model = prefab && *prefab;
    constexpr float kModelRadius = 0.34f;  // the tyre models' own radius
    for (int i = 0; i < 4; ++i) {
        Transform* hook = CarBuilder::WheelModel(car, i);
        if (!hook) continue;
        for (int k = 0; k < hook->childCount(); ++k) {
            GameObject* child = hook->GetChild(k)->gameObject();
            if (child->name == kWheelParts[i]) child->SetActive(!model);  // the stock wheel
            else if (child->name == "Tyre") {  // an earlier choice: off at once, gone at the frame end
                child->SetActive(false);
                child->name = "OldTyre";
                Destroy(child);
            }
        }
        if (!model) continue;
        GameObject* tyre = Instantiate(*prefab, hook);
        if (!tyre) continue;
        tyre->name = "Tyre";
        tyre->layer = PlayerCar::Layer;
        const float s = wheelRadius / kModelRadius;
        const bool right = hook->localPosition().x > 0;
        tyre->transform()->SetLocalPosition(Vector3::zero());
        tyre->transform()->SetLocalScale({right ? -s : s, s, s});
    }
}

// The paint the player gave this car in the garage, if any: the same body layout as the
// garage's model of it (same livery, same mesh), wearing the saved picture.
void wearPaint(GameObject* model, int index) {
    auto picture = CamGarage::LoadPaintedBody("Car" + std::to_string(index + 1));
    if (!picture) return;
    Transform* body = model->transform()->Find("Body");
    MeshFilter* mf = body ? body->GetComponent<MeshFilter>() : nullptr;
    MeshRenderer* r = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!mf || !mf->mesh || !r || r->materials.empty() || !r->materials[0]) return;
    auto atlas = BodyAtlas::ForCarBody(mf->mesh);
    if (!atlas->mesh) return;
    mf->mesh = atlas->mesh;
    auto mat = std::make_shared<Material>(*r->materials[0]);  // this car's own, not the shared one
    mat->mainTexture = picture;
    mat->color = Color::white();  // the picture holds the paint
    r->materials[0] = mat;
}

// The reflection picked for this car in the paint shop ("renderer-" + its ID), when one was
// picked; otherwise the body keeps reflecting the sky.
void wearReflection(GameObject* model, int index) {
    const std::string key = "renderer-Car" + std::to_string(index + 1);
    if (!PlayerPrefs::HasKey(key)) return;
    const std::string cube = "renderer/cuberenderer" + std::to_string(std::max(0, PlayerPrefs::GetInt(key, 0)));
    if (!Runtime::Current().resources().Has<Cubemap>(cube)) return;
    Transform* body = model->transform()->Find("Body");
    MeshRenderer* r = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!r || r->materials.empty() || !r->materials[0]) return;
    auto mat = std::make_shared<Material>(*r->materials[0]);
    mat->cubemap = Resources::Load<Cubemap>(cube);
    r->materials[0] = mat;
}

void policeLights(GameObject* model, GameObject* car) {
    Transform* bar = model->transform()->Find("LightBar");
    if (!bar) return;
    auto* g = bar->gameObject()->AddComponent<Gyrophare>();
    auto lamp = [&](const char* name, const Color& c) -> Light* {
        Transform* t = bar->Find(name);
        if (!t) return nullptr;
        auto* l = t->gameObject()->AddComponent<Light>();
        l->type = LightType::Point;
        l->color = c;
        l->range = 8;
        l->intensity = 0;
        return l;
    };
    g->red = lamp("SirenRed", Color(1, 0.08f, 0.08f, 1));
    g->blue = lamp("SirenBlue", Color(0.1f, 0.3f, 1, 1));
    auto* gm = car->AddComponent<GyroManage>();
    gm->gyro1 = g;
    gm->isActive = false;  // lights off until the button
    auto* siren = car->AddComponent<Siren>();
    if (auto clip = Resources::Load<AudioClip>("sounds/siren")) siren->a.push_back(clip);
    gm->audioSiren = siren;
}

// A soft round shadow on the ground under the car, held flat whatever the body does
// (KeepUpright): it reads the car's height over the road when it jumps or rolls.
void groundShadow(GameObject* car) {
    GameObject* shadow = GameObject::Create("GroundShadow", car->transform());
    shadow->layer = PlayerCar::Layer;
    shadow->transform()->SetLocalPosition(Vector3(0, 0.04f, 0));
    KeepUpright* keep = shadow->AddComponent<KeepUpright>();
    // Laid out so that, turned by the helper's fixed rotation, the disc lies flat.
    const Quaternion undo = Quaternion::Inverse(Quaternion::Euler(keep->KeepRot));
    constexpr int kSides = 24;
    constexpr float kInner = 1.4f, kOuter = 2.4f;  // solid, then fading to nothing
    std::vector<Vector3> v{undo * Vector3::zero()};
    std::vector<Color32> c{Color32(0, 0, 0, 96)};
    for (int i = 0; i < kSides; ++i) {
        float a = float(i) / kSides * 2 * Mathf::PI;
        Vector3 dir(std::cos(a), 0, std::sin(a));
        v.push_back(undo * (dir * kInner));
        c.push_back(Color32(0, 0, 0, 96));
        v.push_back(undo * (dir * kOuter));
        c.push_back(Color32(0, 0, 0, 0));
    }
    std::vector<uint32_t> idx;
    for (int i = 0; i < kSides; ++i) {
        uint32_t in0 = 1 + 2 * uint32_t(i), out0 = in0 + 1;
        uint32_t in1 = 1 + 2 * uint32_t((i + 1) % kSides), out1 = in1 + 1;
        idx.insert(idx.end(), {0u, in1, in0, in0, in1, out0, out0, in1, out1});
    }
    auto mesh = std::make_shared<Mesh>("ground shadow");
    mesh->SetVertices(std::move(v));
    mesh->SetColors(std::move(c));
    mesh->SetTriangles(std::move(idx));
    auto mat = std::make_shared<Material>("transparent");
    mat->name = "ground shadow";
    mat->doubleSided = true;
    shadow->AddComponent<MeshFilter>(mesh);
    shadow->AddComponent<MeshRenderer>(mat);
}

}  // namespace

CarStyle PlayerCar::Livery(int index) {
    struct Paint {
        Color body, roof;
    };
    static const Paint kPaints[LiveryCount] = {
        {{0.95f, 0.95f, 0.97f, 1}, {0.95f, 0.95f, 0.97f, 1}},  // white patrol
        {{0.08f, 0.09f, 0.11f, 1}, {0.95f, 0.95f, 0.97f, 1}},  // black and white
        {{0.10f, 0.25f, 0.62f, 1}, {0.95f, 0.95f, 0.97f, 1}},  // blue
        {{0.72f, 0.07f, 0.08f, 1}, {0.10f, 0.10f, 0.12f, 1}},  // red
        {{0.96f, 0.76f, 0.10f, 1}, {0.10f, 0.10f, 0.12f, 1}},  // yellow
        {{0.12f, 0.45f, 0.22f, 1}, {0.90f, 0.90f, 0.90f, 1}},  // green
        {{0.95f, 0.45f, 0.08f, 1}, {0.12f, 0.12f, 0.14f, 1}},  // orange
        {{0.62f, 0.64f, 0.68f, 1}, {0.30f, 0.31f, 0.34f, 1}},  // silver
        {{0.38f, 0.16f, 0.55f, 1}, {0.95f, 0.95f, 0.97f, 1}},  // purple
        {{0.05f, 0.55f, 0.58f, 1}, {0.08f, 0.09f, 0.11f, 1}},  // teal
    };
    int i = ((index % LiveryCount) + LiveryCount) % LiveryCount;
    CarStyle s;
    s.bodyColor = kPaints[i].body;
    s.roofColor = kPaints[i].roof;
    s.police = true;
    // Match the drivable body of the controller's sedan.
    CarSpec body;
    s.length = body.bodySize.z;
    s.width = body.bodySize.x;
    s.wheelBase = body.wheelBase;
    s.track = body.trackWidth;
    s.wheelRadius = body.wheelRadius;
    s.groundClearance = body.groundClearance;
    return s;
}

GameObject* PlayerCar::Build(int index, Transform* parent) {
    CarSpec body;
    body.name = "PlayerCar";
    body.tag = Tag;
    body.layer = Layer;
    GameObject* car = CarBuilder::Build(body, parent);

    GameObject* model = ModelBuilder::Car(Livery(index), car->transform());
    model->name = "Model";
    // The controller moves the wheel hooks to the wheels' poses; the wheel meshes ride on them.
    for (int i = 0; i < 4; ++i) {
        Transform* hook = CarBuilder::WheelModel(car, i);
        Transform* wheel = model->transform()->Find(kWheelParts[i]);
        if (!hook || !wheel) continue;
        wheel->SetParent(hook, false);
        wheel->SetLocalPosition(Vector3::zero());
        wheel->SetLocalRotation(Quaternion::identity());
    }
    setCarLayer(model->transform(), Layer);
    wearPaint(model, index);
    wearReflection(model, index);
    if (auto* vc = car->GetComponent<CarController>()) {
        const float radius = body.wheelRadius;
        Ref<GameObject> self = car;
        vc->onWheelSetChanged = [self, radius](int set) {
            if (GameObject* c = self.get()) fitTyres(c, set, radius);
        };
    }

    auto* physics = car->AddComponent<CarPhysics>();
    physics->heliSplash = carSplashPrefab();
    car->AddComponent<PlayerMove>();
    car->AddComponent<InputGyro>();
    car->AddComponent<InputClavier>();
    car->AddComponent<InputTactil>();
    policeLights(model, car);
    car->AddComponent<FlipHelper>();
    car->AddComponent<TyreEffects>();
    groundShadow(car);
    car->AddComponent<Ombre>();
    car->AddComponent<MyPlayerManager>();
    ensureSlipWater();
    return car;
}

Prefab PlayerCar::PrefabOf(int index) {
    return Prefab{"PlayerCar" + std::to_string(index + 1), [index] { return Build(index); }};
}

void PlayerCar::RegisterTemplates() {
    RuntimeData::Register(RuntimeData::CreateDefault([](int i) { return PrefabOf(i); }));
    HandlingPresetSwitch::apply = [](int preset) { VehicleSettings::SetBehaviorPreset(preset); };
}

}  // namespace sp
