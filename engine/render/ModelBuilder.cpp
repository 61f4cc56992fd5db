/*
 * Assembles cars and helicopters as a root object with named child parts, so that wheels and
 * rotors can turn on their own. Each model makes its root, sets the layer, then fetches or builds
 * each mesh and attaches it through part(). Meshes and plain materials are kept in the runtime's
 * resources and reused, while paint materials are made per model so that each can have its own
 * colour. Models rest at about y = 0, with the nose toward +Z and the right side toward +X.
 */
#include "engine/render/ModelBuilder.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace sp {

namespace {

Color32 c32(float r, float g, float b, float a = 1.0f) { return Color32(Color(r, g, b, a)); }

const Color32 kWhite = c32(1, 1, 1);
const Color32 kTrim = c32(0.10f, 0.10f, 0.11f);
const Color32 kGlass = c32(0.16f, 0.22f, 0.30f);
const Color32 kTyre = c32(0.08f, 0.08f, 0.08f);
const Color32 kRim = c32(0.70f, 0.72f, 0.75f);

// Shared pieces live in the runtime's resources under "builtin/...", made once.
template <class T>
std::shared_ptr<T> cached(const std::string& key, const std::function<std::shared_ptr<T>()>& make) {
    ResourceRegistry& res = Runtime::Current().resources();
    // On a hit make() isn't run, so the values it captured have no effect. A key that is present
    // but loads as null falls through and is built again.
    if (res.Has<T>(key))
        if (auto v = res.Load<T>(key)) return v;
    auto v = make();
    res.RegisterValue<T>(key, v);
    return v;
}

// Joins the measurements into a key: "shadow" with {4, 2.6} gives builtin/shadow/4.000/2.600.
// Rounding to three decimals means that sizes less than a millimetre apart can share one mesh.
std::string keyOf(const char* what, std::initializer_list<float> values) {
    std::string k = std::string("builtin/") + what;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, "/%.3f", double(v));
        k += buf;
    }
    return k;
}

std::shared_ptr<Material> sharedMaterial(const char* name, const char* shader, const Color& c) {
    // The name alone is the key. Shader and colour count only on the call that first makes the
    // material, so a different look needs a different name.
    return cached<Material>(std::string("builtin/material/") + name, [&] {
        auto m = std::make_shared<Material>(shader);
        m->name = name;
        m->color = c;
        return m;
    });
}

// A dark patch with soft edges; transparent, so it sits on any ground.
std::shared_ptr<Material> shadowMaterial() {
    return cached<Material>("builtin/material/shadow", [] {
        auto tex = std::make_shared<Texture2D>(32, 32, false);
        tex->name = "soft shadow";
        tex->SetWrapMode(TextureWrapMode::Clamp);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float dx = std::fabs((x + 0.5f) / 16.0f - 1.0f), dy = std::fabs((y + 0.5f) / 16.0f - 1.0f);
                float d = std::fmax(dx, dy);  // a rounded rectangle, not a disc: cars are long
                // Full alpha holds for two thirds of the way out, then falls in a straight line. d
                // = 0.5 gives 1.5, clamped to 1, while the outermost texels at d = 0.969 get about
                // 0.09.
                float a = Mathf::Clamp01((1.0f - d) * 3.0f);
                tex->SetPixel(x, y, Color(0, 0, 0, a));
            }
        tex->Apply();
        auto m = std::make_shared<Material>("transparent");
        m->name = "shadow";
        m->color = Color(0, 0, 0, 0.45f);
        m->mainTexture = tex;
        return m;
    });
}

// Makes one child at a position relative to its parent. The layer is copied at this moment, so a
// root's layer has to be set before its parts are added. Without a mesh the object is a bare node
// with neither filter nor renderer.
GameObject* part(const char* name, Transform* parent, const Vector3& localPos, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> mat) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = parent ? parent->gameObject()->layer : 0;
    g->transform()->SetLocalPosition(localPos);
    if (mesh) {
        g->AddComponent<MeshFilter>(std::move(mesh));
        g->AddComponent<MeshRenderer>(std::move(mat));
    }
    return g;
}

std::shared_ptr<Mesh> shadowMesh(float length, float width) {
    // Plane takes its X extent first, so the two sizes swap places and the long side runs along Z.
    return cached<Mesh>(keyOf("shadow", {length, width}), [&] { return MeshBuilder::Plane(width, length, 1); });
}

}  // namespace

GameObject* ModelBuilder::Car(const CarStyle& s, Transform* parent) {
    GameObject* root = GameObject::Create(s.police ? "PoliceCar" : "Car", parent);
    if (parent) root->layer = parent->gameObject()->layer;
    Transform* rt = root->transform();
    // Underside and waistline of the body, both measured from the ground; the body, cabin, lamps
    // and light bar take their heights from these.
    const float y0 = s.groundClearance, y1 = s.groundClearance + s.bodyHeight;
    // The main box is 0.3 shorter than the car, which leaves room for the bumpers. At length 4 it
    // ends at 1.85, and the front bumper spans 1.75 to 2.01, overlapping the body so no gap shows.
    const float bodyLen = s.length - 0.3f;
    const float frontZ = bodyLen * 0.5f;

    // The key holds every measurement the lambda reads, and the police flag because it adds the
    // door band. A new measurement must be added to both, or cars that differ in it would share
    // one mesh. The paint colour isn't needed: painted faces are white here, and bodyColor goes
    // into the material.
    auto body = cached<Mesh>(
        keyOf("car/body", {s.length, s.width, s.bodyHeight, s.groundClearance, s.wheelRadius, s.wheelBase,
                           s.cabinOffset, s.police ? 1.0f : 0.0f}),
        [&] {
            MeshBuilder b;
            b.AddBox({0, (y0 + y1) * 0.5f, 0}, {s.width, s.bodyHeight, bodyLen}, kWhite);
            // Bonnet and boot a touch lower than the waist, so the profile reads as a car.
            b.AddBox({0, y1 + 0.02f, frontZ - 0.55f}, {s.width - 0.1f, 0.04f, 1.0f}, kWhite);
            b.AddBox({0, y0 + 0.12f, s.length * 0.5f - 0.12f}, {s.width + 0.04f, 0.24f, 0.26f}, kTrim);
            b.AddBox({0, y0 + 0.12f, -s.length * 0.5f + 0.12f}, {s.width + 0.04f, 0.24f, 0.26f}, kTrim);
            b.AddBox({0, y0 + s.bodyHeight * 0.55f, frontZ + 0.01f}, {s.width * 0.45f, s.bodyHeight * 0.3f, 0.04f},
                     kTrim);  // grille
            // Dark wheel arches.
            for (float z : {s.wheelBase * 0.5f, -s.wheelBase * 0.5f})
                b.AddBox({0, s.wheelRadius + 0.06f, z}, {s.width + 0.02f, s.wheelRadius * 1.1f, s.wheelRadius * 2.4f},
                         kTrim);
            // Each layer stands out a little further, so no two side faces lie in the same plane
            // and flicker: arches by 1 cm per side, this band by 1.5 cm, bumpers by 2 cm.
            if (s.police)  // black doors band
                b.AddBox({0, y0 + s.bodyHeight * 0.45f, s.cabinOffset}, {s.width + 0.03f, s.bodyHeight * 0.5f, 1.9f},
                         c32(0.05f, 0.05f, 0.06f));
            return b.Build("CarBody");
        });
    auto bodyMat = std::make_shared<Material>("reflective");
    bodyMat->name = "car paint";
    bodyMat->color = s.bodyColor;
    bodyMat->reflectivity = 0.18f;
    part("Body", rt, Vector3::zero(), body, bodyMat);

    const float ch = s.cabinHeight;
    auto cabin = cached<Mesh>(
        keyOf("car/cabin", {s.width, s.bodyHeight, s.groundClearance, ch, s.cabinLength, s.cabinOffset}), [&] {
            MeshBuilder b;
            // The glass is one solid dark box. The pillars at 0.86 of the width and the roof at
            // 0.88 are slightly wider than its 0.84, so they cover it and the windows are what
            // remains visible.
            b.AddBox({0, y1 + ch * 0.5f, s.cabinOffset}, {s.width * 0.84f, ch, s.cabinLength}, kGlass);
            // Pillars between the windows, then the roof.
            for (float z : {s.cabinOffset + s.cabinLength * 0.5f - 0.06f, s.cabinOffset - s.cabinLength * 0.5f + 0.06f,
                            s.cabinOffset + 0.05f})
                b.AddBox({0, y1 + ch * 0.5f, z}, {s.width * 0.86f, ch, 0.1f}, kWhite);
            // The slab is 0.07 thick but raised by only 0.03, so its underside sinks 5 mm into the
            // cabin and leaves no slit.
            b.AddBox({0, y1 + ch + 0.03f, s.cabinOffset}, {s.width * 0.88f, 0.07f, s.cabinLength * 0.94f}, kWhite);
            return b.Build("CarCabin");
        });
    auto roofMat = std::make_shared<Material>("reflective");
    roofMat->name = "car roof";
    roofMat->color = s.roofColor;
    roofMat->reflectivity = 0.25f;
    part("Cabin", rt, Vector3::zero(), cabin, roofMat);

    // Wheels: a tyre with a rim and a bar across it, so spinning shows.
    auto wheel = cached<Mesh>(keyOf("car/wheel", {s.wheelRadius, s.wheelWidth}), [&] {
        MeshBuilder b;
        // Cylinders stand along Y, so the quarter turn about Z lays the axle along X. It is baked
        // into the mesh, which leaves the wheel object unrotated and free to spin about its own X
        // axis.
        b.SetTransform(Vector3::zero(), Quaternion::Euler(0, 0, 90));
        b.AddCylinder(Vector3::zero(), s.wheelRadius, s.wheelWidth, 14, kTyre);
        b.AddCylinder(Vector3::zero(), s.wheelRadius * 0.6f, s.wheelWidth + 0.02f, 10, kRim);
        // The bar is given in final axes, with its width along X, so the turn has to be undone
        // first. It sticks out 2 cm per side, past the rim's 1 cm.
        b.ResetTransform();
        b.AddBox(Vector3::zero(), {s.wheelWidth + 0.04f, s.wheelRadius * 1.1f, 0.07f}, kTrim);
        return b.Build("Wheel");
    });
    auto tyreMat = sharedMaterial("tyre", "lit", Color::white());
    // Placing the centres one radius up makes the tyres touch y = 0. track is measured between
    // wheel centres, and neither it nor wheelBase affects the wheel mesh.
    const float wx = s.track * 0.5f, wz = s.wheelBase * 0.5f, wy = s.wheelRadius;
    part("WheelFL", rt, {-wx, wy, wz}, wheel, tyreMat);
    part("WheelFR", rt, {wx, wy, wz}, wheel, tyreMat);
    part("WheelRL", rt, {-wx, wy, -wz}, wheel, tyreMat);
    part("WheelRR", rt, {wx, wy, -wz}, wheel, tyreMat);

    auto lamp = cached<Mesh>("builtin/car/lamp", [] { return MeshBuilder::Box({0.36f, 0.13f, 0.05f}); });
    auto headMat = sharedMaterial("headlight", "unlit", Color(1.0f, 0.97f, 0.82f));
    auto tailMat = sharedMaterial("taillight", "unlit", Color(0.85f, 0.04f, 0.04f));
    // The lamps are 0.36 wide, so this inset leaves 0.1 between their outer edge and the car's
    // side. In depth they span from 5 mm inside the body's end face to 4.5 cm in front of it.
    const float lx = s.width * 0.5f - 0.28f, ly = y0 + s.bodyHeight * 0.7f, lz = frontZ + 0.02f;
    part("HeadLightL", rt, {-lx, ly, lz}, lamp, headMat);
    part("HeadLightR", rt, {lx, ly, lz}, lamp, headMat);
    part("TailLightL", rt, {-lx, ly, -lz}, lamp, tailMat);
    part("TailLightR", rt, {lx, ly, -lz}, lamp, tailMat);

    if (s.police) {
        auto barBase = cached<Mesh>("builtin/car/lightbar", [] {
            return MeshBuilder::Box({1.1f, 0.06f, 0.26f}, kTrim);
        });
        auto siren = cached<Mesh>("builtin/car/siren", [] { return MeshBuilder::Box({0.5f, 0.12f, 0.22f}); });
        // The sirens below are children of this bar, so their offsets are relative to it and they
        // follow if it moves. At x = 0.28 and 0.5 wide, each leaves 3 cm free on its side of the
        // middle.
        GameObject* bar = part("LightBar", rt, {0, y1 + ch + 0.1f, s.cabinOffset}, barBase,
                               sharedMaterial("trim", "lit", Color::white()));
        part("SirenRed", bar->transform(), {-0.28f, 0.08f, 0}, siren,
             sharedMaterial("siren red", "unlit", Color(1.0f, 0.08f, 0.08f)));
        part("SirenBlue", bar->transform(), {0.28f, 0.08f, 0}, siren,
             sharedMaterial("siren blue", "unlit", Color(0.1f, 0.3f, 1.0f)));
    }
    // Raised 3 cm so the patch doesn't lie in the same plane as ground at y = 0, and made larger
    // than the car so that its faded edge shows around it.
    part("Shadow", rt, {0, 0.03f, 0}, shadowMesh(s.length + 0.5f, s.width + 0.4f), shadowMaterial());
    return root;
}

GameObject* ModelBuilder::Helicopter(const HelicopterStyle& s, Transform* parent) {
    GameObject* root = GameObject::Create("Helicopter", parent);
    if (parent) root->layer = parent->gameObject()->layer;
    Transform* rt = root->transform();
    const Color32 body = kWhite;  // painted by the material colour
    const Color32 stripe = Color32(s.stripeColor);

    auto bodyMesh = cached<Mesh>("builtin/heli/body", [&] {
        MeshBuilder b;
        // Stretches a unit sphere into a hull 2.3 wide, 2 high and 4 long, from y = 0.35 to 2.35.
        // The normal matrix in MeshBuilder keeps the shading right under this uneven scale.
        b.SetTransform({0, 1.35f, 0.2f}, Quaternion::identity(), {1.15f, 1.0f, 2.0f});
        b.AddSphere(Vector3::zero(), 1.0f, 14, 9, body);
        b.SetTransform({0, 1.55f, 1.25f}, Quaternion::identity(), {0.95f, 0.75f, 1.0f});
        b.AddSphere(Vector3::zero(), 0.8f, 12, 8, kGlass);
        // The remaining boxes are given in the model's own units, so the cockpit's scale must not
        // carry over to them.
        b.ResetTransform();
        b.AddBox({0, 1.12f, 0.1f}, {2.34f, 0.16f, 2.4f}, stripe);
        // Skids and their struts.
        for (float x : {-0.9f, 0.9f}) {
            b.AddBox({x, 0.05f, 0.1f}, {0.09f, 0.09f, 3.3f}, kTrim);
            for (float z : {-0.7f, 0.9f}) b.AddBox({x * 0.85f, 0.3f, z}, {0.07f, 0.5f, 0.07f}, kTrim);
        }
        return b.Build("HeliBody");
    });
    auto bodyMat = std::make_shared<Material>("reflective");
    bodyMat->name = "helicopter paint";
    bodyMat->color = s.bodyColor;
    bodyMat->reflectivity = 0.2f;
    part("Body", rt, Vector3::zero(), bodyMesh, bodyMat);

    auto tailMesh = cached<Mesh>("builtin/heli/tail", [&] {
        MeshBuilder b;
        // The boom starts at the mesh origin and runs back to z = -4, so the Tail object's
        // position is where it joins the hull.
        b.AddBox({0, 0, -2.0f}, {0.3f, 0.3f, 4.0f}, body);
        b.AddBox({0, 0.45f, -3.85f}, {0.08f, 1.0f, 0.6f}, body);
        b.AddBox({0, 0.0f, -3.4f}, {1.4f, 0.06f, 0.4f}, stripe);
        return b.Build("HeliTail");
    });
    auto tailMat = std::make_shared<Material>("lit");
    tailMat->name = "helicopter tail";
    tailMat->color = s.bodyColor;
    part("Tail", rt, {0, 1.5f, -1.5f}, tailMesh, tailMat);

    auto rotorMat = sharedMaterial("rotor", "lit", Color(0.25f, 0.25f, 0.27f));
    // Rotor radius is the only measurement that varies, so it alone is in the key. Two full-length
    // bars crossed at the centre give four blades, all turning about the object's Y axis.
    auto mainRotor = cached<Mesh>(keyOf("heli/rotor", {s.rotorRadius}), [&] {
        MeshBuilder b;
        // The shaft hangs 0.5 below the blades. With the rotor placed at y = 2.6 it reaches down
        // to 2.1, inside the hull, whose top is at 2.35.
        b.AddCylinder({0, -0.25f, 0}, 0.08f, 0.5f, 8, kTrim);
        b.AddCylinder({0, 0, 0}, 0.22f, 0.12f, 10, kTrim);
        b.AddBox(Vector3::zero(), {s.rotorRadius * 2.0f, 0.04f, 0.3f}, kWhite);
        b.AddBox(Vector3::zero(), {0.3f, 0.04f, s.rotorRadius * 2.0f}, kWhite);
        return b.Build("MainRotor");
    });
    part("MainRotor", rt, {0, 2.6f, 0.15f}, mainRotor, rotorMat);

    auto tailRotor = cached<Mesh>("builtin/heli/tailrotor", [] {
        MeshBuilder b;
        b.AddBox(Vector3::zero(), {0.04f, 1.4f, 0.14f}, kWhite);
        b.AddBox(Vector3::zero(), {0.04f, 0.14f, 1.4f}, kWhite);
        // The blades are thin along X and already lie in the YZ plane. Only the hub needs turning,
        // so that it lies along X, the axis this rotor spins about.
        b.SetTransform(Vector3::zero(), Quaternion::Euler(0, 0, 90));
        b.AddCylinder(Vector3::zero(), 0.08f, 0.12f, 8, kTrim);
        return b.Build("TailRotor");
    });
    // Placed relative to the root, not the tail. Tail at (0, 1.5, -1.5) plus the fin's centre (0,
    // 0.45, -3.85) gives y = 1.95 and z = -5.35, and x = 0.12 puts the rotor beside the fin. If
    // the tail or fin moves, this has to move with it.
    part("TailRotor", rt, {0.12f, 1.95f, -5.35f}, tailRotor, rotorMat);
    part("Shadow", rt, {0, 0.03f, 0}, shadowMesh(4.0f, 2.6f), shadowMaterial());
    return root;
}

}  // namespace sp
