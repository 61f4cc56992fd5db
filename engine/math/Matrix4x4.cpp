/*
 * Builds transform, projection and view matrices, inverts them and recovers a rotation from them.
 * Storage is column by column, so m[0..2], m[4..6] and m[8..10] are the transformed axes and
 * m[12..14] is the translation. The projections and the view matrix share the GL convention of
 * looking down -Z, so they belong together. TRS and Perspective write only some elements and count
 * on a new Matrix4x4 being zero elsewhere.
 */
#include "engine/math/Matrix4x4.h"

namespace sp {

// Each column is a rotated axis times its own scale, so points are scaled first, then rotated,
// then moved. q must already be unit length, as it is not normalized here. A 90 degree turn about
// Z has z = w = 0.707, giving m[0] = 0 and m[1] = s.x: X turns into Y.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * s.x;
    r.m[1] = 2.0f * (xy + wz) * s.x;
    r.m[2] = 2.0f * (xz - wy) * s.x;
    r.m[4] = 2.0f * (xy - wz) * s.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * s.y;
    r.m[6] = 2.0f * (yz + wx) * s.y;
    r.m[8] = 2.0f * (xz + wy) * s.z;
    r.m[9] = 2.0f * (yz - wx) * s.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * s.z;
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    r.m[15] = 1.0f;
    return r;
}

// Depth maps to [-1, 1] after the divide by w. With zNear 1 and zFar 3 the depth terms are -2 and
// -3, so z = -1 gives -1 / 1 and z = -3 gives 3 / 3. The two planes must differ.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovYDegrees * 0.5f * Mathf::Deg2Rad);
    Matrix4x4 r;
    r(0, 0) = aspect != 0.0f ? f / aspect : f;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z into w, which makes distant things smaller after the divide.
    r(3, 2) = -1.0f;
    return r;
}

// Maps each range linearly onto [-1, 1]; w stays 1 from the identity, so size does not depend on
// depth. The two ends of each range must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::ViewFromCamera(const Vector3& pos, const Quaternion& rot) {
    // Inverse of the camera's rigid transform: R^T and -R^T * pos ...
    Matrix4x4 r = Rotate(Quaternion::Inverse(rot.normalized()));
    // A camera at (0, 0, -10) without rotation gives t = (0, 0, 10), and the flip makes that -10.
    // The translation has to be stored before the flip, which negates m[14] too.
    Vector3 t = r.MultiplyVector(-pos);
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    // ... then flip Z: the camera's forward (+Z) becomes GL's viewing direction (-Z).
    for (int c = 0; c < 4; ++c) r(2, c) = -r(2, c);
    return r;
}

// Each s is a 2x2 determinant from the first two columns, multiplied by the c taken from the last
// two columns in the complementary rows.
float Matrix4x4::determinant() const {
    const float* a = m;
    float s0 = a[0] * a[5] - a[4] * a[1], s1 = a[0] * a[6] - a[4] * a[2], s2 = a[0] * a[7] - a[4] * a[3];
    float s3 = a[1] * a[6] - a[5] * a[2], s4 = a[1] * a[7] - a[5] * a[3], s5 = a[2] * a[7] - a[6] * a[3];
    float c5 = a[10] * a[15] - a[14] * a[11], c4 = a[9] * a[15] - a[13] * a[11], c3 = a[9] * a[14] - a[13] * a[10];
    float c2 = a[8] * a[15] - a[12] * a[11], c1 = a[8] * a[14] - a[12] * a[10], c0 = a[8] * a[13] - a[12] * a[9];
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion via 2x2 sub-determinants (the layout only transposes the
    // formulas, and inverse(transpose) == transpose(inverse), so it works as is).
    const float* a = m;
    float s0 = a[0] * a[5] - a[4] * a[1], s1 = a[0] * a[6] - a[4] * a[2], s2 = a[0] * a[7] - a[4] * a[3];
    float s3 = a[1] * a[6] - a[5] * a[2], s4 = a[1] * a[7] - a[5] * a[3], s5 = a[2] * a[7] - a[6] * a[3];
    float c5 = a[10] * a[15] - a[14] * a[11], c4 = a[9] * a[15] - a[13] * a[11], c3 = a[9] * a[14] - a[13] * a[10];
    float c2 = a[8] * a[15] - a[12] * a[11], c1 = a[8] * a[14] - a[12] * a[10], c0 = a[8] * a[13] - a[12] * a[9];
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // A singular matrix, or one whose determinant overflows or is NaN, yields the zero matrix
    // instead of infinities.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    float inv = 1.0f / det;
    Matrix4x4 r;
    float* b = r.m;
    // For a uniform scale of 2, c5 = 2 and det = 8, so b[0] = 2 * 2 / 8 = 0.5.
    b[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * inv;
    b[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * inv;
    b[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * inv;
    b[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * inv;
    b[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * inv;
    b[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * inv;
    b[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * inv;
    b[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * inv;
    b[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * inv;
    b[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * inv;
    b[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * inv;
    b[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * inv;
    b[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * inv;
    b[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * inv;
    b[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * inv;
    b[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * inv;
    return r;
}

bool Matrix4x4::isIdentity() const { return *this == identity(); }

Quaternion Matrix4x4::rotation() const {
    // Normalizing the columns removes positive scale: (2, 0, 0) becomes (1, 0, 0). If an axis has
    // collapsed to zero there is no full basis, and identity is returned.
    Vector3 r = Vector3(m[0], m[1], m[2]).normalized();
    Vector3 u = Vector3(m[4], m[5], m[6]).normalized();
    Vector3 f = Vector3(m[8], m[9], m[10]).normalized();
    if (r == Vector3::zero() || u == Vector3::zero() || f == Vector3::zero()) return Quaternion::identity();
    return Quaternion::FromBasis(r, u, f);
}

}  // namespace sp
