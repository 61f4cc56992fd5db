/*
 * Awake binds the rigid body, the controller, the mission flow and the drift panel; since each may
 * be absent, the methods test them before use. Slide reports start a drift and set the direction
 * of its gauge, and Update then moves the gauge, banks the drift through DriftEnd and counts down
 * the wrong-way timer. FixedUpdate keeps the body's velocities so that OnCollisionEnter can put
 * them back after hitting a loose object. FailedWater switches gravity off, which Update takes as
 * the sign of sinking until ResetPhysics switches it on again.
 */
#include "vehicle/CarPhysics.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/DriftManager.h"

namespace sp {

namespace {
constexpr float kSpeed01Full = 30;  // m/s that counts as full speed for the effects
constexpr float kWaterTorqueX = 30000;
constexpr float kWaterTorqueYZ = 20000;
constexpr float kDriftFactorSteps[4] = {0, 200, 1200, 3200};  // points above which 1, 2, 3 rise

bool taggedKnockLoose(const Collision& c) {
    // The tag may sit on the object reported as hit or on the collider's own object, so both are
    // tested.
    auto tagged = [](const GameObject* g) { return g && (g->CompareTag("RigidKine") || g->CompareTag("TrafficCar")); };
    const Collider* oc = c.collider.get();
    return tagged(c.gameObject.get()) || (oc && tagged(oc->gameObject()));
}
}  // namespace

// ----- set-up -----

void CarPhysics::findDriftManager() {
    // The panel lives on the dialog manager's drift canvas, below "GuiManager"; it is
    // usually hidden until the car shows it.
    DriftManager* dm = nullptr;
    // The true argument includes inactive objects; without it a hidden panel would not be found.
    if (GameObject* gui = GameObject::Find("GuiManager")) dm = gui->GetComponentInChildren<DriftManager>(true);
    if (!dm) dm = runtime().FindObjectOfType<DriftManager>(true);
    driftManager = dm;
    if (dm) dm->gameObject()->SetActive(true);
}

void CarPhysics::Awake() {
    findDriftManager();
    thisRigidbody = GetComponent<Rigidbody>();
    vehicleController = GetComponent<CarController>();
    thisTransform = transform();
    manageMission = PartnerRef<IMissionFlow>::On(GameObject::Find("Missions"));
    if (CarController* vc = vehicleController.get()) {
        // From here on the controller's slide and crash reports arrive at UpdateDriftStatus and
        // NewCarDamage.
        vc->SetListener(this, this);
        if (Config::MODE_DRIFT) {
            // Softer anti-roll bars let the body lean into a slide; the assist catches it.
            vc->antiRollFrontHorizontal /= 1.5f;
            vc->antiRollRearHorizontal /= 1.5f;
            vc->useCounterSteering = true;
        } else {
            vc->useExhaustFlame = false;
        }
    }
    // An empty gauge needs a positive starting rate: with a zero or negative one driftGauge would
    // end the drift on its first step. DriftEnd restores the rate for the same reason.
    speedDelayDrift = maxspeedDelayDrift;
}

void CarPhysics::Start() {
    if (!driftManager) findDriftManager();  // the panel may have been built after the car
    if (CarController* vc = vehicleController.get()) {
        Color smoke = Config::COLORSMOKE;
        vc->SetSmokeColor(0, smoke);
        vc->SetWheelSet(Config::TIRE);  // an unknown set is logged and the current one kept
    }
}

// ----- commands -----

void CarPhysics::InputMotor(float force) {
    CarController* vc = vehicleController.get();
    if (!vc) return;
    if (!std::isfinite(force)) force = 0;
    // The gas keeps its sign while the brake takes the magnitude: 0.6 gives gas 0.6 and brake 0,
    // -0.4 gives gas -0.4 and brake 0.4, and -1.5 caps the brake at 1. NaN or infinity counts as
    // no throttle.
    vc->gasInput = force;
    vc->brakeInput = force > 0 ? 0.0f : std::min(1.0f, -force);
}

void CarPhysics::InputSteer(float force) {
    if (CarController* vc = vehicleController.get())
        vc->steerInput = std::isfinite(force) ? Mathf::Clamp(force, -1.0f, 1.0f) : 0.0f;
}

void CarPhysics::InputBreak(float force) {
    if (CarController* vc = vehicleController.get()) vc->handbrakeInput = std::isfinite(force) ? force : 0.0f;
}

void CarPhysics::AddInertie(bool yes) {
    if (Rigidbody* rb = thisRigidbody.get()) rb->SetDrag(yes ? DragCoasting : DragNormal);
}

// speedCap and topSpeed are separate values of the controller. Without a controller both getters
// return 0, which a caller cannot tell from a real zero.
float CarPhysics::GetMaxspeed() const {
    CarController* vc = vehicleController.get();
    return vc ? vc->speedCap : 0.0f;
}
void CarPhysics::SetMaxspeed(float v) {
    if (CarController* vc = vehicleController.get()) vc->speedCap = v;
}
float CarPhysics::GetRealMaxspeed() const {
    CarController* vc = vehicleController.get();
    return vc ? vc->topSpeed : 0.0f;
}
void CarPhysics::SetRealMaxspeed(float v) {
    if (CarController* vc = vehicleController.get()) vc->topSpeed = v;
}

// ----- frame -----

void CarPhysics::Update() {
    const float dt = Time::deltaTime();
    Rigidbody* rb = thisRigidbody.get();
    Transform* t = thisTransform.get();
    if (rb && t) Speed = Vector3::Dot(rb->velocity(), t->forward());
    // The record grows only while no mission step is active. Speed is signed, so fast reversing
    // does not raise a record of zero or more.
    if (Speed > Config::MaxSpeed && Config::MissionStep == Config::mstepNone) Config::MaxSpeed = Speed;
    // 15 m/s gives 0.5, and -45 m/s gives 1.
    Speed01 = std::min(1.0f, std::fabs(Speed / kSpeed01Full));
    // Sinking after the water failure: gravity is off and the car goes down slowly.
    if (rb && !rb->useGravity()) rb->AddForce(Vector3::down() * SinkAcceleration, ForceMode::Acceleration);
    if (isDrifting) driftGauge(dt);
    if (waitDriftFailed > 0) waitDriftFailed -= dt;
    wrongWayTimer(dt);
}

void CarPhysics::driftGauge(float dt) {
    DriftManager* dm = driftManager.get();
    // speedDelayDrift is the gauge's rate, which sensDrift pushes up or down by 0.1 per second.
    // With the defaults it stays within -0.0264 to 0.0605, or -1.19 to 2.72 gauge units a second,
    // so a steady slide from empty reaches the scoring level in about 0.37 s.
    speedDelayDrift += dt * accspeedDelayDrift * float(sensDrift);
    speedDelayDrift = Mathf::Clamp(speedDelayDrift, maxspeedDelayDrift * -0.48f, maxspeedDelayDrift * 1.1f);
    delayDrift += speedDelayDrift * dt * GaugeRatePerSecond;
    if (dm) dm->UpdateWheel(delayDrift);
    isDriftScoring = false;
    if (delayDrift <= 0) {
        delayDrift = 0;
        DriftEnd(true);
        return;
    }
    // Below this level the drift goes on but earns nothing. When a slide stops with the gauge at
    // its top, the gauge falls under the level after about 0.3 s and is empty, which banks the
    // drift, after about 1.1 s.
    if (delayDrift < GaugeScoring) return;
    isDriftScoring = true;
    if (delayDrift >= GaugeTop) {
        delayDrift = GaugeTop;
        speedDelayDrift = 0;  // so that a stop in sliding pulls it down at once
    }
    // In the wrong direction the gauge still moves, but points and multiplier stand still.
    if (!isDriftScoring || isWrongWay) return;
    // The first scoring frame multiplies by 0 and adds nothing; level 1 follows below. Then 100
    // points a second pass 200 after 2 s, 200 a second pass 1200 after 5 s more, and 300 a second
    // pass 3200 after about 6.7 s more, which gives level 4.
    driftPoint += dt * float(driftFactor) * PointsPerSecond;
    if (dm) dm->UpdatePoint(driftPoint);
    // The multiplier rises by at most one level per frame.
    int next = driftFactor;
    if (driftFactor == 0) next = 1;
    else if (driftFactor < 4 && driftPoint > kDriftFactorSteps[driftFactor]) next = driftFactor + 1;
    if (next != driftFactor) {
        driftFactor = next;
        if (dm) dm->UpdateFactor(driftFactor);
    }
}

void CarPhysics::wrongWayTimer(float dt) {
    if (Config::MissionStep != Config::mstepInGame) return;
    // Zero with isWrongWay false is the idle state, in which nothing counts down.
    if (!(timeWrongWay > 0 || isWrongWay)) return;
    DriftManager* dm = driftManager.get();
    // The timer runs on below zero: 1.5 to 0 is the grace, 0 to -3 the time the warning shows, so
    // the car is moved about 4.5 s after the first report unless the right way is reported before.
    timeWrongWay -= dt;
    if (timeWrongWay <= 0) {
        isWrongWay = true;
        if (dm) dm->UpdateWrongWay(true);
    }
    if (timeWrongWay < WrongWayPutBack) {
        // Back on course: facing the remembered track point, a metre up.
        Transform* t = thisTransform.get();
        if (t) {
            Vector3 p = t->position();
            Vector3 look = currentNode - p;
            // On the node itself there is no direction to look in, so the car keeps its rotation.
            // The direction is taken before the metre of height is added.
            Quaternion q = look.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(look) : t->rotation();
            p += Vector3::up();
            if (Rigidbody* rb = thisRigidbody.get()) {
                rb->SetPosition(p);
                rb->SetRotation(q);
            } else {
                t->SetPositionAndRotation(p, q);
            }
        }
        timeWrongWay = 0;
        isWrongWay = false;
        if (dm) dm->UpdateWrongWay(false);
    }
}

void CarPhysics::FixedUpdate() {
    if (Rigidbody* rb = thisRigidbody.get()) {
        currentVel = rb->velocity();
        currentVelAngle = rb->angularVelocity();
    }
}

void CarPhysics::OnCollisionEnter(const Collision& c) {
    if (!taggedKnockLoose(c)) return;
    // Parked props and traffic are knocked loose without slowing the player's car.
    if (Rigidbody* other = c.rigidbody.get()) other->SetIsKinematic(false);
    if (Rigidbody* rb = thisRigidbody.get()) {
        // The callback comes after the physics step has changed the velocities, so the values kept
        // by the last FixedUpdate undo the effect of the hit.
        rb->SetVelocity(currentVel);
        rb->SetAngularVelocity(currentVelAngle);
    }
}

// ----- drift -----

void CarPhysics::showWheelGroup(bool on) {
    if (DriftManager* dm = driftManager.get())
        if (GameObject* g = dm->canvasWheelAll.get()) g->SetActive(on);
}

void CarPhysics::UpdateDriftStatus(bool isdrift) {
    if (isdrift) {
        // No drift begins during the lockout after a failure. A slide resumed before the gauge has
        // drained continues the same drift, with its points and multiplier.
        if (!isDrifting && waitDriftFailed <= 0) {
            isDrifting = true;
            showWheelGroup(true);
        }
        sensDrift = 1;
    } else {
        sensDrift = -1;  // the drift goes on until the gauge drains
    }
}

void CarPhysics::DriftEnd(bool isOK) {
    DriftManager* dm = driftManager.get();
    if (dm) dm->UpdatePointEnd(isOK);
    if (isOK) {
        int n = Mathf::RoundToInt(driftPoint);  // halves to the even neighbour
        driftPointTotal += n;
        // Handlers run after the total has grown and before driftPoint is cleared, so they can
        // read both.
        if (GetDriftPointFunc.hasSubscribers()) GetDriftPointFunc.Invoke();  // a drift track takes over the accounting
        else if (dm) dm->UpdatePointFreeFlight(n);
    } else {
        // The points of a failed drift never enter the total; Update counts this lockout down.
        waitDriftFailed = DriftFailedLockout;
    }
    driftPoint = 0;
    if (dm) dm->UpdatePoint(0);
    driftFactor = 0;
    if (dm) dm->UpdateFactor(0);
    speedDelayDrift = maxspeedDelayDrift;
    showWheelGroup(false);
    isDrifting = false;
}

void CarPhysics::NewCarDamage() {
    // The report carries no amount; CarDamage is set separately through UpdateCarDamage.
    if (GetCarDamageFunc.hasSubscribers()) GetCarDamageFunc.Invoke();
}

// ----- race hooks -----

void CarPhysics::UpdateWrongWay(bool iswrongway, const Vector3& node) {
    if (iswrongway) {
        // Only the first report starts the grace and fixes the node; repeated ones neither restart
        // the timer nor move the point the car will face.
        if (!isWrongWay && timeWrongWay <= 0) {
            currentNode = node;
            timeWrongWay = WrongWayGrace;
        }
        return;
    }
    bool counting = timeWrongWay > 0;
    if (counting) timeWrongWay = 0;
    if (counting || isWrongWay) {
        isWrongWay = false;
        if (DriftManager* dm = driftManager.get()) dm->UpdateWrongWay(false);
    }
}

void CarPhysics::StartRace() {
    // With false the node is ignored; the call stops a running countdown and hides the warning.
    UpdateWrongWay(false, Vector3::zero());
    if (DriftManager* dm = driftManager.get()) dm->StartRace();
    driftPointTotal = 0;
}

void CarPhysics::StopRace() {
    UpdateWrongWay(false, Vector3::zero());
    if (DriftManager* dm = driftManager.get()) dm->StopRace();
    driftPointTotal = 0;
}

void CarPhysics::UpdateCarDamage(float p) {
    CarDamage = p;
    if (DriftManager* dm = driftManager.get()) dm->UpdateCarDamage(p);
}

// ----- failure and reset -----

void CarPhysics::FailedWater() {
    Rigidbody* rb = thisRigidbody.get();
    // A car already sinking has failed once: its other colliders entering the water must
    // not spin it again nor report a second loss.
    if (sinking_) return;
    sinking_ = true;
    if (rb) {
        // With gravity off, Update applies the much weaker SinkAcceleration instead.
        rb->SetUseGravity(false);
        rb->SetDrag(DragWater);
        rb->SetAngularDrag(AngularDragWater);
        // The torque acts about the car's own axes, with a fixed sign on x and a random factor on
        // y and z, so the tumble varies.
        rb->AddRelativeTorque(Vector3(kWaterTorqueX, kWaterTorqueYZ * float(Utils::nbRandomSens()),
                                      kWaterTorqueYZ * float(Utils::nbRandomSens())),
                              ForceMode::Impulse);
    }
    if (heliSplash) {
        Vector3 at = thisTransform ? thisTransform->position() : transform()->position();
        Instantiate(heliSplash, at, Quaternion::identity());
    }
    // Set before LostMission, so that the text is in place when the mission flow reacts.
    Config::failedExplication = WaterFailureText;
    // The mission object may not have existed yet when Awake looked for it.
    if (!manageMission) manageMission = PartnerRef<IMissionFlow>::On(GameObject::Find("Missions"));
    if (IMissionFlow* mm = manageMission.get()) mm->LostMission();
    else Debug::LogWarning("CarPhysics: no mission flow on \"Missions\" to report the water failure to");
}

void CarPhysics::ResetPhysics() {
    // Lets a later fall into water count as a new failure. Restoring gravity below also ends the
    // sinking force in Update; position, velocity and spin stay as they are.
    sinking_ = false;
    if (Rigidbody* rb = thisRigidbody.get()) {
        rb->SetDrag(DragNormal);
        rb->SetAngularDrag(AngularDragNormal);
        rb->SetUseGravity(true);
    }
}

}  // namespace sp
