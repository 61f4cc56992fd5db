#pragma once
// The wheels and engine of a computer-driven car (the fugitive, police or lead car of the
// pursuits, the opponents of the no-escape missions). Its driver writes gasInput,
// steerInput and brakeInput; every physics step the front wheels steer up to 40 degrees,
// the rear wheels pull with EngineTorque x gas and every wheel brakes with brakeTorque x
// brake. Every frame it picks a gear from the speed its driver tells it, sets the engine
// pitch and runs the brake lights (off 2 s after braking ends).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class AudioSource;
class GameObject;
class WheelCollider;

class SimpleCarPhysic : public Component {
public:
    static constexpr float MaxSteerAngle = 40;  // degrees at full steer
    static constexpr float BrakeLightHold = 2;  // s the lights stay on after braking

    // ----- scene data -----
    std::vector<Ref<WheelCollider>> FrontWheels, BackWheels;
    float EngineTorque = 1500;
    float brakeTorque = 1500;
    std::vector<float> GearRatio{3.5f, 2.5f, 2.0f, 1.5f, 1.0f};
    float MaxEngineRPM = 3000;
    float MinEngineRPM = 1000;
    std::vector<Ref<GameObject>> brakeLigths;
    Vector3 CoM{0, 0.35f, 0.1f};
    Ref<AudioSource> audioSource;

    // ----- state -----
    float speed = 0;  // km/h, told by the driver
    bool isBreaking = false;
    int CurrentGear = 0;
    float EngineRPM = 0;
    float RPM = 0;
    int direction = 1;     // 1 forward, -1 reverse
    float gasInput = 0;    // -1..1 (with direction)
    float steerInput = 0;  // -1..1
    float brakeInput = 0;  // 0..1 (200 for a hard stop)
    float pitch() const { return pitch_; }
    bool brakeLightsOn() const { return lightsOn_; }

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void setLights(bool on);
    float pitch_ = 0.75f;
    bool lightsOn_ = false;
    float lastBrakeTime_ = -1e9f;
};

}  // namespace sp
