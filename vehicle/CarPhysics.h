#pragma once
// The player car's adapter between the game and its vehicle controller. It does not
// integrate forces itself: it turns the command layer's throttle, steer and handbrake into
// controller inputs, measures the signed forward speed and the free-drive top speed, runs
// the drift gauge (start, scoring, multiplier, banking) on the controller's slide reports
// and shows it on the drift panel, keeps a drift track's wrong-way timer and puts the car
// back on course, relays crashes and banked drifts to the mission that subscribed, fails
// the mission when the car falls into deep water, and resets the body's physics.
//
// There is one, on the spawned player car; others reach it as Config::MyPlayer->carPhysics.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "platform/vehicle/IVehicleListener.h"
#include "vehicle/CarEvent.h"
#include "vehicle/IMissionFlow.h"
#include "vehicle/PartnerRef.h"

namespace sp {

class CarController;
class DriftManager;
class Rigidbody;
class Transform;

class CarPhysics : public Component, public IVehicleListener {
public:
    // Drift gauge limits and scoring.
    static constexpr float GaugeTop = 1.2f;          // the gauge stops here
    static constexpr float GaugeScoring = 1.0f;      // points accrue from here
    static constexpr float GaugeRatePerSecond = 45;  // gauge += rate x dt x 45
    static constexpr float PointsPerSecond = 100;    // per multiplier level
    static constexpr float DriftFailedLockout = 1;   // s after a failed drift
    // Wrong way: warning after the grace, put back on course 3 s after the warning.
    static constexpr float WrongWayGrace = 1.5f;
    static constexpr float WrongWayPutBack = -3.0f;
    // Rigid-body drag while driving, coasting and sinking.
    static constexpr float DragNormal = 0.05f;
    static constexpr float DragCoasting = 0.2f;
    static constexpr float AngularDragNormal = 0.5f;
    static constexpr float DragWater = 5;
    static constexpr float AngularDragWater = 0.8f;
    static constexpr float SinkAcceleration = 1;  // m/s^2 while gravity is off
    static constexpr const char* WaterFailureText = "Don't fall in the water !";

    // ----- callbacks -----
    CarEvent GetCarDamageFunc;   // every crash
    CarEvent GetDriftPointFunc;  // every banked drift

    // ----- scene data and state -----
    Ref<Rigidbody> thisRigidbody;
    Ref<Transform> thisTransform;
    Prefab heliSplash;  // splash effect of the water failure
    float Speed = 0;    // m/s along the car's forward axis
    float Speed01 = 0;  // min(1, |Speed| / 30)
    PartnerRef<IMissionFlow> manageMission;
    Ref<CarController> vehicleController;
    bool isInCity = true;
    float maxspeedDelayDrift = 0.055f;
    float accspeedDelayDrift = 0.1f;
    int sensDrift = -1;
    float CarDamage = 0;
    int driftPointTotal = 0;
    bool isDrifting = false;
    bool isDriftScoring = false;
    float delayDrift = 0;
    float speedDelayDrift = 0;
    float driftPoint = 0;
    int driftFactor = 0;
    float waitDriftFailed = 0;
    bool isWrongWay = false;
    float timeWrongWay = 0;
    Vector3 currentNode;
    Ref<DriftManager> driftManager;
    Vector3 currentVel;
    Vector3 currentVelAngle;

    // ----- commands (from PlayerMove) -----
    void InputMotor(float force);  // > 0 gas; otherwise brake/reverse of min(1, -force)
    void InputSteer(float force);  // clamped to -1..1
    void InputBreak(float force);  // handbrake 0..1
    void AddInertie(bool yes);     // coasting drag while the throttle is released

    // ----- speed caps (the controller's units, km/h) -----
    float GetMaxspeed() const;
    void SetMaxspeed(float v);
    float GetRealMaxspeed() const;
    void SetRealMaxspeed(float v);

    // ----- race and mission hooks -----
    void StartRace();
    void StopRace();
    void UpdateWrongWay(bool iswrongway, const Vector3& node);
    void UpdateCarDamage(float p);
    void DriftEnd(bool isOK);

    // ----- reports from the controller -----
    void UpdateDriftStatus(bool isdrift) override;
    void NewCarDamage() override;

    // ----- failure and reset -----
    void FailedWater();
    void ResetPhysics();
    void SetMainTexture() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;

private:
    void findDriftManager();
    void showWheelGroup(bool on);
    void driftGauge(float dt);
    void wrongWayTimer(float dt);
    bool sinking_ = false;  // failed in the water, until ResetPhysics
};

}  // namespace sp
