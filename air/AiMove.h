#pragma once
// The computer-flown copter's mediator: turns the autopilot's commands (altitude,
// strafe, forward, turn, U-turn, stop) into AiPhysique forces and tilt goals, each scaled
// by coefForce, spins the two rotor models with the altitude input, and steps the physics
// every frame and every fixed step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AiPhysique;
class AudioSource;
class HeliRotateX;
class HeliRotateY;

class AiMove : public Component {
public:
    Ref<AiPhysique> aiPhysique;
    Ref<AudioSource> audio;
    Ref<HeliRotateY> pale1;  // "ai_pale1"
    Ref<HeliRotateX> pale2;  // "ai_pale2"
    float rotYPadValue = 0;
    float rotYAccValue = 0;
    float coefForce = 0.7f;

    void Altitude(float f);
    void Strafe(float f);
    void Avancer(float f);
    void Tourner(float f);
    void Uturn(int dir);
    void AllStop();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace sp
