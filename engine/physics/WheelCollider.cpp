#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace sp {

namespace {

// Below this speed slips are measured against it instead of the true rolling speed, which
// keeps slip finite and the tyre stable when the car creeps or stands.
constexpr float kSlipSpeedFloor = 3.0f;
constexpr int kSubsteps = 2;
constexpr float kGravity = 9.81f;

}  // namespace

WheelCollider::WheelCollider() {
    suspensionSpring.spring = 35000;
    suspensionSpring.damper = 4500;
    suspensionSpring.targetPosition = 0.5f;
    forwardFriction = {0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    sidewaysFriction = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

float WheelCollider::rpm() const { return omega_ * 60.0f / (2.0f * Mathf::PI); }

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& rot) const {
    Transform* t = transform();
    float travel = std::max(0.0f, suspensionDistance);
    float extension = grounded_ ? travel - compression_ : travel;
    pos = t->TransformPoint(center) - t->up() * extension;
    rot = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
          Quaternion::AngleAxis(spin_, Vector3::right());
}

WheelCollider::Forces WheelCollider::Simulate(const Contact& c, float dt) {
    Forces out;
    if (!(dt > 0)) return out;
    float r = std::max(0.01f, radius);
    float inertia = std::max(0.5f * std::max(mass, 0.1f) * r * r, 0.01f);
    float brake = std::isfinite(brakeTorque) ? std::max(0.0f, brakeTorque) : 0.0f;
    float motor = std::isfinite(motorTorque) ? motorTorque : 0.0f;
    float damping = std::max(0.0f, wheelDampingRate);
    float h = dt / float(kSubsteps);
    auto applyBrake = [&](float step) {
        float db = brake * step / inertia;
        if (std::fabs(omega_) <= db) omega_ = 0;
        else omega_ -= (omega_ > 0 ? db : -db);
    };

    if (!c.hit) {
        // In the air the wheel spins freely under motor, bearing drag and brake.
        grounded_ = false;
        compression_ = 0;
        hit_ = WheelHit{};
        for (int k = 0; k < kSubsteps; ++k) {
            omega_ += h * (motor - damping * omega_) / inertia;
            applyBrake(h);
        }
        spin_ = Mathf::Repeat(spin_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);
        return out;
    }

    grounded_ = true;
    float travel = std::max(0.0f, suspensionDistance);
    float extension = c.distance - r;  // below 0 once the spring is fully compressed
    float comp = travel - std::clamp(extension, 0.0f, travel);
    float compVel = -Vector3::Dot(c.pointVelocity, c.up);
    float k = std::max(0.0f, suspensionSpring.spring);
    float d = std::max(0.0f, suspensionSpring.damper);
    float rest = Mathf::Clamp01(suspensionSpring.targetPosition) * travel;
    // Weight of the sprung mass plus the spring about its rest point: at rest the wheel sits
    // at targetPosition whatever the spring rate.
    float damper = d * compVel;
    // Damping never does more in a step than stop this wheel's share of the body.
    if (sprungMass_ > 0 && compVel > 0) damper = std::min(damper, sprungMass_ * compVel / dt);
    float fs = sprungMass_ * kGravity + k * (comp - rest) + damper;
    if (extension < 0) {
        // Bump stop, inelastic like a contact: stop the closing speed of this wheel's share
        // of the body in one step and push the overlap out gently; a hard landing is soaked
        // up, not bounced back.
        float m = sprungMass_ > 0 ? sprungMass_ : k * dt * dt;
        float stop = m * (kGravity + std::max(0.0f, compVel) / dt + 0.2f * -extension / (dt * dt));
        fs = std::max(fs, stop);
    }
    fs = std::max(0.0f, fs);
    compression_ = comp;

    Vector3 n = c.normal;
    Vector3 fwd = (c.forward - n * Vector3::Dot(c.forward, n)).normalized();
    if (fwd.sqrMagnitude() < 0.5f) fwd = Vector3::Cross(Vector3::Cross(n, c.forward), n).normalized();
    Vector3 side = Vector3::Cross(n, fwd).normalized();
    float vLong = Vector3::Dot(c.pointVelocity, fwd);
    float vLat = Vector3::Dot(c.pointVelocity, side);
    float D = std::max(std::fabs(vLong), kSlipSpeedFloor);
    float alpha = std::atan(vLat / D);

    // Combined slip: each slip is scaled by its curve's extremum, the tyre works on the
    // length of the pair, and the force points against the slip. Pure slips give each
    // curve exactly; a locked or spinning wheel loses its side grip as a real tyre does.
    const float exX = std::max(1e-3f, forwardFriction.extremumSlip);
    const float exY = std::max(1e-3f, sidewaysFriction.extremumSlip);
    const float fz = fs;
    auto tyre = [&](float kappa, float& fx, float& fy) {
        float sx = kappa / exX, sy = alpha / exY;
        float s = std::sqrt(sx * sx + sy * sy);
        if (s < 1e-7f) {
            fx = fy = 0;
            return;
        }
        fx = (sx / s) * forwardFriction.Evaluate(s * exX) * std::max(0.0f, forwardFriction.stiffness) * fz;
        fy = -(sy / s) * sidewaysFriction.Evaluate(s * exY) * std::max(0.0f, sidewaysFriction.stiffness) * fz;
    };

    float fxSum = 0, fySum = 0;
    float slope = 0;
    for (int step = 0; step < kSubsteps; ++step) {
        float kappa = (omega_ * r - vLong) / D;
        float fx, fy;
        tyre(kappa, fx, fy);
        if (step == 0) {
            // The tyre's stiffness at this slip, once per step: implicit in it, the spin-up
            // is stable for any wheel inertia and step length.
            const float eps = 1e-3f;
            float fx2, fy2;
            tyre(kappa + eps, fx2, fy2);
            slope = std::max(0.0f, (fx2 - fx) / eps) * r / D;
        }
        float net = motor - fx * r - damping * omega_;
        omega_ += h * net / inertia / (1.0f + h * (r * slope + damping) / inertia);
        applyBrake(h);
        fxSum += fx;
        fySum += fy;
    }
    float fx = fxSum / float(kSubsteps);
    float fy = fySum / float(kSubsteps);
    // Never more side force than stops the sideways drift of this wheel's load in one step.
    if (sprungMass_ > 0) {
        float maxFy = sprungMass_ * std::fabs(vLat) / dt;
        fy = std::clamp(fy, -maxFy, maxFy);
    }

    hit_.point = c.point;
    hit_.normal = n;
    hit_.forwardDir = fwd;
    hit_.sidewaysDir = side;
    hit_.force = fs;
    hit_.forwardSlip = (vLong - omega_ * r) / D;
    hit_.sidewaysSlip = alpha;
    hit_.collider = c.collider;
    spin_ = Mathf::Repeat(spin_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);

    out.suspension = c.up * fs;
    out.tyre = fwd * fx + side * fy;
    return out;
}

}  // namespace sp
