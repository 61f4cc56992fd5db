/*
 * Assembles two helicopters in code: a flyable one with physics, breakable parts, effects and
 * sounds, and a computer-flown one whose body ignores gravity and cannot be turned by collisions.
 * Both start from the same model builder, find the rotors by name and put spinning components on
 * them. The flyable build creates its child objects first, because the controller added near the
 * end is wired to them by pointer. Some sounds are computed from wave functions and cached in the
 * runtime's resources, so later builds reuse them. Layers are set last, over the finished
 * hierarchy.
 */
#include "content/HelicopterPrefab.h"

#include <cmath>
#include <vector>

#include "air/AiMove.h"
#include "air/AiPhysique.h"
#include "air/AiPointToPointMove.h"
#include "air/HeliInput.h"
#include "air/HeliRotateX.h"
#include "air/HeliRotateY.h"
#include "air/HeliRotorController.h"
#include "air/HeliScratch.h"
#include "air/HeliShadow.h"
#include "air/HelicopterController.h"
#include "air/PlayerMoveCopter2.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace sp {

namespace {

// Shared by the blur disc, the rotor's collider and the spark point, so a change keeps what is
// seen and what is hit in step.
constexpr float kRotorRadius = 4.6f;
constexpr float kRotorHeight = 2.6f;

// Walks the children that exist at the time of the call, so it has to run after the last part is
// attached; anything added later keeps its own layer.
void setLayer(Transform* t, int layer) {
    t->gameObject()->layer = layer;
    for (int i = 0; i < t->childCount(); ++i) setLayer(t->GetChild(i), layer);
}

// Each box gets an object of its own because the tag sits on the object, and the tag is what tells
// one part of the body from another.
BoxCollider* box(const char* name, const char* tag, Transform* parent, const Vector3& centre, const Vector3& size) {
    GameObject* g = GameObject::Create(name, parent);
    g->tag = tag;
    g->transform()->SetLocalPosition(centre);
    BoxCollider* b = g->AddComponent<BoxCollider>();
    b->SetSize(size);
    return b;
}

// Sounds made once per runtime: the rotor's beat, the start whine, the stop whine and a
// thump for touch-downs.
std::shared_ptr<AudioClip> clip(const char* name, float seconds, float (*wave)(float t, float len)) {
    auto& res = Runtime::Current().resources();
    const std::string key = std::string("sounds/heli-") + name;
    // The name alone is the key: a second call with the same name but another length or wave still
    // returns the first clip.
    if (res.Has<AudioClip>(key)) return res.Load<AudioClip>(key);
    const int rate = 22050;
    const int frames = int(rate * seconds);
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = wave(float(i) / rate, seconds);
    auto c = AudioClip::Create(key, frames, 1, rate, std::move(s));
    res.RegisterValue<AudioClip>(key, c);
    return c;
}

float noise(float t) {
    // Hashes the time step instead of drawing random numbers, so the same t gives the same value
    // and a clip comes out identical on each run.
    uint32_t x = uint32_t(t * 22050.0f) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // The low 16 bits, 0 to 65535, map to -1 up to just under 1.
    return float(x & 0xffff) / 32768.0f - 1.0f;
}

float rotorWave(float t, float) {
    // Five blade beats per second over a low hum; loops seamlessly at 1 s.
    const float beat = std::fmod(t * 5.0f, 1.0f);
    // Each beat starts at full strength and has dropped to about 0.011 halfway through, so the
    // wrap of beat back to 0 is heard as the next blade.
    const float whop = std::exp(-beat * 9.0f);
    // Tones of 70 and 110 Hz fit whole cycles into one second, which lets the end of the clip meet
    // its start; a fractional frequency would click at the loop.
    return 0.35f * whop * (0.6f * noise(t) + 0.4f * std::sin(2 * Mathf::PI * 70 * t)) +
           0.08f * std::sin(2 * Mathf::PI * 110 * t);
}
float startWave(float t, float len) {
    const float k = t / len;
    // Since f is multiplied by t below, the pitch heard is the slope of the phase, 80 + 1500 * k *
    // k, rising from 80 to 1580 Hz.
    const float f = 80 + 500 * k * k;
    // The last factor stays at 1 until a quarter of a second before the end, then falls to 0 so
    // the clip does not stop with a click.
    return 0.25f * std::sin(2 * Mathf::PI * f * t) * std::min(1.0f, (len - t) * 4);
}
float stopWave(float t, float len) {
    // Runs from 1 down to 0 and drives both f and the volume: halfway through, k is 0.5, f is 205
    // and the amplitude is 0.125.
    const float k = 1 - t / len;
    const float f = 80 + 500 * k * k;
    return 0.25f * std::sin(2 * Mathf::PI * f * t) * k;
}
float thumpWave(float t, float) {
    // The decay is below a thousandth after 0.4 s, the length this clip is made with, so it needs
    // no fade of its own.
    return 0.6f * std::exp(-t * 18.0f) * (std::sin(2 * Mathf::PI * 55 * t) + 0.3f * noise(t));
}

AudioSource* source(GameObject* go, std::shared_ptr<AudioClip> c, bool loop, float volume) {
    AudioSource* a = go->AddComponent<AudioSource>();
    // Adding a source must not make a sound; the caller keeps the returned pointer and decides
    // when it plays.
    a->playOnAwake = false;
    a->loop = loop;
    a->volume = volume;
    a->clip = std::move(c);
    return a;
}

Prefab firePrefab() {
    // Sets no deletion timer, unlike the splash, so whoever creates the fire also has to remove
    // it.
    return Prefab{"HeliFire", [] {
                      GameObject* g = GameObject::Create("HeliFire");
                      g->AddComponent<ParticleSystem>(ParticlePreset::Fire);
                      GameObject* smoke = GameObject::Create("Smoke", g->transform());
                      smoke->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
                      smoke->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
                      return g;
                  }};
}

Prefab splashPrefab() {
    return Prefab{"HeliSplash", [] {
                      GameObject* g = GameObject::Create("HeliSplash");
                      auto* ps = g->AddComponent<ParticleSystem>(ParticlePreset::Splash);
                      ps->loop = false;
                      ps->duration = 0.6f;
                      ps->emissionRate = 300;
                      g->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
                      // The splash removes itself: one burst of 0.6 s at 300 a second gives about
                      // 180 particles, and the rest of the 5 s lets them die out.
                      Destroy(g, 5);
                      return g;
                  }};
}

}  // namespace

GameObject* HelicopterPrefab::Build(Transform* parent) {
    GameObject* root = GameObject::Create("Helicopter", parent);
    root->tag = Tag;
    Transform* rt = root->transform();

    // The look, re-hung so the rotors turn on spinners and the breakable parts stand alone.
    GameObject* model = ModelBuilder::Helicopter(HelicopterStyle{}, rt);
    model->name = "Model";
    // These three parts must exist in the model under these names, since they are used below
    // without a check; only the shadow is optional.
    Transform* mainRotor = model->transform()->Find("MainRotor");
    Transform* tailRotor = model->transform()->Find("TailRotor");
    Transform* tail = model->transform()->Find("Tail");
    if (Transform* shadow = model->transform()->Find("Shadow")) root->AddComponent<HeliShadow>()->shadow = shadow;

    GameObject* rotorPivot = GameObject::Create("RotorPivot", model->transform());
    rotorPivot->transform()->SetLocalPosition(Vector3(0, kRotorHeight, 0.15f));
    // The rotor moves under the pivot and is then zeroed, so it turns about its own centre. The
    // blur disc hangs from the same pivot and needs no alignment of its own.
    mainRotor->SetParent(rotorPivot->transform(), false);
    mainRotor->SetLocalPosition(Vector3::zero());
    GameObject* disc = GameObject::Create("RotorBlur", rotorPivot->transform());
    disc->AddComponent<MeshFilter>(MeshBuilder::Cylinder(kRotorRadius, 0.03f, 28));
    auto blur = std::make_shared<Material>("transparent");
    blur->name = "rotor blur";
    blur->color = Color(0.15f, 0.15f, 0.17f, 0.28f);
    disc->AddComponent<MeshRenderer>(blur);
    auto* mainSpin = rotorPivot->AddComponent<HeliRotorController>();
    mainSpin->RotateAxis = 1;

    GameObject* tailPivot = GameObject::Create("TailRotorPivot", model->transform());
    // Read the tail rotor's position before it is re-hung and zeroed, or the pivot would land at
    // the model's origin.
    tailPivot->transform()->SetLocalPosition(tailRotor->localPosition());
    tailRotor->SetParent(tailPivot->transform(), false);
    tailRotor->SetLocalPosition(Vector3::zero());
    auto* tailSpin = tailPivot->AddComponent<HeliRotorController>();
    tailSpin->RotateAxis = 0;

    // The compound body: skids, cabin, tail boom and the rotor disc.
    // The skids' boxes reach up into the struts so a fast touch-down meets them first.
    box("SkidL", "Landing", rt, {-0.9f, 0.3f, 0.1f}, {0.25f, 0.6f, 3.3f});
    box("SkidR", "Landing", rt, {0.9f, 0.3f, 0.1f}, {0.25f, 0.6f, 3.3f});
    box("Cabin", "Body", rt, {0, 1.45f, 0.2f}, {2.2f, 1.5f, 3.9f});
    box("TailBoom", "Body", rt, {0, 1.7f, -3.5f}, {0.5f, 1.0f, 4.2f});
    // The square is 4.6 * 1.9 = 8.74 wide, a little less than the disc's 9.2, though its corners
    // reach about 6.2 from the hub.
    box("Rotor", "Pale", rt, {0, kRotorHeight, 0.15f}, {kRotorRadius * 1.9f, 0.12f, kRotorRadius * 1.9f});

    GameObject* centre = GameObject::Create("CenterMass", rt);
    centre->transform()->SetLocalPosition(Vector3(0, 1.1f, 0));
    GameObject* tip = GameObject::Create("Pale1ColForSparks", rt);
    tip->transform()->SetLocalPosition(Vector3(0, kRotorHeight, kRotorRadius));

    GameObject* sparks = GameObject::Create("Sparks", rt);
    sparks->AddComponent<ParticleSystem>(ParticlePreset::Sparks);
    source(sparks, Resources::Load<AudioClip>("sounds/tyre_squeal"), true, 0.5f);
    sparks->SetActive(false);

    Rigidbody* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(Mass);
    rb->SetDrag(1.2f);
    rb->SetAngularDrag(4);
    // Yaw answers the flight model's torque one to one (torque / mass = rad/s^2).
    rb->SetInertiaTensor(Vector3(Mass * 2, Mass, Mass * 2));
    rb->SetMaxAngularVelocity(7);

    GameObject* sounds = GameObject::Create("Sounds", rt);
    AudioSource* pale = source(sounds, clip("rotor", 1.0f, rotorWave), true, 0.7f);
    // Starts without a clip because one source serves three sounds; the controller receives the
    // start, stop and crash clips separately below.
    AudioSource* ssc = source(sounds, nullptr, false, 0.7f);
    AudioSource* thump = source(sounds, clip("thump", 0.4f, thumpWave), false, 0.8f);
    root->AddComponent<HeliScratch>()->myAudio =
        source(root, Resources::Load<AudioClip>("sounds/tyre_squeal"), false, 0.4f);

    auto* h = root->AddComponent<HelicopterController>();
    h->SoundPale = pale;
    h->SoundStartStopCrash = ssc;
    h->SoundGroundHit = thump;
    h->audioStart = clip("start", 1.6f, startWave);
    h->audioStop = clip("stop", 2.0f, stopWave);
    h->audioCrash = Resources::Load<AudioClip>("sounds/crash");
    h->MainRotorController = mainSpin;
    h->SubRotorController = tailSpin;
    h->CenterMass = centre->transform();
    h->FireEffect = firePrefab();
    h->SparksEffects = sparks;
    h->SplashEffect = splashPrefab();
    h->Pale1ColForSparks = tip->transform();
    // The pivots are listed, not the bare rotors, so the slow rotor and its blur disc leave
    // together as one part.
    h->DetachDetailObject = {tail->gameObject(), tailPivot, rotorPivot};
    h->PropSlow = mainRotor->gameObject();
    h->PropFast = disc;

    root->AddComponent<PlayerMoveCopter2>();
    root->AddComponent<HeliInput>();
    setLayer(rt, Layer);
    return root;
}

GameObject* HelicopterPrefab::BuildAi(Transform* parent) {
    GameObject* root = GameObject::Create("AI", parent);
    Transform* rt = root->transform();
    // The hull box and rigidbody belong to the root, so tilting this child leans the visible model
    // without turning the collider.
    GameObject* tilt = GameObject::Create("AIModele", rt);
    HelicopterStyle style;
    style.bodyColor = Color(0.70f, 0.10f, 0.08f, 1.0f);
    style.stripeColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
    GameObject* model = ModelBuilder::Helicopter(style, tilt->transform());
    Transform* mainRotor = model->transform()->Find("MainRotor");
    Transform* tailRotor = model->transform()->Find("TailRotor");
    mainRotor->gameObject()->name = "ai_pale1";
    tailRotor->gameObject()->name = "ai_pale2";
    auto* p1 = mainRotor->gameObject()->AddComponent<HeliRotateY>();
    p1->rotationSpeedInit = 700;
    auto* p2 = tailRotor->gameObject()->AddComponent<HeliRotateX>();
    p2->rotationSpeedInit = 1200;

    box("Hull", "Untagged", rt, {0, 1.4f, -0.8f}, {2.2f, 2.0f, 7.0f});
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(900);
    // With no gravity, no drag and rotation frozen, the body keeps its velocity until a script or
    // a collision changes it, and a knock cannot spin it.
    rb->SetUseGravity(false);
    rb->SetConstraints(FreezeRotation);
    rb->SetDrag(0);

    auto* phys = root->AddComponent<AiPhysique>();
    phys->model = tilt->transform();
    auto* mv = root->AddComponent<AiMove>();
    mv->aiPhysique = phys;
    mv->pale1 = p1;
    mv->pale2 = p2;
    mv->audio = source(root, clip("rotor", 1.0f, rotorWave), true, 0.6f);
    // Fully positional, so the beat comes from the copter's place in the world and depends on the
    // listener's distance.
    mv->audio->spatialBlend = 1;
    mv->audio->maxDistance = 250;
    auto* ap = root->AddComponent<AiPointToPointMove>();
    ap->aiMove = mv;
    ap->aiPhysique = phys;
    ap->ai = rt;
    setLayer(rt, 11);
    return root;
}

// Passes the same name, length and wave as both builds, so whichever runs first fills the cache
// for the others.
std::shared_ptr<AudioClip> HelicopterPrefab::RotorClip() { return clip("rotor", 1.0f, rotorWave); }

Prefab HelicopterPrefab::PrefabOf() {
    return Prefab{"Helicopter", [] { return Build(); }};
}

void HelicopterPrefab::Register() {
    auto& res = Runtime::Current().resources();
    // An existing registration is kept, and the helicopter itself is built only when the prefab is
    // used.
    if (!res.Has<Prefab>(ResourceName))
        res.Register<Prefab>(ResourceName, [] { return std::make_shared<Prefab>(PrefabOf()); });
}

}  // namespace sp
