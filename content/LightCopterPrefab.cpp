/*
 * Builds the light copter in code: meshes, tagged collision boxes, body, sound and flight
 * components, all under one root. The visible model hangs from its own child so the flight model
 * can tilt it, while the boxes and the ground shadow hang from the root and stay out of that tilt.
 * Control is wired as a chain, HeliInput to PlayerMoveCopter to CopterPhysique, and the last two
 * share one AudioSource. The spinners start at speed zero and the sound does not start by itself.
 * The layer is stamped last, once the tree is complete.
 */
#include "content/LightCopterPrefab.h"

#include <memory>
#include <string>

#include "air/CopterPhysique.h"
#include "air/HeliInput.h"
#include "air/HeliShadow.h"
#include "air/PlayerMoveCopter.h"
#include "content/HelicopterPrefab.h"
#include "content/world/WorldKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "menus/RotationModel.h"

namespace sp {

namespace {

const Color32 kPaint(255, 255, 255, 255);  // tinted by the material
const Color32 kDark(30, 30, 34, 255);
const Color32 kGlass(40, 56, 76, 255);

// Makes a new material on each call, so recolouring one part leaves the others alone unless they
// were handed the same pointer, as the two rotors are.
std::shared_ptr<Material> material(const char* name, const char* shader, const Color& c) {
    auto m = std::make_shared<Material>(shader);
    m->name = std::string("light copter ") + name;
    m->color = c;
    return m;
}

GameObject* part(const char* name, Transform* parent, const Vector3& at, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> mat) {
    GameObject* g = WorldKit::MeshObject(name, parent, std::move(mesh), std::move(mat));
    g->transform()->SetLocalPosition(at);
    return g;
}

// Each box is a child object of its own because the tag belongs to the object, not to the
// collider; this is how skids and body can be told apart. The layer is left to setCopterLayer.
void copterBox(const char* name, const char* tag, Transform* parent, const Vector3& centre, const Vector3& size) {
    GameObject* g = GameObject::Create(name, parent);
    g->tag = tag;
    g->transform()->SetLocalPosition(centre);
    g->AddComponent<BoxCollider>()->SetSize(size);
}

RotationModel* spinner(GameObject* g, const Vector3& axis, float initSpeed) {
    auto* r = g->AddComponent<RotationModel>();
    r->direction = axis;
    r->initSpeed = initSpeed;
    r->speed = 0;  // parked: still until someone flies it
    return r;
}

// Walks down the whole tree by recursion, since a layer set on a parent does not reach its
// children. Parts attached after the call keep their own layer.
void setCopterLayer(Transform* t, int layer) {
    t->gameObject()->layer = layer;
    for (int i = 0; i < t->childCount(); ++i) setCopterLayer(t->GetChild(i), layer);
}

}  // namespace

GameObject* LightCopterPrefab::Build(Transform* parent) {
    GameObject* root = GameObject::Create(Name, parent);
    root->tag = "Helicopter";
    Transform* rt = root->transform();

    // The look, tilted as one piece by the flight model.
    GameObject* tilt = GameObject::Create("ApacheModele", rt);
    Transform* tt = tilt->transform();
    MeshBuilder b;
    // Stretches a unit sphere into the fuselage: 1.24 wide, 1.44 high and 5 long, from z -2.2 to
    // 2.8. The transform must be reset afterwards or the boxes would be squashed by the same
    // scale.
    b.SetTransform({0, 1.3f, 0.3f}, Quaternion::identity(), {0.62f, 0.72f, 2.5f});
    b.AddSphere(Vector3::zero(), 1.0f, 14, 9, kPaint);
    b.ResetTransform();
    b.AddBox({0, 1.15f, 0.0f}, {3.0f, 0.08f, 0.7f}, kPaint);    // stub wings
    b.AddBox({0, 0.75f, 2.3f}, {0.5f, 0.35f, 0.6f}, kPaint);    // nose
    b.AddBox({0, 1.45f, -3.6f}, {0.26f, 0.3f, 4.2f}, kPaint);   // tail boom
    b.AddBox({0, 1.95f, -5.55f}, {0.08f, 1.1f, 0.7f}, kPaint);  // fin
    b.AddBox({0, 1.45f, -5.2f}, {1.5f, 0.06f, 0.45f}, kPaint);  // tail plane
    auto bodyMesh = b.Build("LightCopterBody");
    part("Body", tt, Vector3::zero(), bodyMesh, material("paint", "lit", Color(0.96f, 0.70f, 0.08f, 1)));

    MeshBuilder d;
    // The tandem canopy, the pods under the wings, the skids and their struts.
    d.SetTransform({0, 1.72f, 1.0f}, Quaternion::identity(), {0.5f, 0.45f, 1.0f});
    d.AddSphere(Vector3::zero(), 1.0f, 12, 8, kGlass);
    d.SetTransform({0, 1.85f, -0.2f}, Quaternion::identity(), {0.48f, 0.45f, 0.8f});
    d.AddSphere(Vector3::zero(), 1.0f, 12, 8, kGlass);
    d.ResetTransform();
    // The pods' tops reach 1.14 and the wing's underside is at 1.11, so they sink slightly into it
    // and leave no gap.
    for (float x : {-1.35f, 1.35f}) d.AddBox({x, 1.0f, 0.1f}, {0.28f, 0.28f, 1.3f}, kDark);
    for (float x : {-0.75f, 0.75f}) {
        d.AddBox({x, 0.05f, 0.2f}, {0.08f, 0.08f, 3.0f}, kDark);
        for (float z : {-0.6f, 0.9f}) d.AddBox({x * 0.85f, 0.3f, z}, {0.06f, 0.5f, 0.06f}, kDark);
    }
    d.AddBox({0, 1.0f, -0.7f}, {1.25f, 0.05f, 1.8f}, kDark);  // a black band round the belly
    part("Trim", tt, Vector3::zero(), d.Build("LightCopterTrim"), material("trim", "lit", Color(1, 1, 1, 1)));

    // One material for both rotors: a change to it shows on the main and the tail rotor alike.
    auto rotorMat = material("rotor", "lit", Color(0.22f, 0.22f, 0.24f, 1));
    MeshBuilder r;
    r.AddCylinder({0, -0.22f, 0}, 0.07f, 0.45f, 8, kPaint);
    r.AddCylinder(Vector3::zero(), 0.2f, 0.1f, 10, kPaint);
    r.AddBox(Vector3::zero(), {RotorRadius * 2.0f, 0.04f, 0.26f}, kPaint);
    r.AddBox(Vector3::zero(), {0.26f, 0.04f, RotorRadius * 2.0f}, kPaint);
    GameObject* pale1 = part("modele_pale1", tt, {0, RotorHeight, 0.1f}, r.Build("LightCopterRotor"), rotorMat);

    // The blades are thin along x, so the tail rotor lies in the y-z plane and has to spin about
    // x. Its offset of 0.12 keeps it beside the fin, which is 0.04 thick to each side.
    MeshBuilder t;
    t.AddBox(Vector3::zero(), {0.04f, 1.2f, 0.12f}, kPaint);
    t.AddBox(Vector3::zero(), {0.04f, 0.12f, 1.2f}, kPaint);
    GameObject* pale2 = part("modele_pale2", tt, {0.12f, 1.95f, -5.75f}, t.Build("LightCopterTailRotor"), rotorMat);

    // Its soft shadow on the ground, and the rotor's shadow turning on it.
    auto shadowMat = material("shadow", "transparent", Color(0, 0, 0, 0.35f));
    // A child of the root rather than of the tilting model, so it does not lean with the copter;
    // the 0.03 lifts it off the surface it would otherwise flicker against.
    GameObject* shadow = part("Shadow", rt, {0, 0.03f, 0}, MeshBuilder::Plane(1.6f, 6.5f, 1), shadowMat);
    MeshBuilder o;
    o.AddBox(Vector3::zero(), {RotorRadius * 2.0f, 0.005f, 0.22f}, kPaint);
    o.AddBox(Vector3::zero(), {0.22f, 0.005f, RotorRadius * 2.0f}, kPaint);
    GameObject* ombre = part("OmbrePlane", shadow->transform(), {0, 0.01f, 0.1f}, o.Build("LightCopterRotorShadow"),
                             material("rotor shadow", "transparent", Color(0, 0, 0, 0.22f)));

    // The rotor and its shadow get the same axis and rate so their blades stay matched; the tail
    // rotor gets twice the rate.
    spinner(pale1, Vector3(0, 1, 0), 800);
    spinner(pale2, Vector3(1, 0, 0), 1600);
    spinner(ombre, Vector3(0, 1, 0), 800);

    // The skid boxes span y 0 to 0.6 and the cabin starts at 0.7, so a level copter rests on
    // "Landing" boxes. Cabin and tail boom meet at z -2.0, leaving no hole between them.
    copterBox("SkidL", "Landing", rt, {-0.75f, 0.3f, 0.2f}, {0.22f, 0.6f, 3.0f});
    copterBox("SkidR", "Landing", rt, {0.75f, 0.3f, 0.2f}, {0.22f, 0.6f, 3.0f});
    copterBox("Cabin", "Body", rt, {0, 1.35f, 0.3f}, {1.3f, 1.3f, 4.6f});
    copterBox("TailBoom", "Body", rt, {0, 1.6f, -3.9f}, {0.4f, 0.9f, 3.8f});

    Rigidbody* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(Mass);
    rb->SetUseGravity(false);
    rb->SetConstraints(FreezeRotation);  // the flight model turns it; contacts do not
    rb->SetDrag(0);

    AudioSource* a = root->AddComponent<AudioSource>();
    a->playOnAwake = false;
    a->loop = true;
    a->volume = 0.55f;
    a->clip = HelicopterPrefab::RotorClip();
    root->AddComponent<HeliShadow>()->shadow = shadow->transform();

    // Created in the order of need: the mediator takes the flight model's pointer, and the input
    // takes the mediator's.
    auto* phys = root->AddComponent<CopterPhysique>();
    phys->model = tt;
    phys->emitter = a;
    auto* pm = root->AddComponent<PlayerMoveCopter>();
    pm->copterPhysique = phys;
    pm->emitter = a;
    root->AddComponent<HeliInput>()->lightMediator = pm;
    setCopterLayer(rt, Layer);
    return root;
}

// Holds a function instead of a finished object, so the copter is built when the prefab is
// instantiated, with no parent.
Prefab LightCopterPrefab::PrefabOf() {
    return Prefab{Name, [] { return Build(); }};
}

}  // namespace sp
