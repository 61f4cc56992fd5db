#pragma once
// Low-poly models made of MeshBuilder parts, as object hierarchies a controller can
// drive. Meshes and the shared materials are cached in the runtime's resources, so a
// street full of cars draws its wheels, lights and shadows in a few instanced calls.
//
// Car (root at ground level, midway between the axles, facing +Z):
//   Body          painted lower body with bumpers (its own material: repaint freely)
//   Cabin         glass and roof
//   WheelFL WheelFR WheelRL WheelRR
//                 pivots at the wheel centres: spin about local X, steer about local Y
//   HeadLightL HeadLightR TailLightL TailLightR
//   LightBar/SirenRed LightBar/SirenBlue   (police cars)
//   Shadow        a soft dark patch under the car
// Helicopter (root at the skids' bottom, facing +Z):
//   Body, Tail, MainRotor (spins about local Y), TailRotor (spins about local X), Shadow
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace sp {

class GameObject;
class Transform;

struct CarStyle {
    Color bodyColor{0.95f, 0.95f, 0.97f, 1.0f};
    Color roofColor{0.95f, 0.95f, 0.97f, 1.0f};
    bool police = true;  // black doors band and a light bar
    float length = 4.4f;
    float width = 1.8f;
    float bodyHeight = 0.62f;
    float groundClearance = 0.28f;
    float cabinLength = 2.2f;
    float cabinHeight = 0.52f;
    float cabinOffset = -0.2f;  // along the length, + towards the front
    float wheelRadius = 0.34f;
    float wheelWidth = 0.26f;
    float wheelBase = 2.6f;
    float track = 1.56f;
};

struct HelicopterStyle {
    Color bodyColor{0.12f, 0.25f, 0.60f, 1.0f};
    Color stripeColor{0.95f, 0.95f, 0.97f, 1.0f};
    float rotorRadius = 4.6f;
};

class ModelBuilder {
public:
    static GameObject* Car(const CarStyle& style = {}, Transform* parent = nullptr);
    static GameObject* Helicopter(const HelicopterStyle& style = {}, Transform* parent = nullptr);
};

}  // namespace sp
