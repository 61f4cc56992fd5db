#pragma once
// Builds a drivable car: a body with one box collider, four wheel colliders and empty
// child transforms where the wheel meshes go ("Wheels/FL" ... ). The renderer hangs the
// body mesh under the root and the wheel meshes under those transforms; the controller
// moves them to the wheels' poses every frame.
#include <string>

#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace sp {

class GameObject;
class Transform;

struct CarSpec {
    std::string name = "PoliceCar";
    std::string tag = "Untagged";
    int layer = 0;
    float mass = 1400;                         // kg
    Vector3 bodySize = {1.84f, 1.12f, 4.85f};  // the body box
    float groundClearance = 0.3f;              // body box bottom above the ground at rest
    Vector3 centerOfMass = {0, 0.52f, 0.12f};  // from the root, which sits on the ground
    Vector3 inertia = {2300, 2500, 560};       // kg m^2 about the centre of mass (pitch, yaw, roll)
    float wheelBase = 2.78f;
    float trackWidth = 1.56f;
    float wheelRadius = 0.34f;
    float wheelMass = 22;
    float suspensionTravel = 0.2f;
    float spring = 38000;  // N/m per wheel
    float damper = 3600;   // N s/m per wheel
    float forceAppPointDistance = 0.15f;
    bool controller = true;  // false: no CarController (a car driven by its own code)
};

class CarBuilder {
public:
    // The root's origin is on the ground below the car's centre; place it on a road.
    static GameObject* Build(const CarSpec& spec = {}, Transform* parent = nullptr);
    // The game's police sedan: about 1400 kg, rear-wheel drive, tops out at 180 km/h.
    static Prefab PoliceSedan();
    // The wheel mesh hook of wheel i (0 FL, 1 FR, 2 RL, 3 RR).
    static Transform* WheelModel(GameObject* car, int i);
};

}  // namespace sp
