#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

using sp::AnimationCurve;
using sp::Keyframe;

TEST(AnimationCurve, EvaluatesKeysAndClampsOutside) {
    AnimationCurve c({Keyframe(0, 1, 0, 2), Keyframe(1, 3, 0.5f, -1), Keyframe(4, -2, 0, 0)});
    struct Case {
        float t, v;
    };
    const Case cases[] = {{0, 1}, {1, 3}, {4, -2}, {-10, 1}, {-0.001f, 1}, {4.5f, -2}, {1e9f, -2}};
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-6f) << k.t;
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.Evaluate(NAN), 1.0f);
}

TEST(AnimationCurve, HermiteUsesTangents) {
    // Linear keys reproduce the straight line exactly.
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 10);
    for (float t : {0.25f, 0.5f, 1.0f, 1.7f}) EXPECT_NEAR(lin.Evaluate(t), 5.0f * t, 1e-5f);
    // Flat tangents give the smooth-step shape.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    // Scaled segment: tangents are slopes per unit time, so a 0..10 s linear curve stays linear.
    AnimationCurve slow({Keyframe(0, 0, 0, 0.1f), Keyframe(10, 1, 0.1f, 0)});
    EXPECT_NEAR(slow.Evaluate(2.5f), 0.25f, 1e-5f);
    // Cubic with a bump: out tangent 4 at the start lifts the middle above the chord.
    AnimationCurve bump({Keyframe(0, 0, 0, 4), Keyframe(1, 0, 0, 0)});
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.5f, 1e-6f);  // h10(0.5) = 0.125, * 4
    // Infinite tangent: a step holding the left value.
    AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 2, INFINITY, 0)});
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, DegenerateCurvesAndKeyEditing) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    AnimationCurve one({Keyframe(2, 7)});
    EXPECT_EQ(one.Evaluate(-5), 7.0f);
    EXPECT_EQ(one.Evaluate(50), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 5, 3).Evaluate(2.2f), 3.0f);

    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);  // inserted in time order
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);  // time already taken
    EXPECT_EQ(c[2].value, 20.0f);
    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(c[0].time, 1.0f);
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 5)), -1);  // would collide: unchanged
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].value, 10.0f);
    c.RemoveKey(7);  // out of range: ignored
    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 2);
    // SmoothTangents: a middle key on a straight line gets the line's slope; weight 1 flattens it.
    AnimationCurve s({Keyframe(0, 0), Keyframe(1, 5), Keyframe(2, 10)});
    s.SmoothTangents(1, 0.0f);
    EXPECT_EQ(s[1].inTangent, 5.0f);
    EXPECT_EQ(s[1].outTangent, 5.0f);
    s.SmoothTangents(1, 1.0f);
    EXPECT_EQ(s[1].outTangent, 0.0f);
    // Unsorted keys handed to the constructor are sorted.
    AnimationCurve u({Keyframe(1, 1), Keyframe(0, 0)});
    EXPECT_EQ(u[0].time, 0.0f);
}
