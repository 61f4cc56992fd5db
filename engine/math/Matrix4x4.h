#pragma once
// 4x4 matrix stored COLUMN-MAJOR like OpenGL: m[col * 4 + row]; operator()(row, col).
// Matrices multiply column vectors (M * v), so A * B applies B first.
//
// Cameras: the world is left-handed and a camera looks down its local +Z. OpenGL eye
// space looks down -Z, so ViewFromCamera() returns world -> GL eye space with Z flipped.
// Perspective() and Ortho() are the usual GL projections of that eye space
// (near plane -> NDC z -1, far plane -> +1).
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace sp {

struct Matrix4x4 {
    float m[16] = {0};

    static constexpr Matrix4x4 zero() { return Matrix4x4{}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetRow(int r, const Vector4& v) {
        m[r] = v.x;
        m[4 + r] = v.y;
        m[8 + r] = v.z;
        m[12 + r] = v.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 r = identity();
        r.m[12] = v.x;
        r.m[13] = v.y;
        r.m[14] = v.z;
        return r;
    }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(const Vector3& v) {
        Matrix4x4 r;
        r.m[0] = v.x;
        r.m[5] = v.y;
        r.m[10] = v.z;
        r.m[15] = 1.0f;
        return r;
    }
    // GL perspective projection; fovY in degrees.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // GL orthographic projection of eye space (near/far are distances in front of the camera).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World -> GL eye space for a camera at pos with rotation rot (its +Z becomes eye -Z).
    static Matrix4x4 ViewFromCamera(const Vector3& pos, const Quaternion& rot);

    // General inverse; a singular matrix gives zero().
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
    float determinant() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) r.m[rr * 4 + c] = m[c * 4 + rr];
        return r;
    }
    bool isIdentity() const;
    // Rotation part, assuming no shear (scale is divided out of the columns).
    Quaternion rotation() const;
    // Length of the first three columns.
    Vector3 lossyScale() const {
        return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
                Vector3(m[8], m[9], m[10]).magnitude()};
    }

    // Full transform with the perspective divide (skipped when w is 0).
    Vector3 MultiplyPoint(const Vector3& p) const {
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        if (w != 0.0f && w != 1.0f) {
            float inv = 1.0f / w;
            x *= inv;
            y *= inv;
            z *= inv;
        }
        return {x, y, z};
    }
    // Affine transform (ignores the bottom row): the fast path for object transforms.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform (no translation).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    const float* data() const { return m; }
    float* data() { return m; }
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] + a.m[8 + row] * b.m[c * 4 + 2] +
                               a.m[12 + row] * b.m[c * 4 + 3];
        }
    }
    return r;
}
constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
// Exact element-wise comparison.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace sp
