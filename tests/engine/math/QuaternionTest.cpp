/*
 * Checks quaternion rotations: handedness, Euler order, extraction of angles, look and from-to
 * construction, and interpolation. The axis-angle cases come first and fix the left-handed
 * directions, and the later tests reuse AngleAxis as the reference for Euler and its order.
 * Because one rotation can have several Euler triples and two opposite-signed quaternions, many
 * checks compare rotations or rotated vectors instead of raw components. Degenerate inputs are
 * covered as well and must give finite, usable results.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

using sp::Quaternion;
using sp::Vector3;

TEST(Quaternion, AngleAxisHandedness) {
    struct Case {
        float angle;
        Vector3 axis, in, out;
    };
    // Each row gives an angle in degrees, an axis, a vector and where it must end up. The last two
    // rows show that the axis is normalised first and that a zero axis yields no rotation instead
    // of a division by zero.
    const Case cases[] = {
        {90, Vector3::up(), Vector3::forward(), Vector3::right()},    // yaw right
        {90, Vector3::right(), Vector3::forward(), Vector3::down()},  // pitch nose down
        {90, Vector3::forward(), Vector3::up(), Vector3::left()},     // roll left
        {90, Vector3::right(), Vector3::up(), Vector3::forward()},
        {-90, Vector3::up(), Vector3::forward(), Vector3::left()},
        {180, Vector3::up(), Vector3::forward(), Vector3::back()},
        {90, Vector3(0, 5, 0), Vector3::forward(), Vector3::right()},   // axis need not be unit
        {45, Vector3::zero(), Vector3::forward(), Vector3::forward()},  // zero axis: no rotation
    };
    for (const Case& c : cases)
        EXPECT_TRUE(VecNear(Quaternion::AngleAxis(c.angle, c.axis) * c.in, c.out, 1e-6f)) << c.angle << c.axis;
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Components are pitch, yaw and roll about x, y and z. The last triple goes past a full turn:
    // 400 acts like 40, and 725 like 5.
    const Vector3 angles[] = {{30, 0, 0},     {0, 45, 0},   {0, 0, 60},     {10, 20, 30},
                              {-35, 170, 80}, {90, 30, 10}, {400, -20, 725}};
    for (const Vector3& e : angles) {
        // Products apply from right to left, so roll about z acts first and yaw about y last.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
        // Same thing seen on a vector: roll it, then pitch it, then yaw it.
        Vector3 v(0.3f, -0.5f, 0.8f);
        // The brackets turn the vector one step at a time without multiplying quaternions
        // together, which checks the composed product by a separate route.
        Vector3 stepwise =
            Quaternion::AngleAxis(e.y, Vector3::up()) *
            (Quaternion::AngleAxis(e.x, Vector3::right()) * (Quaternion::AngleAxis(e.z, Vector3::forward()) * v));
        EXPECT_TRUE(VecNear(Quaternion::Euler(e) * v, stepwise, 1e-5f)) << e;
    }
    // Yaw 90 turns the car's nose to +X.
    EXPECT_TRUE(VecNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), 1e-6f));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in, out;
    };
    // Results are brought into 0..360, so -10 comes back as 350, -80 as 280 and 735 as 15. Pitches
    // stay short of 90 degrees either way, where the triple is unambiguous.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},   {{-10, -20, -30}, {350, 340, 330}},
        {{45, 180, 270}, {45, 180, 270}}, {{89, 10, 20}, {89, 10, 20}},   {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{-80, 300, 5}, {280, 300, 5}},   {{0, 720 + 15, 0}, {0, 15, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(AngleNear(e.x, c.out.x, 2e-3f) && AngleNear(e.y, c.out.y, 2e-3f) && AngleNear(e.z, c.out.z, 2e-3f))
            << c.in << " -> " << e;
        // The range is half open: a full turn has to be reported as 0, not 360.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    // Pitch beyond 90 comes back as a different but equal triple.
    Quaternion q = Quaternion::Euler(120, 10, 0);
    // Pitch 120, yaw 10 is the same rotation as pitch 60, yaw 190, roll 180, so the rebuilt
    // rotation is compared and not the angles.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q));
    // Gimbal lock: pitch exactly +-90, roll folds into yaw; still the same rotation, no NaN.
    for (Vector3 g : {Vector3(90, 30, 20), Vector3(-90, 30, 20), Vector3(90, 0, 45)}) {
        Quaternion gq = Quaternion::Euler(g);
        Vector3 e = gq.eulerAngles();
        EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
        // The tolerance is wider because near vertical pitch the sine is almost flat, and a tiny
        // rounding error in it becomes a much larger error in the angle.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), gq, 0.05f)) << g << " -> " << e;
    }
    // Random orientations all round-trip.
    sp::Random::InitState(7);
    // The fixed seed above gives the same 500 rotations on each run, so a failure can be repeated.
    for (int i = 0; i < 500; ++i) {
        Quaternion r = sp::Random::rotation();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(r.eulerAngles()), r, 0.05f)) << r;
    }
}

TEST(Quaternion, LookRotation) {
    struct Case {
        Vector3 forward, up;
        Vector3 expectEuler;
    };
    // Expected angles use the 0..360 range, so looking left is 270 and the sideways up vector
    // gives a roll of 270. For (0, -1, 1) the drop equals the forward reach, hence a pitch of 45.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0, 0, 0}},
        {Vector3::right(), Vector3::up(), {0, 90, 0}},  // looking along +X is yaw 90
        {Vector3::left(), Vector3::up(), {0, 270, 0}},
        {Vector3::back(), Vector3::up(), {0, 180, 0}},
        {{0, -1, 1}, Vector3::up(), {45, 0, 0}},              // looking down is positive pitch
        {Vector3::forward(), Vector3::right(), {0, 0, 270}},  // up tilted to +X is a roll to the right
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Only the direction of the forward vector matters, so its length is divided out before
        // comparing.
        EXPECT_TRUE(VecNear(q * Vector3::forward(), c.forward.normalized(), 1e-5f)) << c.forward;
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(AngleNear(e.x, c.expectEuler.x, 1e-2f) && AngleNear(e.y, c.expectEuler.y, 1e-2f) &&
                    AngleNear(e.z, c.expectEuler.z, 1e-2f))
            << c.forward << " -> " << e;
    }
    // Up is the hint made perpendicular to forward.
    Vector3 f(1, 0, 1), hint(0, 1, 0.5f);
    Quaternion q = Quaternion::LookRotation(f, hint);
    // The dot product of hint and f is 0.5 and f has squared length 2, so a quarter of f is taken
    // away: (0, 1, 0.5) becomes (-0.25, 1, 0.25), which is perpendicular to f.
    EXPECT_TRUE(VecNear(q * Vector3::up(), Vector3::ProjectOnPlane(hint, f).normalized(), 1e-5f));
    EXPECT_TRUE(VecNear(q * Vector3::forward(), f.normalized(), 1e-5f));
    // Degenerate inputs: zero forward -> identity; forward along up -> still looks that way, no NaN.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    // With forward parallel to up their cross product is zero and gives no sideways axis, so
    // another one has to be chosen. The factor of 4 checks that length plays no part.
    for (Vector3 f : {Vector3::up(), Vector3::down() * 4.0f}) {
        Quaternion d = Quaternion::LookRotation(f, Vector3::up());
        EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z) && std::isfinite(d.w));
        EXPECT_TRUE(VecNear(d * Vector3::forward(), f.normalized(), 1e-5f));
    }
}

TEST(Quaternion, FromToRotation) {
    // Opposite vectors are the hard case: their cross product is zero, so any perpendicular axis
    // must serve for the half turn. The last pair differs only in length and needs no rotation.
    const Vector3 pairs[][2] = {{Vector3::forward(), Vector3::right()},
                                {{1, 2, 3}, {-3, 0.5f, 2}},
                                {Vector3::forward(), Vector3::back()},
                                {Vector3::up(), Vector3::down()},
                                {Vector3::right(), Vector3::right() * 5.0f}};
    for (const auto& p : pairs) {
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(VecNear(q * p[0].normalized(), p[1].normalized(), 1e-5f)) << p[0] << p[1];
        // The rotation angle must equal the angle between the vectors, which rules out an added
        // twist that the check above could not see.
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity()), Vector3::Angle(p[0], p[1]), 1e-2f);
    }
}

TEST(Quaternion, InverseAngleSlerpRotateTowards) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));
    Vector3 v(1, 2, 3);
    EXPECT_TRUE(VecNear(Quaternion::Inverse(a) * (a * v), v, 1e-5f));

    Quaternion y0 = Quaternion::Euler(0, 0, 0), y90 = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(y0, y90), 90.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(y0, y90, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(y0, y90, 2.0f), y90));  // clamped
    // Without clamping, t = 2 carries on past the end, to twice 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(y0, y90, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(y0, y90, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Short way round even when the quaternions have opposite signs.
    Quaternion negY90(-y90.x, -y90.y, -y90.z, -y90.w);
    // Negating all four components leaves the rotation unchanged but makes the dot product with y0
    // negative. Interpolating without flipping the sign would take the 270 degree route and land
    // at yaw 225 instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(y0, negY90, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Equality treats a quaternion and its negation as the same rotation.
    EXPECT_TRUE(negY90 == y90);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(y0, y90, 30.0f), y0), 30.0f, 1e-2f);
    // The step of 100 exceeds the remaining 90, so the turn stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(y0, y90, 100.0f), y90));

    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(70, {0, 0, 2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    // The axis went in with length 2 and must come out as a unit vector.
    EXPECT_TRUE(VecNear(axis, Vector3::forward(), 1e-5f));
    // No rotation has no axis of its own, and the sine of the half angle that the axis would be
    // divided by is zero. A fixed axis, right, is returned with angle 0.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
}
