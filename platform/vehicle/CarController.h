#pragma once
// The wheel-collider car: engine and gearbox, brakes and a rear handbrake, speed-sensitive
// steering with an optional counter-steer assist, anti-roll bars, a speed cap and a top
// speed, tyre smoke and exhaust values for the effects, crash detection, drift reports, a
// fuel tank and a reset. Handling follows the global preset (VehicleSettings).
//
// The game drives it through the input fields (gasInput ...), written every frame by its
// physics adapter (or by DrivingButtons for cars that accept them). Reports go to the
// IVehicleListener found on the car's object or a parent.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "platform/vehicle/CarEngine.h"
#include "platform/vehicle/HandlingPreset.h"

namespace sp {

class Collider;
class IVehicleListener;
class Rigidbody;
class Transform;
class VehicleSettings;
class WheelCollider;
struct Collision;

enum class DriveType { RearWheel, FrontWheel, AllWheel };

// A set of wheels the car can wear (the garage's tyre models). Radius 0 keeps the wheel size.
struct WheelSet {
    std::string name;
    float radius = 0;
};

class CarController final : public Component {
public:
    static constexpr int kFL = 0, kFR = 1, kRL = 2, kRR = 3;
    static constexpr int kSmokeSlots = 4;

    CarController();

    // ----- inputs (every frame) -----
    float gasInput = 0;              // 0..1
    float brakeInput = 0;            // 0..1; held at a standstill it reverses
    float steerInput = 0;            // -1 (left) .. 1 (right)
    float handbrakeInput = 0;        // 0..1, rear wheels
    float boostInput = 0;            // 0..1, extra power
    bool canControl = true;          // false: inputs are ignored and the car brakes to a stop
    bool acceptButtonInput = false;  // the on-screen driving buttons write the inputs

    // ----- the car -----
    std::array<Ref<WheelCollider>, 4> wheels;   // FL, FR, RL, RR
    std::array<Ref<Transform>, 4> wheelModels;  // meshes placed at the wheels' poses (may be empty)
    DriveType driveType = DriveType::RearWheel;
    CarEngine engine;

    // ----- speeds, km/h -----
    float topSpeed = 180;  // what the car can do
    float speedCap = 180;  // what a mission allows; the lower of the two limits the car
    float reverseSpeed = 30;

    // ----- brakes and steering -----
    float brakeTorque = 2400;       // N m per wheel at full brake
    float frontBrakeBias = 0.6f;    // share of braking on the front axle
    float handbrakeTorque = 6000;   // N m per rear wheel
    float maxSteerAngle = 36;       // degrees at a standstill
    float highSpeedSteerAngle = 4;  // degrees the lock falls towards at speed
    float steerFalloffSpeed = 35;   // km/h where the lock has come half way down
    float steerSpeed = 220;         // degrees per second the front wheels turn
    bool useCounterSteering = false;
    float counterSteeringFactor = 1.0f;  // share of the slide angle steered against

    // ----- anti-roll bars, N per metre of difference in compression -----
    float antiRollFrontHorizontal = 16000;
    float antiRollRearHorizontal = 11000;
    float downforce = 1.5f;  // N per (m/s)^2, keeps it planted at speed
    float aeroDrag = 0.25f;  // N per (m/s)^2

    // ----- effects -----
    bool useExhaustFlame = true;
    float minCollisionForce = 5;  // m/s of impact speed (along the contact normal) for a crash
    float crashCooldown = 0.6f;   // s; one crash is one report, however it bounces
    // A body lighter than this share of the car's mass (a cone, a bin) is knocked away,
    // never a crash: it cannot stop the car.
    float lightBodyShare = 0.1f;
    // A slide is a drift only when the car drives it: not at a crawl, and not while another
    // body (a traffic car) shoves it sideways, nor for a moment after.
    float minDriftSpeed = 3;      // m/s along the heading
    float shoveQuietTime = 1.0f;  // s after a push by another body

    // ----- fuel -----
    float fuelTankCapacity = 62;  // litres
    float fuel = 62;
    bool useFuelConsumption = false;
    float fuelConsumption = 0.004f;  // litres per second per unit of throttle
    std::function<void()> onFuelFilled;
    std::function<void(float speed)> onCrash;          // crash sound hook, relative speed in m/s
    std::function<void(int index)> onWheelSetChanged;  // for the wheel meshes

    // ----- wheel sets -----
    std::vector<WheelSet> wheelSets;
    int wheelSet() const { return wheelSet_; }
    // Out-of-range indices are logged and the current set kept.
    void SetWheelSet(int index);

    // ----- operations -----
    void SetSmokeColor(int slot, const Color& c);  // slots 0..kSmokeSlots-1
    Color smokeColor(int slot) const;
    void FillFuel();
    // Keeps only the yaw, lifts the car 3 m, stops it.
    void ResetCar();
    // Explicit listener (otherwise found on the object or a parent). It is called only while
    // it exists: a listener that is a component is watched itself, any other through `owner`.
    void SetListener(IVehicleListener* listener, Component* owner);

    // ----- readouts -----
    float speed() const { return speed_; }  // m/s along the car's forward axis
    float speedKmh() const { return speed_ * 3.6f; }
    int gear() const { return engine.gear(); }
    float engineRpm() const { return engine.rpm(); }
    float enginePitch() const { return engine.pitch(); }
    bool driftStatus() const { return drifting_; }        // last report to the listener
    float driftAngle() const { return driftAngle_; }      // degrees between heading and travel
    float smokeEmission(int wheel) const;                 // 0..1 per wheel
    float exhaustFlame() const { return exhaustFlame_; }  // 0..1
    int crashCount() const { return crashCount_; }
    float lastCrashSpeed() const { return lastCrashSpeed_; }  // impact speed, m/s
    float speedLimit() const;                                 // km/h, the lower of cap and top speed
    const HandlingPreset& handling() const { return *preset_; }
    Rigidbody* body() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionStay(const Collision& c) override;

private:
    void applyPreset();
    void findListener();
    IVehicleListener* liveListener() const;  // null once the listener is gone
    void drive(float dt);
    void applyAntiRoll();
    void assist(float dt);
    void report();
    void effects(float dt);
    bool driven(int i) const;

    Ref<Rigidbody> rb_;
    VehicleSettings* settings_ = nullptr;  // a module: lives as long as the runtime
    Ref<Component> listenerOwner_;         // lives exactly as long as listener_
    IVehicleListener* listener_ = nullptr;
    bool explicitListener_ = false;
    const HandlingPreset* preset_ = nullptr;
    uint32_t presetVersion_ = 0;
    std::array<Color, kSmokeSlots> smokeColors_;
    std::array<float, 4> smoke_{};
    int wheelSet_ = 0;
    float speed_ = 0;
    float steer_ = 0;        // current front wheel angle, degrees
    float rearGrip_ = 1;     // handbrake grip factor, recovering
    float tractionCut_ = 0;  // share of throttle traction control takes away
    float limitFade_ = 1;    // how much of the pedal the speed limiter lets through, smoothed
    bool reversing_ = false;
    bool drifting_ = false;
    float driftAngle_ = 0;
    float exhaustFlame_ = 0;
    int crashCount_ = 0;
    float lastCrashSpeed_ = 0;
    double lastCrashTime_ = -1e9;
    double lastShoveTime_ = -1e9;
    void noteShove(const Collision& c);
};

}  // namespace sp
