/*
 * Checks rectangles, planes, rays and axis-aligned boxes with small hand-computed shapes. Rays
 * normalise their direction, and the plane and box tests rely on this: the hit distances they
 * expect are in world units whatever the length of the direction passed in. Edge rules differ
 * between the types, since a rectangle excludes its maximum edges while a box includes its faces.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using namespace sp;

TEST(Rect, EdgesAndContainsMinInclusiveMaxExclusive) {
    Rect r(10, 20, 100, 50);  // top-left corner at (10, 20), y grows downwards
    EXPECT_EQ(r.xMin(), 10);
    EXPECT_EQ(r.xMax(), 110);
    EXPECT_EQ(r.yMin(), 20);
    EXPECT_EQ(r.yMax(), 70);
    EXPECT_EQ(r.center(), Vector2(60, 45));
    EXPECT_EQ(r.size(), Vector2(100, 50));
    EXPECT_EQ(r.position(), Vector2(10, 20));
    struct Case {
        Vector2 p;
        bool in;
    };
    // With the minimum edges in and the maximum edges out, a point on the border between two
    // adjoining tiles belongs to just one of them.
    const Case cases[] = {{{10, 20}, true},     {{109.9f, 69.9f}, true}, {{110, 30}, false}, {{50, 70}, false},
                          {{9.99f, 30}, false}, {{50, 19.99f}, false},   {{60, 45}, true}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.in) << c.p;
    // The arguments are edges, not sizes: the width is 4 - 1 = 3 and the height 8 - 2 = 6.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
    // Two tiles sharing an edge do not overlap; a shifted one does.
    EXPECT_FALSE(Rect(0, 0, 10, 10).Overlaps(Rect(10, 0, 10, 10)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).Overlaps(Rect(9, 9, 10, 10)));
    // The x ranges coincide but the y ranges are 0..10 and 20..30; an overlap is needed on both
    // axes.
    EXPECT_FALSE(Rect(0, 0, 10, 10).Overlaps(Rect(0, 20, 10, 10)));
    Rect s = r;
    // Moving the left edge keeps the right one, so the width grows from 100 to 110. Changing x
    // alone would pull xMax back to 100.
    s.SetXMin(0);
    EXPECT_EQ(s.xMax(), 110);
}

TEST(Plane, SideDistanceAndRaycast) {
    Plane ground(Vector3::up(), Vector3(0, 2, 0));  // y = 2
    EXPECT_NEAR(ground.GetDistanceToPoint({5, 7, 1}), 5.0f, 1e-6f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_TRUE(VecNear(ground.ClosestPointOnPlane({3, 10, -4}), {3, 2, -4}, 1e-6f));
    float enter = -1;
    // The direction has length 4, yet enter is 10 - 2 = 8 world units because Ray normalises it;
    // unnormalised it would be 2.
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -4, 0}), enter));
    EXPECT_NEAR(enter, 8.0f, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));  // pointing away
    EXPECT_LT(enter, 0.0f);
    // A parallel ray also returns false, but with enter at exactly 0, whereas a plane behind the
    // ray gives a negative value.
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));  // parallel
    EXPECT_EQ(enter, 0.0f);
    // The order of the corners sets the facing: swapping the last two would turn the normal
    // downwards.
    Plane tri({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(VecNear(tri.normal, Vector3::up(), 1e-6f));  // left-handed: Cross(forward, right) is up
}

TEST(Ray, DirectionIsNormalised) {
    Ray r({1, 1, 1}, {0, 0, 5});
    EXPECT_TRUE(VecNear(r.direction, Vector3::forward(), 0));
    EXPECT_TRUE(VecNear(r.GetPoint(2), {1, 1, 3}, 0));
}

TEST(Bounds, ContainsIntersectsEncapsulate) {
    // The second argument is the full size, so the box reaches 1, 2 and 3 from its centre.
    Bounds b(Vector3::zero(), {2, 4, 6});
    EXPECT_TRUE(VecNear(b.min(), {-1, -2, -3}, 0));
    EXPECT_TRUE(VecNear(b.max(), {1, 2, 3}, 0));
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // faces are inside
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // The other box starts at x = 2 - 1 = 1, exactly on this one's face. Touching counts here,
    // unlike in Rect::Overlaps.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({3.5f, 0, 0}, {2, 2, 2})));
    // Only the maximum x may move, from 1 to 5; the centre shifts, but the opposite corner must
    // stay put.
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_TRUE(VecNear(b.max(), {5, 2, 3}, 0));
    EXPECT_TRUE(VecNear(b.min(), {-1, -2, -3}, 0));
    Bounds c(Vector3::zero(), {2, 2, 2});
    EXPECT_EQ(c.SqrDistance({0, 0, 0}), 0.0f);
    // The nearest point of the box is (1, 1, 0), leaving offsets of 3 and 4.
    EXPECT_NEAR(c.SqrDistance({4, 5, 0}), 9.0f + 16.0f, 1e-5f);
}

TEST(Bounds, IntersectRay) {
    Bounds b(Vector3::zero(), {2, 2, 2});
    struct Case {
        Vector3 o, d;
        bool hit;
        float dist;
    };
    // The diagonal ray meets the box at (-1, -1, 0), having moved 4 along both x and y, which is
    // sqrt(16 + 16). It crosses both slabs at the same moment, so equal entry and exit limits must
    // not be lost as a miss.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 1}, true, 4},
        {{0, 0, 5}, {0, 0, 1}, false, 0},   // behind
        {{0, 0, 0}, {1, 0, 0}, true, 0},    // starting inside
        {{0, 3, -5}, {0, 0, 1}, false, 0},  // parallel, outside the slab
        {{-5, -5, 0}, {1, 1, 0}, true, std::sqrt(32.0f)},
    };
    for (const Case& c : cases) {
        float d = -1;
        EXPECT_EQ(b.IntersectRay(Ray(c.o, c.d), d), c.hit) << c.o;
        // On a miss the distance is left unspecified, so it is compared only for hits.
        if (c.hit) {
            EXPECT_NEAR(d, c.dist, 1e-4f) << c.o;
        }
    }
}
