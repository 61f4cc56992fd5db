#pragma once
// The hover car's forces: a spring that floats the body above the ground, a drive force,
// a torque turn, a lateral grip that weakens while drifting, gears whose change gives a
// short drag surge, and a boost. Driven by the car's PlayerInput.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/IUpdateOptimizer.h"
#include "race/PIDController.h"
#include "race/RaceLayers.h"

namespace sp {

class Car;
class PlayerInput;
class Rigidbody;
class Transform;
class VehicleAVFX;

class VehicleMovement : public Component, public IUpdateOptimizer {
public:
    float speed = 0;  // velocity . forward, every physics step
    float driveForce = 17;
    float slowVelFactor = 0.99f;
    float brakeVelFactor = 0.95f;
    float angleOfRoll = 30;
    float turnAmount = 2;
    float shakeAmount = 0.5f;
    float minimumTurnSpeed = 50;
    float hoverHeight = 1.5f;
    float maxGroundDis = 5;
    float hoverForce = 300;
    int groundLayer = race::kGroundMask;
    PIDController hoverPID;
    Ref<Transform> shipBody;
    float terminalVelocity = 100;
    float hoverGravity = 20;
    float fallGravity = 80;
    int gear = 1;
    int gearCount = 5;  // not used by the logic
    std::vector<float> maxSpeedsPerGear{20, 40, 60, 80, 100};
    bool drifting = false;
    float driftEndTimer = 0;
    float driftMultiplier = 5;
    float driftAmount = 0;
    float maxNos = 2;  // not used by the logic
    float nosAmount = 0;
    bool onNOS = false;
    Ref<Rigidbody> rigidBody;
    Ref<PlayerInput> playerInput;
    Ref<Car> thisCar;
    Ref<VehicleAVFX> vfx;
    float drag = 0;
    bool isOnGround = false;
    Vector3 origionalShipBodyPos;
    Vector3 groundNormal = Vector3::up();
    float normalRollAngle = 5;
    float driftRollAngle = 35;
    float normalTurnAmount = 1;
    float driftTurnAmount = 1;

    void Start() override;
    void OnCollisionStay(const Collision& c) override;

    void Tick() override;
    void FixedTick() override;

    // A boost pickup: the reserve is set to 1.
    void IncreamentNos();
    float GetSpeedPercentage() const;

private:
    void takeParts();
    bool started_ = false;
};

}  // namespace sp
