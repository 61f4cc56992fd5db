#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "platform/vehicle/IVehicleListener.h"
#include "platform/vehicle/VehicleSettings.h"

namespace sp {

namespace {
constexpr float kDriftSlip = 0.25f;  // |sideways slip| of the rear-right tyre that counts as sliding
}

CarController::CarController() {
    smokeColors_.fill(Color::white());
    for (int i = 0; i < 8; ++i) wheelSets.push_back({"Set " + std::to_string(i), 0});
}

Rigidbody* CarController::body() const { return rb_.get(); }

void CarController::Awake() {
    rb_ = GetComponent<Rigidbody>();
    if (!rb_) Debug::LogWarning("CarController on '" + gameObject()->name + "' has no Rigidbody; it will not drive");
    bool missing = std::any_of(wheels.begin(), wheels.end(), [](const Ref<WheelCollider>& w) { return !w; });
    if (missing) {
        // Sort the wheels found below the car by where they sit: front/rear, left/right.
        for (WheelCollider* w : GetComponentsInChildren<WheelCollider>(true)) {
            Vector3 p = transform()->InverseTransformPoint(w->transform()->TransformPoint(w->center));
            int slot = (p.z >= 0 ? 0 : 2) + (p.x >= 0 ? 1 : 0);
            if (!wheels[size_t(slot)]) wheels[size_t(slot)] = w;
        }
    }
    applyPreset();
}

void CarController::Start() {
    applyPreset();  // the wheels may have been handed over after Awake
    if (!explicitListener_) findListener();
}

void CarController::SetListener(IVehicleListener* listener, Component* owner) {
    // The handle that says whether the listener still exists must be the listener's own
    // when it is a component: an owner given beside it may outlive it.
    Component* self = dynamic_cast<Component*>(listener);
    listener_ = listener;
    listenerOwner_ = self ? self : owner;
    explicitListener_ = listener != nullptr;
    if (listener && !listenerOwner_)
        Debug::LogWarning("CarController on '" + gameObject()->name +
                          "': a listener needs a component to tell when it is gone; it gets no reports");
}

IVehicleListener* CarController::liveListener() const { return listenerOwner_ ? listener_ : nullptr; }

void CarController::findListener() {
    for (Transform* t = transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            if (auto* l = dynamic_cast<IVehicleListener*>(comp.get())) {
                listener_ = l;
                listenerOwner_ = comp.get();
                return;
            }
        }
    }
    listener_ = nullptr;
    listenerOwner_ = nullptr;
}

bool CarController::driven(int i) const {
    switch (driveType) {
        case DriveType::RearWheel: return i >= kRL;
        case DriveType::FrontWheel: return i <= kFR;
        case DriveType::AllWheel: return true;
    }
    return false;
}

void CarController::applyPreset() {
    if (!settings_) settings_ = &VehicleSettings::Get(runtime());
    VehicleSettings& s = *settings_;
    preset_ = &HandlingPreset::Get(s.preset());
    presetVersion_ = s.version();
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[size_t(i)].get();
        if (!w) continue;
        w->forwardFriction = preset_->forward;
        w->forwardFriction.stiffness = preset_->driveGrip;
        w->sidewaysFriction = preset_->sideways;
        w->sidewaysFriction.stiffness = i <= kFR ? preset_->frontGrip : preset_->rearGrip * rearGrip_;
    }
}

float CarController::speedLimit() const { return std::max(0.0f, std::min(topSpeed, speedCap)); }

void CarController::SetWheelSet(int index) {
    if (index < 0 || index >= int(wheelSets.size())) {
        Debug::LogWarning("CarController: no wheel set " + std::to_string(index) + " (have " +
                          std::to_string(wheelSets.size()) + "); keeping set " + std::to_string(wheelSet_));
        return;
    }
    wheelSet_ = index;
    if (wheelSets[size_t(index)].radius > 0)
        for (auto& w : wheels)
            if (w) w->radius = wheelSets[size_t(index)].radius;
    if (onWheelSetChanged) onWheelSetChanged(index);
}

void CarController::SetSmokeColor(int slot, const Color& c) {
    if (slot < 0 || slot >= kSmokeSlots) {
        Debug::LogWarning("CarController: no tyre smoke slot " + std::to_string(slot));
        return;
    }
    smokeColors_[size_t(slot)] = c;
}

Color CarController::smokeColor(int slot) const {
    if (slot < 0 || slot >= kSmokeSlots) return Color::white();
    return smokeColors_[size_t(slot)];
}

float CarController::smokeEmission(int wheel) const {
    if (wheel < 0 || wheel > 3) return 0;
    return smoke_[size_t(wheel)];
}

void CarController::FillFuel() {
    fuel = fuelTankCapacity;
    if (onFuelFilled) onFuelFilled();
}

void CarController::ResetCar() {
    Rigidbody* rb = rb_.get();
    Transform* t = transform();
    // Yaw from where the nose points; an upside-down car still knows that.
    Vector3 f = t->forward();
    Vector3 flat(f.x, 0, f.z);
    if (flat.sqrMagnitude() < 1e-6f) {
        Vector3 u = t->up();  // nose straight up or down: the roof says which way it faced
        flat = Vector3(-u.x, 0, -u.z) * (f.y > 0 ? 1.0f : -1.0f);
    }
    float yaw = flat.sqrMagnitude() > 1e-10f ? std::atan2(flat.x, flat.z) * Mathf::Rad2Deg : t->eulerAngles().y;
    Vector3 p = t->position() + Vector3(0, 3, 0);
    Quaternion q = Quaternion::Euler(0, yaw, 0);
    if (rb) {
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        rb->SetPosition(p);
        rb->SetRotation(q);
    } else {
        t->SetPositionAndRotation(p, q);
    }
    for (auto& w : wheels)
        if (w) w->StopSpinning();
    engine.Reset();
    steer_ = 0;
    rearGrip_ = 1;
    reversing_ = false;
}

void CarController::FixedUpdate() {
    Rigidbody* rb = rb_.get();
    if (!rb) return;
    float dt = runtime().time().fixedDeltaTime;
    if (!settings_ || settings_->version() != presetVersion_) applyPreset();
    if (!explicitListener_ && !listenerOwner_) {
        listener_ = nullptr;
        findListener();
    }
    Transform* t = transform();
    Vector3 v = rb->velocity();
    Vector3 fwd = t->forward();
    speed_ = Vector3::Dot(v, fwd);
    Vector3 up = t->up();
    Vector3 flatV = v - up * Vector3::Dot(v, up);
    Vector3 flatF = (fwd - up * Vector3::Dot(fwd, up)).normalized();
    driftAngle_ = flatV.magnitude() > 2.0f ? Vector3::SignedAngle(flatF, flatV, up) : 0.0f;
    drive(dt);
    applyAntiRoll();
    assist(dt);
    report();
    effects(dt);
}

void CarController::drive(float dt) {
    Rigidbody* rb = rb_.get();
    const HandlingPreset& hp = *preset_;
    float gas = canControl ? Mathf::Clamp01(gasInput) : 0.0f;
    float brake = canControl ? Mathf::Clamp01(brakeInput) : 1.0f;
    float steerIn = canControl ? Mathf::Clamp(steerInput, -1.0f, 1.0f) : 0.0f;
    float hb = canControl ? Mathf::Clamp01(handbrakeInput) : 0.0f;
    float boost = canControl ? Mathf::Clamp01(boostInput) : 0.0f;
    float kmh = speed_ * 3.6f;

    // Holding the brake at a crawl engages reverse; gas near a standstill goes forward again.
    if (canControl && !reversing_ && brake > 0.1f && gas < 0.05f && kmh < 1.5f) reversing_ = true;
    if (!canControl) reversing_ = false;
    if (reversing_ && gas > 0.1f && kmh > -1.5f) reversing_ = false;
    float throttle = reversing_ ? brake : gas;
    float brakeCmd = reversing_ ? gas : brake;
    if (useFuelConsumption) {
        fuel = std::max(0.0f, fuel - fuelConsumption * throttle * dt);
        if (fuel <= 0) throttle = 0;
    }

    // Power fades over the last km/h below the limit, so the cap is never passed; above it
    // (downhill, or a cap lowered on the move) the brakes bring the car back.
    float limit = reversing_ ? reverseSpeed : speedLimit();
    float along = reversing_ ? -kmh : kmh;
    if (along > limit + 0.2f) brakeCmd = std::max(brakeCmd, 0.4f * Mathf::Clamp01((along - limit) / 5.0f));

    float spin = 0;  // how hard the driven wheels spin (negative forward slip)
    float wheelRpm = 0;
    int nDriven = 0;
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[size_t(i)].get();
        if (!w || !driven(i)) continue;
        wheelRpm += w->rpm();
        ++nDriven;
        WheelHit h;
        if (w->GetGroundHit(h)) spin = std::max(spin, -h.forwardSlip);
    }
    if (nDriven > 0) wheelRpm /= float(nDriven);
    // Traction control eases the power off while the driven tyres spin, and back on. In a
    // slide the drift presets let the tyres spin only while the driver steers into it.
    float tc = hp.tractionControl;
    if (hp.driftRecovery > 0 && std::fabs(driftAngle_) > 8.0f) {
        float into = steerIn * driftAngle_ < 0 ? std::fabs(steerIn) : 0.0f;
        tc = std::max(tc, hp.driftRecovery * (1.0f - into));
    }
    float excess = Mathf::Clamp01((spin - 0.12f) / 0.2f);
    tractionCut_ = Mathf::MoveTowards(tractionCut_, tc * excess, 6.0f * dt);
    float radius = 0.34f;
    if (WheelCollider* w = wheels[kRL].get()) radius = std::max(0.05f, w->radius);
    // A sliding car keeps its gear: the gearbox goes by the speed of travel, not the part
    // of it along the nose.
    float travel = rb->velocity().magnitude() * (speed_ < 0 ? -1.0f : 1.0f);
    float roadRpm = travel / radius * 60.0f / (2.0f * Mathf::PI);
    // The gearbox follows the pedal as the speed limiter trims it (cruising at a cap runs in
    // a high gear); traction control only trims the power, it never shifts.
    float shiftThrottle = throttle * limitFade_;
    float torque = engine.Update(wheelRpm, roadRpm, shiftThrottle, reversing_, dt, brakeCmd > 0.1f);
    if (shiftThrottle > 1e-4f) torque *= throttle / shiftThrottle;
    torque *= 1.0f + 0.35f * boost;
    // The fade band is what one step of full power could add, with a margin: narrow at
    // speed (the car gets right up to the limit), wide in low gears (it never overshoots).
    float accel = std::fabs(torque) / radius / std::max(1.0f, rb->mass());
    float band = std::max(0.2f, accel * dt * 3.6f * 1.5f);
    float fade = Mathf::Clamp01((limit - along) / band);
    limitFade_ = Mathf::MoveTowards(limitFade_, std::max(fade, 0.05f), 2.0f * dt);
    torque *= fade * (1.0f - tractionCut_);

    float frontBrake = brakeCmd * brakeTorque * 2.0f * frontBrakeBias;
    float rearBrake = brakeCmd * brakeTorque * 2.0f * (1.0f - frontBrakeBias);
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[size_t(i)].get();
        if (!w) continue;
        w->motorTorque = driven(i) && nDriven > 0 ? torque / float(nDriven) : 0.0f;
        float b = i <= kFR ? frontBrake : rearBrake;
        WheelHit h;
        if (hp.antiLock && b > 0 && w->GetGroundHit(h) && h.forwardSlip > 0.2f) b *= 0.35f;  // let it roll
        if (i >= kRL) b += hb * handbrakeTorque * hp.handbrakeScale;
        w->brakeTorque = b;
    }

    // The handbrake takes grip from the rear tyres; it comes back over time.
    if (hb > 0.1f) rearGrip_ = std::min(rearGrip_, Mathf::Lerp(1.0f, hp.handbrakeRearGrip, hb));
    else rearGrip_ = Mathf::MoveTowards(rearGrip_, 1.0f, hp.gripRecovery * dt);
    for (int i = kRL; i <= kRR; ++i)
        if (WheelCollider* w = wheels[size_t(i)].get()) w->sidewaysFriction.stiffness = hp.rearGrip * rearGrip_;

    // Steering: less lock at speed; the assist points the front wheels along the slide.
    float lock0 = maxSteerAngle + hp.steerBonus;
    // Full input asks for about what the tyres can give: the lock falls with the square of
    // the speed, as the grip-limited turning angle does.
    float q = kmh / std::max(1.0f, steerFalloffSpeed);
    float lock = highSpeedSteerAngle + (lock0 - highSpeedSteerAngle) / (1.0f + q * q);
    float target = steerIn * lock;
    if (useCounterSteering && !reversing_ && std::fabs(driftAngle_) < 120.0f) {
        // Steering further into a big slide only winds it up: fade that part of the input
        // as the slide grows, keep the counter-steer.
        bool intoSlide = steerIn * driftAngle_ < 0;
        if (intoSlide) target *= 1.0f - Mathf::Clamp01((std::fabs(driftAngle_) - 20.0f) / 25.0f);
        target += driftAngle_ * counterSteeringFactor;
        target = Mathf::Clamp(target, -lock0 - 15.0f, lock0 + 15.0f);  // drift lock for the assist
    } else {
        target = Mathf::Clamp(target, -lock0, lock0);
    }
    steer_ = Mathf::MoveTowards(steer_, target, steerSpeed * dt);
    for (int i = kFL; i <= kFR; ++i)
        if (WheelCollider* w = wheels[size_t(i)].get()) w->steerAngle = steer_;

    // Air: drag against the motion and a little downforce.
    Vector3 v = rb->velocity();
    float v2 = v.sqrMagnitude();
    if (v2 > 1e-4f) {
        rb->AddForce(-v * (std::sqrt(v2) * aeroDrag));
        rb->AddForce(-transform()->up() * (downforce * v2));
    }
}

void CarController::applyAntiRoll() {
    Rigidbody* rb = rb_.get();
    auto bar = [&](int left, int right, float k) {
        WheelCollider* l = wheels[size_t(left)].get();
        WheelCollider* r = wheels[size_t(right)].get();
        if (!l || !r || k <= 0) return;
        bool gl = l->isGrounded(), gr = r->isGrounded();
        float f = (r->compression() - l->compression()) * k;
        // Push the compressed side up and the extended side down.
        if (gl) rb->AddForceAtPosition(l->transform()->up() * -f, l->transform()->position());
        if (gr) rb->AddForceAtPosition(r->transform()->up() * f, r->transform()->position());
    };
    bar(kFL, kFR, antiRollFrontHorizontal);
    bar(kRL, kRR, antiRollRearHorizontal);
}

void CarController::assist(float dt) {
    Rigidbody* rb = rb_.get();
    const HandlingPreset& hp = *preset_;
    (void)dt;
    Vector3 up = transform()->up();
    Vector3 v = rb->velocity();
    float vAbs = v.magnitude();
    if (vAbs < 3 || reversing_) return;
    bool grounded = false;
    for (auto& w : wheels) grounded = grounded || (w && w->isGrounded());
    if (!grounded) return;
    float yawRate = Vector3::Dot(rb->angularVelocity(), up);
    float iyy = rb->inertiaTensor().y;
    WheelCollider* f = wheels[kFL].get();
    WheelCollider* r = wheels[kRL].get();
    float wheelBase = 2.8f;
    if (f && r) {
        float d = std::fabs(transform()->InverseTransformPoint(f->transform()->position()).z -
                            transform()->InverseTransformPoint(r->transform()->position()).z);
        if (d > 0.5f) wheelBase = d;
    }
    float slide = std::fabs(driftAngle_);
    // Stability control: take away yaw beyond what the steering asks for, and never more
    // than the tyres could hold (|r| <= mu g / v); it only ever calms the car down.
    if (hp.stability > 0) {
        float wanted = speed_ * std::tan(steer_ * Mathf::Deg2Rad) / wheelBase;
        float grip = 0.9f * 9.81f / vAbs;
        wanted = Mathf::Clamp(wanted, -grip, grip);
        float excess = yawRate - wanted;
        bool over = (yawRate > 0 && excess > 0.05f) || (yawRate < 0 && excess < -0.05f);
        if (over && (slide > 2.0f || std::fabs(excess) > 0.3f))
            rb->AddTorque(up * (-excess * iyy * 6.0f * hp.stability));
    }
    // Past the largest slide angle, turn the nose back towards the direction of travel.
    if (slide > hp.maxDriftAngle) {
        float excess = (driftAngle_ - Mathf::Sign(driftAngle_) * hp.maxDriftAngle) * Mathf::Deg2Rad;
        rb->AddTorque(up * (iyy * (20.0f * excess - 4.0f * yawRate)));
    }
    // Drift hold: part of what the sliding tyres scrub off is given back along the
    // direction of travel, more on the power.
    float gas = canControl ? Mathf::Clamp01(gasInput) : 0.0f;
    if (hp.driftHold > 0 && slide > 8.0f && speedKmh() < speedLimit()) {
        Vector3 flatV = (v - up * Vector3::Dot(v, up)).normalized();
        float k = hp.driftHold * (0.3f + 0.7f * gas) * std::sin(std::min(slide, 60.0f) * Mathf::Deg2Rad);
        rb->AddForce(flatV * (k * rb->mass() * 6.0f));
    }
}

void CarController::report() {
    bool slide = false;
    if (WheelCollider* rr = wheels[kRR].get()) {
        WheelHit h;
        if (rr->GetGroundHit(h)) slide = std::fabs(h.sidewaysSlip) > kDriftSlip;
    }
    if (slide && std::fabs(speed_) < minDriftSpeed) slide = false;  // rocked or pushed at a standstill
    if (slide && runtime().time().fixedTime - lastShoveTime_ < shoveQuietTime) slide = false;
    drifting_ = slide;
    if (IVehicleListener* l = liveListener()) l->UpdateDriftStatus(slide);
}

void CarController::effects(float dt) {
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[size_t(i)].get();
        WheelHit h;
        float e = 0;
        if (w && w->GetGroundHit(h)) {
            float side = Mathf::Clamp01((std::fabs(h.sidewaysSlip) - 0.2f) / 0.3f);
            float fwd = Mathf::Clamp01((std::fabs(h.forwardSlip) - 0.3f) / 0.5f);
            e = std::max(side, fwd);
        }
        smoke_[size_t(i)] = e;
    }
    if (!useExhaustFlame) {
        exhaustFlame_ = 0;
        return;
    }
    exhaustFlame_ = std::max(0.0f, exhaustFlame_ - 4.0f * dt);
    if (engine.justShifted() && engine.rpm() > 4500) exhaustFlame_ = 1;
    if (gasInput < 0.1f && engine.rpm() > 5200) exhaustFlame_ = std::max(exhaustFlame_, 0.6f);
    if (boostInput > 0.1f && gasInput > 0.1f) exhaustFlame_ = 1;
}

void CarController::LateUpdate() {
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheels[size_t(i)].get();
        Transform* m = wheelModels[size_t(i)].get();
        if (!w || !m) continue;
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        m->SetPositionAndRotation(p, q);
    }
}

// Another body that is not a light prop pushing on the car: its slide is not the driver's.
void CarController::noteShove(const Collision& c) {
    const Rigidbody* orb = c.rigidbody.get();
    if (!orb || c.contactCount() < 1) return;
    if (const Rigidbody* own = body(); own && orb->mass() > 0 && orb->mass() < lightBodyShare * own->mass()) return;
    lastShoveTime_ = runtime().time().fixedTime;
}

void CarController::OnCollisionStay(const Collision& c) { noteShove(c); }

void CarController::OnCollisionEnter(const Collision& c) {
    noteShove(c);
    if (c.contactCount() < 1) return;
    // The speed of the impact: the relative velocity along the contact normal. Rubbing
    // along a wall or touching the road with the body at speed is not a crash.
    float rel = 0;
    for (const ContactPoint& cp : c.contacts)
        rel = std::max(rel, std::fabs(Vector3::Dot(c.relativeVelocity, cp.normal)));
    if (rel < minCollisionForce) return;
    GameObject* other = c.gameObject.get();
    Collider* oc = c.collider.get();
    if ((other && other->CompareTag("Props")) || (oc && oc->CompareTag("Props"))) return;
    if (const Rigidbody* orb = c.rigidbody.get(); orb && orb->mass() > 0)
        if (const Rigidbody* own = body(); own && orb->mass() < lightBodyShare * own->mass()) return;
    double now = runtime().time().fixedTime;
    if (now - lastCrashTime_ < crashCooldown) return;  // the same impact, still bouncing
    lastCrashTime_ = now;
    ++crashCount_;
    lastCrashSpeed_ = rel;
    if (onCrash) onCrash(rel);
    if (IVehicleListener* l = liveListener()) l->NewCarDamage();
}

}  // namespace sp
