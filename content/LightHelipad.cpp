/*
 * Sets up the light copter's place on the airfield: pad, copter, HUD, vehicle switch and a parked
 * plane. Build takes the pad's top from Surface, stands the copter on it, then hands the same
 * CopterPhysique to the HUD and to the switch. The switch also gets lists of objects that belong
 * to the copter or to the car; the car's are looked up by name, so they must already be in the
 * scene. The plane stands apart from all this and shares no state with it.
 */
#include "content/LightHelipad.h"

#include <memory>
#include <string>

#include "air/CopterPhysique.h"
#include "air/CopterWorldLimit.h"
#include "air/HeliHud.h"
#include "air/HeliRotateZ.h"
#include "air/VehicleSwitch.h"
#include "content/Helipad.h"
#include "content/LightCopterPrefab.h"
#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace sp {

namespace {

std::shared_ptr<Material> lit(const char* name, const Color& c) {
    auto m = std::make_shared<Material>("lit");
    m->name = std::string("airfield plane ") + name;
    m->color = c;
    return m;
}

GameObject* padPart(const char* name, Transform* parent, const Vector3& at, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> mat) {
    GameObject* g = WorldKit::MeshObject(name, parent, std::move(mesh), std::move(mat));
    g->transform()->SetLocalPosition(at);
    return g;
}

}  // namespace

// The ground is sampled at the pad's centre alone, and the top lies Helipad::Thickness, 0.4, above
// it.
Vector3 LightHelipad::Surface(const WorldData& world) {
    return Vector3(X, world.GroundHeight(X, Z) + Helipad::Thickness, Z);
}

// `at` is the point on the ground under the plane, as the parts are built upward from y 0, and
// `yaw` is in degrees. The plane is not attached to the pad.
GameObject* LightHelipad::BuildPlane(const Vector3& at, float yaw) {
    GameObject* plane = GameObject::Create("AirfieldPlane");
    plane->layer = 11;
    plane->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    Transform* pt = plane->transform();
    const Color32 w(255, 255, 255, 255);
    MeshBuilder b;
    b.SetTransform({0, 1.35f, 0}, Quaternion::identity(), {0.62f, 0.7f, 3.6f});
    b.AddSphere(Vector3::zero(), 1.0f, 14, 8, w);  // fuselage, nose at +z
    b.ResetTransform();
    b.AddBox({0, 1.75f, 0.5f}, {10.0f, 0.1f, 1.4f}, w);      // high wing
    b.AddBox({0, 1.55f, -3.3f}, {3.2f, 0.08f, 0.8f}, w);     // tail plane
    b.AddBox({0, 2.15f, -3.4f}, {0.08f, 1.3f, 0.9f}, w);     // fin
    b.AddBox({-0.9f, 0.5f, 1.2f}, {0.08f, 1.0f, 0.08f}, w);  // undercarriage
    b.AddBox({0.9f, 0.5f, 1.2f}, {0.08f, 1.0f, 0.08f}, w);
    b.AddBox({0, 0.35f, -2.8f}, {0.08f, 0.7f, 0.08f}, w);
    padPart("Airframe", pt, Vector3::zero(), b.Build("AirfieldPlane"), lit("paint", Color(0.92f, 0.93f, 0.95f, 1)));
    MeshBuilder k;
    for (float x : {-0.9f, 0.9f}) k.AddCylinder({x, 0.25f, 1.2f}, 0.25f, 0.14f, 10, w);
    k.AddCylinder({0, 0.15f, -2.8f}, 0.15f, 0.1f, 8, w);
    // At 1.28 wide it stands 0.02 proud of the fuselage's 1.24 on either side, which is what makes
    // it visible.
    k.AddBox({0, 1.3f, 0.6f}, {1.28f, 0.1f, 1.6f}, w);  // a red stripe along the cabin
    padPart("Trim", pt, Vector3::zero(), k.Build("AirfieldPlaneTrim"), lit("trim", Color(0.75f, 0.12f, 0.10f, 1)));

    // The propeller at the nose, idling: it turns about its own z axis (the plane's nose).
    MeshBuilder p;
    p.AddBox(Vector3::zero(), {0.16f, 2.0f, 0.05f}, w);
    p.AddCylinder({0, 0, 0}, 0.16f, 0.2f, 8, w);
    // The fuselage ends at z 3.6, so 3.68 puts the blades just ahead of the nose.
    GameObject* prop = padPart("Propeller", pt, {0, 1.35f, 3.68f}, p.Build("AirfieldPlanePropeller"),
                               lit("propeller", Color(0.15f, 0.15f, 0.16f, 1)));
    auto* spin = prop->AddComponent<HeliRotateZ>();
    spin->rotationSpeedInit = 540;  // an engine ticking over

    // Two boxes, because a single one around the wing and the fuselage would also block the empty
    // space under the wing. This one spans y 0.5 to 2.1 and leaves out the undercarriage.
    BoxCollider* c = plane->AddComponent<BoxCollider>();
    c->SetCenter(Vector3(0, 1.3f, 0));
    c->SetSize(Vector3(1.4f, 1.6f, 7.4f));
    BoxCollider* wing = plane->AddComponent<BoxCollider>();
    wing->SetCenter(Vector3(0, 1.75f, 0.5f));
    wing->SetSize(Vector3(10.0f, 0.2f, 1.4f));
    // One level is enough, as the parts hang directly from the plane; a part nested deeper would
    // need its own layer set.
    for (int i = 0; i < pt->childCount(); ++i) pt->GetChild(i)->gameObject()->layer = 11;
    return plane;
}

GameObject* LightHelipad::Build(const WorldData& world) {
    const Vector3 top = Surface(world);
    GameObject* pad = Helipad::BuildPad("LightHelipad", top, Size);

    // The copter's lowest boxes start at its origin, so 0.05 of clearance keeps them from
    // beginning inside the pad.
    GameObject* go = Instantiate(LightCopterPrefab::PrefabOf(), top + Vector3(0, 0.05f, 0), Quaternion::identity());
    auto* cp = go->GetComponent<CopterPhysique>();
    go->AddComponent<CopterWorldLimit>()->limit = world.limits.pushFrom;

    GameObject* hudObj = GameObject::Create("LightCopterHud");
    hudObj->AddComponent<HeliHud>()->copter = cp;

    auto* sw = pad->AddComponent<VehicleSwitch>();
    sw->copter = cp;
    sw->markerColor = Color(1.0f, 0.5f, 0.1f, 1.0f);
    sw->heliOnly = {hudObj};
    // Names that are not found are skipped, so a scene without some of these still builds. An
    // object created after this point is not picked up.
    for (const char* n : {"TouchControls", "Dashboard", "ResetCanvas", "ResetCar"})
        if (GameObject* g = Runtime::Current().FindObject(n)) sw->carOnly.push_back(g);

    // Gives (710, 9), 22 clear of the pad's edge at x 688, more than the wing's half span of 5.
    // The ground is sampled again here because its height may differ from the pad's.
    const float px = X + 30, pz = Z - 6;
    BuildPlane(Vector3(px, world.GroundHeight(px, pz), pz), 200);
    return pad;
}

}  // namespace sp
