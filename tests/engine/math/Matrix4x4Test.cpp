/*
 * Checks the 4x4 matrix from its storage layout up to camera projection. The layout and transform
 * tests establish that vectors are columns and products apply from right to left. The projection
 * tests build on that by multiplying a projection with a camera view and reading the resulting
 * clip positions. Expected values come from independent routes, such as rotating a point with the
 * quaternion directly, so a consistent error in the matrix code would still show.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"

using sp::Matrix4x4;
using sp::Quaternion;
using sp::Vector3;
using sp::Vector4;

namespace {
// Compares all 16 elements with one absolute tolerance, so tol has to suit the largest values in
// the matrices.
bool MatNear(const Matrix4x4& a, const Matrix4x4& b, float tol) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tol) return false;
    return true;
}
}  // namespace

TEST(Matrix4x4, ColumnMajorLayout) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Translation lives in the last column, i.e. elements 12..14 of the array (GL order).
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    // The call operator takes row then column, and the element sits at column * 4 + row: 3 * 4 + 0
    // = 12.
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3).z, 3.0f);
    EXPECT_EQ(t.GetRow(2).w, 3.0f);
    Matrix4x4 m;
    m.SetColumn(1, {5, 6, 7, 8});
    // Column 1 holds 5, 6, 7, 8 from the top, so row 2 has 7; transposing moves it to row 1,
    // column 2.
    EXPECT_EQ(m(2, 1), 7.0f);
    EXPECT_EQ(m.transpose()(1, 2), 7.0f);
}

TEST(Matrix4x4, TRSMatchesScaleThenRotateThenTranslate) {
    // The scale differs per axis on purpose: a uniform scale commutes with rotation, and a swapped
    // order would go unnoticed.
    Vector3 pos(4, -2, 7), scale(2, 3, 0.5f);
    Quaternion rot = Quaternion::Euler(20, 130, -40);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p(1, 2, 3);
    EXPECT_TRUE(VecNear(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(p, scale), 1e-4f));
    EXPECT_TRUE(VecNear(m.MultiplyPoint(p), pos + rot * Vector3::Scale(p, scale), 1e-4f));
    // A direction is scaled and rotated but must not pick up the translation.
    EXPECT_TRUE(VecNear(m.MultiplyVector(p), rot * Vector3::Scale(p, scale), 1e-4f));
    // The rightmost factor acts on the point first, so this product scales, then rotates, then
    // translates.
    EXPECT_TRUE(MatNear(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), 1e-5f));
    // The rotation has to be recovered with the scale divided out of the columns, otherwise the
    // uneven scale would distort it.
    EXPECT_TRUE(SameRotation(m.rotation(), rot));
    EXPECT_TRUE(VecNear(m.lossyScale(), scale, 1e-5f));
    EXPECT_TRUE(VecNear(m.GetPosition(), pos, 0));
}

TEST(Matrix4x4, InverseRoundTrip) {
    struct Case {
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{10, -3, 5}, {30, 60, 90}, {1, 2, 3}},
                          {{-100, 20, 0.5f}, {-170, 10, 45}, {0.1f, 5, 1}}};
    for (const Case& c : cases) {
        Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inv = m.inverse();
        // The product is checked on both sides, with zero, negative and uneven components among
        // the inputs.
        EXPECT_TRUE(MatNear(m * inv, Matrix4x4::identity(), 1e-4f)) << c.pos;
        EXPECT_TRUE(MatNear(inv * m, Matrix4x4::identity(), 1e-4f)) << c.pos;
        Vector3 p(3, -1, 2);
        EXPECT_TRUE(VecNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
    }
    // A full (non-affine) matrix inverts too.
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(MatNear(proj * proj.inverse(), Matrix4x4::identity(), 1e-4f));
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
    // Singular -> zero, not garbage.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero());
}

TEST(Matrix4x4, PerspectiveThroughCameraViewMapsNearFarToMinusOnePlusOne) {
    const float n = 0.3f, f = 500.0f;
    Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, n, f);
    // Camera at the origin looking down world +Z, and a moved / turned one.
    struct Cam {
        Vector3 pos;
        Quaternion rot;
    };
    // At the origin with no turn, mistakes in the order of translation and rotation cancel out;
    // the second camera exposes them.
    const Cam cams[] = {{Vector3::zero(), Quaternion::identity()}, {{10, 5, -3}, Quaternion::Euler(15, 70, 0)}};
    for (const Cam& c : cams) {
        Matrix4x4 vp = proj * Matrix4x4::ViewFromCamera(c.pos, c.rot);
        Vector3 fwd = c.rot * Vector3::forward();
        // MultiplyPoint divides by w, which is what brings the near plane to -1 and the far plane
        // to +1.
        EXPECT_NEAR(vp.MultiplyPoint(c.pos + fwd * n).z, -1.0f, 1e-4f);
        EXPECT_NEAR(vp.MultiplyPoint(c.pos + fwd * f).z, 1.0f, 1e-3f);
        // In front: w > 0 (visible). Behind the camera: w < 0 (clipped).
        EXPECT_GT((vp * Vector4(c.pos + fwd * 10.0f, 1)).w, 0.0f);
        // Here w is read from the raw product, because after the perspective divide its sign,
        // which tells front from behind, is gone.
        EXPECT_LT((vp * Vector4(c.pos - fwd * 10.0f, 1)).w, 0.0f);
        // Not mirrored: camera right lands on +x, camera up on +y of the screen.
        Vector3 ahead = c.pos + fwd * 10.0f;
        EXPECT_GT(vp.MultiplyPoint(ahead + c.rot * Vector3::right()).x, 0.0f);
        EXPECT_GT(vp.MultiplyPoint(ahead + c.rot * Vector3::up()).y, 0.0f);
        EXPECT_NEAR(vp.MultiplyPoint(ahead).x, 0.0f, 1e-4f);
    }
    // The vertical field of view is the full angle: a point at +30 degrees up sits on the top edge.
    Matrix4x4 vp = proj * Matrix4x4::ViewFromCamera(Vector3::zero(), Quaternion::identity());
    // At depth 10 the point is tan(30) * 10, about 5.77, above the axis. With 60 degrees as the
    // full angle, half of it is 30, which lands exactly on y = 1.
    EXPECT_NEAR(vp.MultiplyPoint({0, std::tan(30 * sp::Mathf::Deg2Rad) * 10.0f, 10}).y, 1.0f, 1e-4f);
}

TEST(Matrix4x4, OrthoMapsBoxToClipCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    Matrix4x4 vp = o * Matrix4x4::ViewFromCamera(Vector3::zero(), Quaternion::identity());
    // The last two Ortho arguments are distances in front of the camera, so the left, bottom, near
    // corner has z = 1 and the far one below has z = 11.
    EXPECT_TRUE(VecNear(vp.MultiplyPoint({-4, -2, 1}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(VecNear(vp.MultiplyPoint({4, 2, 11}), {1, 1, 1}, 1e-5f));
}
