#include "engine/math/Quaternion.h"

namespace sp {

namespace {

// Wraps degrees into [0, 360).
double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0.0) a += 360.0;
    if (a >= 360.0) a = 0.0;  // -tiny + 360 rounds up to 360
    return a;
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // Work in double: near the poles the yaw comes from small matrix entries.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n < 1e-12) return Vector3::zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Rotation matrix entries needed; R = Ry * Rx * Rz gives
    //   m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x), m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double cx = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cx);
    double ey, ez;
    if (cx > 1e-4) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock (pitch +-90): only y -+ z is defined; keep it all in the yaw.
        ez = 0.0;
        ey = -m12 > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    constexpr double r2d = 180.0 / 3.14159265358979323846;
    return {float(Wrap360(ex * r2d)), float(Wrap360(ey * r2d)), float(Wrap360(ez * r2d))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};  // same rotation, angle in [0, 180] first
    float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-7f) {
        angle = 0.0f;
        axis = Vector3::right();
        return;
    }
    angle = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Columns r, u, f: m00 = r.x, m10 = r.y, m20 = r.z, m01 = u.x, ... (Shepperd's method).
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    float rm = r.magnitude();
    if (rm < 1e-6f) return FromToRotation(Vector3::forward(), f);  // up parallel to forward (or zero)
    r = r / rm;
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-7f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half turn about any axis perpendicular to a (prefer the world up, so a
        // forward -> back flip is a yaw).
        Vector3 axis = Vector3::Cross(a, Vector3::up());
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::right());
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-angle trick: (cross, 1 + dot) normalised is the rotation by the angle between them.
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return LerpUnclamped(a, b, t);  // nearly equal: the chord is the arc
    float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace sp
