// Pictures the game looks up by name are shipped in data/: the mission arrow of the
// head-up display loads from there, not from the built-in stand-in.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture2D.h"
#include "support/game/GameTest.h"

using namespace sp;

using ShippedArt = test::GameTest;

TEST_F(ShippedArt, TheMissionArrowLoadsFromDataAndPointsUp) {
    Texture2D::RegisterResourceLoader(start().resources());
    auto arrow = Resources::Load<Texture2D>("img/fleche");
    ASSERT_NE(arrow, nullptr);
    ASSERT_GE(arrow->width(), 32);
    ASSERT_EQ(arrow->width(), arrow->height());
    const int n = arrow->width();
    // Clear corners (it is turned to point the way), solid along the middle, and the tip
    // up: the top row of the shape is narrower than the bar of the head.
    for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
        EXPECT_LT(arrow->GetPixel(x, y).a, 0.05f);
    EXPECT_GT(arrow->GetPixel(n / 2, n / 2).a, 0.95f);
    EXPECT_GT(arrow->GetPixel(n / 2, n * 3 / 4).a, 0.95f);
    auto width = [&](int y) {
        int w = 0;
        for (int x = 0; x < n; ++x) w += arrow->GetPixel(x, y).a > 0.5f;
        return w;
    };
    EXPECT_LT(width(n * 85 / 100), width(n * 55 / 100));
    EXPECT_GT(width(n * 55 / 100), 2 * width(n * 30 / 100));  // the head is wider than the shaft
}
