/*
 * Turns a style (colours, sizes, rival or player) into a prefab whose factory assembles a car from
 * simple meshes. PlayerPrefab and OpponentPrefab only fill in a HoverCarStyle and pass it to Make;
 * the work is done in build, when that factory runs. It makes a root with the physics body, a
 * child with the visible shell, then the race components, and last wires the effects component to
 * the materials, pods and sounds made on the way, so those have to exist first. The wreck is a
 * second prefab made from the same style and stored in the Car component.
 */
#include "content/race/HoverCar.h"

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "race/Car.h"
#include "race/DestroyedCar.h"
#include "race/PlayerInput.h"
#include "race/RaceLayers.h"
#include "race/ShipAI.h"
#include "race/VehicleAVFX.h"
#include "race/VehicleMovement.h"
#include "race/VehicleVFX.h"

namespace sp {

namespace {

// Makes a new material on each call, so parts change colour together only when they are given the
// same pointer.
std::shared_ptr<Material> mat(const Color& c, const char* shader = "lit") {
    auto m = std::make_shared<Material>(shader);
    m->color = c;
    return m;
}

// Position, scale and rotation are local to the parent. Mesh and material are shared pointers, so
// one box mesh serves many parts at different scales.
GameObject* part(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                 const Vector3& pos, const Vector3& scale = Vector3::one(), const Vector3& euler = Vector3::zero()) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(scale);
    g->transform()->SetLocalRotation(Quaternion::Euler(euler));
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(m));
    return g;
}

// With playOnAwake off the source stays silent until something calls Play on it.
AudioSource* sound(GameObject* g, const char* clip, bool loop, float volume) {
    AudioSource* s = g->AddComponent<AudioSource>();
    s->clip = Resources::Load<AudioClip>(clip);
    s->loop = loop;
    s->playOnAwake = false;
    s->volume = volume;
    return s;
}

// Holds only what differs between the roster cars; PlayerPrefab copies it into a HoverCarStyle.
struct PlayerLook {
    const char* name;
    Color body, trim;
    float length, width, fin;
};

// Each roster car has its own look: longer and lower as they get faster.
const PlayerLook kPlayers[10] = {
    {"Car1", {0.86f, 0.22f, 0.14f, 1}, {0.95f, 0.95f, 0.97f, 1}, 4.0f, 2.1f, 0.35f},
    {"Car2", {0.16f, 0.50f, 0.86f, 1}, {0.95f, 0.86f, 0.25f, 1}, 4.0f, 2.2f, 0.30f},
    {"Car3", {0.20f, 0.72f, 0.35f, 1}, {0.12f, 0.12f, 0.14f, 1}, 4.1f, 2.1f, 0.40f},
    {"Car4", {0.95f, 0.70f, 0.12f, 1}, {0.12f, 0.12f, 0.14f, 1}, 4.2f, 2.1f, 0.45f},
    {"Car5", {0.55f, 0.25f, 0.80f, 1}, {0.95f, 0.95f, 0.97f, 1}, 4.2f, 2.0f, 0.50f},
    {"Car6", {0.92f, 0.92f, 0.94f, 1}, {0.85f, 0.15f, 0.15f, 1}, 4.3f, 2.1f, 0.45f},
    {"Car7", {0.10f, 0.10f, 0.12f, 1}, {0.95f, 0.55f, 0.10f, 1}, 4.4f, 2.0f, 0.55f},
    {"Car8", {0.05f, 0.75f, 0.80f, 1}, {0.10f, 0.10f, 0.12f, 1}, 4.5f, 2.0f, 0.60f},
    {"Car9", {0.90f, 0.30f, 0.60f, 1}, {0.95f, 0.95f, 0.97f, 1}, 4.6f, 1.9f, 0.65f},
    {"Car10", {0.80f, 0.65f, 0.25f, 1}, {0.08f, 0.08f, 0.10f, 1}, 4.8f, 1.9f, 0.70f},
};

// Names and colours are parallel tables read with the same wrapped index. A fifth rival means
// extending both, the modulo 4 in the two lookups and OpponentCount.
const char* kOpponents[] = {"Viper", "Comet", "Blaze", "Ghost"};
const Color kOpponentColors[] = {
    {0.95f, 0.45f, 0.10f, 1}, {0.25f, 0.85f, 0.95f, 1}, {0.95f, 0.85f, 0.15f, 1}, {0.70f, 0.72f, 0.78f, 1}};

// A car's wreck: its hull, scorched, smoking, a free body for the few seconds it tumbles.
Prefab wreck(const HoverCarStyle& st) {
    // The style is captured by value: the factory runs later, when the reference st may no longer
    // be valid.
    return Prefab{
        st.name + "Wreck", [st] {
            GameObject* w = GameObject::Create(st.name + "Wreck");
            Rigidbody* rb = w->AddComponent<Rigidbody>();
            // The same mass, and below the same box size, as the live car in build.
            rb->SetMass(800);
            w->AddComponent<BoxCollider>()->SetSize(Vector3(st.width, 0.6f, st.length));
            // A quarter of each channel, so a red of 0.86 becomes 0.215; alpha stays at 1.
            Color burnt(st.body.r * 0.25f, st.body.g * 0.25f, st.body.b * 0.25f, 1);
            part("Hull", w->transform(), MeshBuilder::Box(), mat(burnt), {0, 0, 0},
                 {st.width, 0.42f, 0.8f * st.length});
            ParticleSystem* smoke =
                GameObject::Create("Smoke", w->transform())->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
            smoke->emissionRate = 20;
            ParticleSystem* grind =
                GameObject::Create("WallGrind", w->transform())->AddComponent<ParticleSystem>(ParticlePreset::Sparks);
            // Unlike the smoke, the sparks wait to be started; DestroyedCar gets the pointer for
            // that.
            grind->playOnAwake = false;
            grind->emissionRate = 60;
            w->AddComponent<DestroyedCar>()->wallGrind = grind;
            return w;
        }};
}

// Runs once for each instance, so every car has its own materials and a repaint of one cannot
// reach another.
GameObject* build(const HoverCarStyle& st) {
    GameObject* root = GameObject::Create(st.name);
    root->layer = race::kLayerCar;
    // Rivals share the car layer but do not get this tag.
    if (!st.opponent) root->tag = "Player";

    Rigidbody* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(800);
    // With gravity and linear drag off, the body neither falls nor slows by itself; both have to
    // come from other code or from contacts. Angular drag still damps spin.
    rb->SetUseGravity(false);
    rb->SetDrag(0);
    rb->SetAngularDrag(3);
    BoxCollider* box = root->AddComponent<BoxCollider>();
    // Well clear of the road under it: the hover spring holds the car, not contacts.
    box->SetSize(Vector3(st.width, 0.6f, st.length));
    // With a height of 0.6 this centre makes the box reach from -0.15 to 0.45 in the root's space.
    box->SetCenter(Vector3(0, 0.15f, 0));
    PhysicMaterial slick;
    slick.dynamicFriction = 0.05f;
    slick.staticFriction = 0.05f;
    box->SetMaterial(slick);

    // ----- the look
    GameObject* bodyObj = GameObject::Create("Ship Body", root->transform());
    // The shell hangs on its own child, apart from the collider on the root, so it can be tilted
    // without turning the collider.
    Transform* body = bodyObj->transform();
    // Shared by hull and nose and later given to the effects, so one colour change reaches both.
    auto paint = mat(st.body);
    auto trim = mat(st.trim);
    auto dark = mat(Color(0.08f, 0.09f, 0.12f, 1));
    auto glass = mat(Color(0.10f, 0.18f, 0.30f, 1), "reflective");
    auto backLights = mat(Color(0.3f, 0.6f, 0.8f, 1), "unlit");
    auto flame = mat(Color(0.35f, 0.75f, 1.0f, 1), "unlit");
    auto box1 = MeshBuilder::Box();
    const float L = st.length, W = st.width;
    // Places and sizes are fractions of L and W, so the shell follows the style. With L = 4 and a
    // unit box, the hull runs from -2.0 to 1.2 and the nose, before its tilt, from 0.92 to 2.12,
    // so they overlap without a gap.
    part("Hull", body, box1, paint, {0, 0, -0.1f * L}, {W, 0.42f, 0.8f * L});
    part("Nose", body, box1, paint, {0, -0.05f, 0.38f * L}, {0.75f * W, 0.3f, 0.3f * L}, {8, 0, 0});
    part("Stripe", body, box1, trim, {0, 0.22f, 0.0f}, {0.22f * W, 0.03f, 0.95f * L});
    GameObject* cockpit = part("Cockpit", body, MeshBuilder::Sphere(0.5f, 12, 8), glass, {0, 0.3f, 0.05f * L},
                               {0.55f * W, 0.45f, 0.34f * L});
    (void)cockpit;
    // Raising the centre by half the fin's height keeps its foot at 0.2 for any finHeight. The
    // wing's underside, at 0.21 + finHeight, then sits just above the tips.
    part("FinL", body, box1, trim, {-0.42f * W, 0.2f + st.finHeight * 0.5f, -0.36f * L},
         {0.08f, st.finHeight, 0.22f * L});
    part("FinR", body, box1, trim, {0.42f * W, 0.2f + st.finHeight * 0.5f, -0.36f * L},
         {0.08f, st.finHeight, 0.22f * L});
    part("Wing", body, box1, dark, {0, 0.24f + st.finHeight, -0.38f * L}, {0.92f * W, 0.06f, 0.16f * L});
    part("Engine", body, MeshBuilder::Cylinder(0.32f, 0.5f, 12), dark, {0, 0.02f, -0.5f * L}, {1, 1, 1}, {90, 0, 0});
    part("BackLights", body, box1, backLights, {0, 0.1f, -0.5f * L - 0.02f}, {0.9f * W, 0.1f, 0.05f});
    GameObject* thruster = part("EngineThruster", body, MeshBuilder::Cone(0.28f, 1.4f, 10), flame,
                                {0, 0.02f, -0.5f * L - 0.75f}, {1, 1, 1}, {-90, 0, 0});
    // The flame starts hidden; the effects component receives the object and can switch it on.
    thruster->SetActive(false);
    part("BonnetSticker", body, box1, trim, {0, 0.225f, 0.22f * L}, {0.5f * W, 0.01f, 0.2f * L})->SetActive(false);
    part("SideSticker", body, box1, trim, {0.505f * W, 0.0f, -0.1f * L}, {0.01f, 0.2f, 0.3f * L})->SetActive(false);

    // Four hover pods at the corners (the car's "wheels"), each under an anchor.
    auto podMesh = MeshBuilder::Cylinder(0.26f, 0.3f, 10);
    auto glow = mat(Color(0.30f, 0.85f, 1.0f, 1), "unlit");
    std::vector<Ref<Transform>> anchors, pods;
    // Front pair first, left before right. Anchors and pods are pushed in this order, so index i
    // means the same corner in both lists.
    const Vector3 corners[4] = {{-0.45f * W, -0.05f, 0.3f * L},
                                {0.45f * W, -0.05f, 0.3f * L},
                                {-0.45f * W, -0.05f, -0.32f * L},
                                {0.45f * W, -0.05f, -0.32f * L}};
    for (int i = 0; i < 4; ++i) {
        GameObject* a = GameObject::Create("WheelAnchor" + std::to_string(i), body);
        a->transform()->SetLocalPosition(corners[i]);
        anchors.push_back(a->transform());
        GameObject* pod =
            part("Pod" + std::to_string(i), a->transform(), podMesh, glow, {0, -0.2f, 0}, {1, 1, 1}, {0, 0, 90});
        pods.push_back(pod->transform());
    }

    // ----- the race parts
    Car* car = root->AddComponent<Car>();
    car->destroyedDemo = wreck(st);
    car->CarType = st.opponent ? Car::type::target : Car::type::player;
    VehicleMovement* mv = root->AddComponent<VehicleMovement>();
    mv->shipBody = body;
    PlayerInput* in = root->AddComponent<PlayerInput>();
    (void)in;
    // Rivals carry PlayerInput as well; ShipAI comes on top of it.
    if (st.opponent) root->AddComponent<ShipAI>();
    // VehicleVFX converts to VehicleAVFX here, so the lines below can fill the same fields for
    // either kind of car.
    VehicleAVFX* fx = st.opponent ? root->AddComponent<VehicleAVFX>() : root->AddComponent<VehicleVFX>();
    fx->engineThruster = thruster;
    fx->carbody = paint;
    fx->carBackLights = backLights;
    fx->WheelTrans = anchors;
    fx->wheels = pods;
    // Passing true takes in inactive children, so the hidden flame and stickers are listed too.
    for (MeshRenderer* r : bodyObj->GetComponentsInChildren<MeshRenderer>(true)) fx->renders.push_back(r);
    // Only the player's car makes itself heard; the rivals would drown the music.
    if (!st.opponent) {
        fx->engineAudio = sound(root, "sounds/engine_loop", true, 0.3f);
        fx->skidAudio = sound(root, "sounds/tyre_squeal", true, 0);
        // The squeal loops from the start at volume 0, so a skid only has to raise the volume.
        // Without this call it would stay silent at any volume.
        fx->skidAudio->Play();
        fx->nosStart = sound(root, "sounds/whoosh", false, 0.8f);
    }
    ParticleSystem* pick =
        GameObject::Create("NosPick", root->transform())->AddComponent<ParticleSystem>(ParticlePreset::Sparks);
    pick->playOnAwake = false;
    // A short burst for each Play: 80 a second for 0.3 seconds is about 24 sparks.
    pick->loop = false;
    pick->duration = 0.3f;
    pick->emissionRate = 80;
    fx->nosPickEffect = pick;
    return root;
}

}  // namespace

Prefab HoverCar::Make(const HoverCarStyle& style) {
    return Prefab{style.name, [style] { return build(style); }};
}

Prefab HoverCar::PlayerPrefab(int index) {
    // C++ keeps the sign in %, so the remainder is shifted and reduced again: -1 gives 9, and 12
    // gives 2.
    const PlayerLook& p = kPlayers[size_t(((index % 10) + 10) % 10)];
    HoverCarStyle s;
    s.name = p.name;
    s.body = p.body;
    s.trim = p.trim;
    s.length = p.length;
    s.width = p.width;
    s.finHeight = p.fin;
    return Make(s);
}

const char* HoverCar::OpponentName(int index) { return kOpponents[size_t(((index % 4) + 4) % 4)]; }

Prefab HoverCar::OpponentPrefab(int index) {
    // Width is not set below, so rivals keep the style's default of 2.1.
    HoverCarStyle s;
    s.name = OpponentName(index);
    s.body = kOpponentColors[size_t(((index % 4) + 4) % 4)];
    s.trim = Color(0.1f, 0.1f, 0.12f, 1);
    s.opponent = true;
    s.length = 4.2f;
    s.finHeight = 0.45f;
    return Make(s);
}

}  // namespace sp
