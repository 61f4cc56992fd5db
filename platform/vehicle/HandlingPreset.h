#pragma once
// Handling presets of the car controller, chosen globally (VehicleSettings). The game uses
// number 3, a drift set-up that holds long, catchable slides, and number 5, a grippy road
// set-up. The others are kept for tools and experiments.
#include "engine/physics/WheelFrictionCurve.h"

namespace sp {

struct HandlingPreset {
    int number = 5;
    const char* name = "Road";
    WheelFrictionCurve forward;  // base tyre curves (stiffness 1)
    WheelFrictionCurve sideways;
    float frontGrip = 1.0f;          // sideways stiffness of the front tyres
    float rearGrip = 1.0f;           // and of the rear ones
    float driveGrip = 1.0f;          // forward stiffness of every tyre
    float handbrakeRearGrip = 0.5f;  // rear sideways stiffness factor while the handbrake is on
    float handbrakeScale = 1.0f;     // share of the controller's handbrake torque
    float gripRecovery = 3.0f;       // per second: how fast the rear grip returns after it
    float steerBonus = 0;            // extra lock, degrees, at low speed
    float stability = 0;             // 0..1: yaw damping once the car slides
    float tractionControl = 0;       // 0..1: power cut while the driven wheels spin
    bool antiLock = false;           // brakes release a locking wheel
    float driftHold = 0;             // 0..1: keeps speed through a power slide
    // 0..1: traction control that takes over in a slide unless the driver steers into it,
    // so with on/off throttle, steering into the corner holds a drift and letting go ends it.
    float driftRecovery = 0;
    float maxDriftAngle = 90;  // degrees; past it the car is turned back

    // Preset by number; unknown numbers give the road preset (5).
    static const HandlingPreset& Get(int number);
    static bool Exists(int number);
    static constexpr int kDrift = 3;
    static constexpr int kRoad = 5;
};

}  // namespace sp
