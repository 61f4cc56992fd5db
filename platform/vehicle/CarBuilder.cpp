/*
 * Assembles a car as a small object tree: a root with the box collider and rigid body, one child
 * holding the wheel colliders and another holding bare transforms for the wheel meshes. Both wheel
 * sets take their names from one table, so a mesh transform can be found again by its path. If the
 * spec asks for a controller, it receives both sets in the same index order.
 */
#include "platform/vehicle/CarBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "platform/vehicle/CarController.h"

namespace sp {

namespace {
const char* const kWheelNames[4] = {"FL", "FR", "RL", "RR"};
}

GameObject* CarBuilder::Build(const CarSpec& spec, Transform* parent) {
    GameObject* root = GameObject::Create(spec.name, parent);
    root->tag = spec.tag;
    root->layer = spec.layer;

    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(spec.bodySize);
    // Centre height for a box whose underside clears the ground: 0.3 + 1.12 / 2 = 0.86 m by
    // default.
    box->SetCenter(Vector3(0, spec.groundClearance + spec.bodySize.y * 0.5f, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(spec.mass);
    rb->SetDrag(0.05f);
    rb->SetAngularDrag(0.5f);
    rb->SetCenterOfMass(spec.centerOfMass);
    rb->SetInertiaTensor(spec.inertia);

    // The wheel's top of travel sits one radius plus the resting compression's complement up.
    float rest = 0.5f;
    // By default 0.34 + 0.2 * 0.5 = 0.44 m; half the travel, 0.1 m, then brings the wheel centre
    // down to one radius.
    float attachY = spec.wheelRadius + spec.suspensionTravel * (1.0f - rest);
    GameObject* colliders = GameObject::Create("WheelColliders", root->transform());
    colliders->layer = spec.layer;
    GameObject* models = GameObject::Create("Wheels", root->transform());
    models->layer = spec.layer;
    WheelCollider* wheels[4] = {};
    Transform* meshes[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Even indices are left, the first two front: i = 2 gives x = -0.78, z = -1.39.
        // CarController steers, drives and brakes by this same order.
        float x = (i % 2 == 0 ? -0.5f : 0.5f) * spec.trackWidth;
        float z = (i < 2 ? 0.5f : -0.5f) * spec.wheelBase;
        GameObject* wgo = GameObject::Create(kWheelNames[i], colliders->transform());
        wgo->layer = spec.layer;
        wgo->transform()->SetLocalPosition(Vector3(x, attachY, z));
        auto* w = wgo->AddComponent<WheelCollider>();
        w->radius = spec.wheelRadius;
        w->mass = spec.wheelMass;
        w->suspensionDistance = spec.suspensionTravel;
        w->suspensionSpring = {spec.spring, spec.damper, rest};
        w->forceAppPointDistance = spec.forceAppPointDistance;
        w->wheelDampingRate = 0.1f;
        GameObject* mesh = GameObject::Create(kWheelNames[i], models->transform());
        mesh->layer = spec.layer;
        mesh->transform()->SetLocalPosition(Vector3(x, spec.wheelRadius, z));
        wheels[i] = w;
        meshes[i] = mesh->transform();
    }
    if (!spec.controller) return root;
    auto* car = root->AddComponent<CarController>();
    // CarController applies its preset again in Start, so wheels assigned after its Awake still
    // get their friction.
    for (int i = 0; i < 4; ++i) {
        car->wheels[size_t(i)] = wheels[i];
        car->wheelModels[size_t(i)] = meshes[i];
    }
    return root;
}

Prefab CarBuilder::PoliceSedan() {
    return Prefab{"PoliceSedan", [] { return Build(CarSpec{}); }};
}

Transform* CarBuilder::WheelModel(GameObject* car, int i) {
    // The range check keeps i inside the name table.
    if (!car || i < 0 || i > 3) return nullptr;
    return car->transform()->Find(std::string("Wheels/") + kWheelNames[i]);
}

}  // namespace sp
