#pragma once
// The input source of a hover car and the driver of its parts: every frame it fills the
// controls (from the player's keys, gamepad, touches and tilt, or from the car's AI
// driver) and then ticks the car's parts; every physics step it fixed-ticks them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class IUpdateOptimizer;
class ShipAI;
class VehicleMovement;

class PlayerInput : public Component {
public:
    std::string verticalAxisName = "Vertical";
    std::string horizontalAxisName = "Horizontal";
    std::string brakeName = "Brake";
    std::string nosInputName = "Jump";
    float thruster = 0;  // -1..1
    float rudder = 0;
    bool braking = false;
    bool nosInput = false;  // true for one frame
    std::vector<IUpdateOptimizer*> essentioalComponents;
    Ref<ShipAI> shipAI;
    Ref<VehicleMovement> movement;
    bool isAI = false;
    // Touch driving (always throttle, tilt to steer, left half brakes, a tap released on
    // the right half boosts). On from the first touch; keys or a gamepad switch it off.
    bool touchMode = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void EnableAI();
    void DisableAI();
    // Collects the car's parts again (after one was added).
    void CollectComponents();

private:
    void readPlayer();
    void readTouch();
};

}  // namespace sp
