// Screen class and interface scale from the screen size and density.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/StartUp.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

struct ScreenCase {
    int w, h;
    float dpi;
    bool tablette, miniTablette, mini;
    float fictifW, fictifH, ratio, widthReal, heightReal;
};

struct ScreenClass : test::GameTest, ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenClass, ClassAndRatios) {
    const ScreenCase& c = GetParam();
    StartUp::InitScreen(c.w, c.h, c.dpi);
    EXPECT_EQ(Config::Tablette, c.tablette);
    EXPECT_EQ(Config::MiniTablette, c.miniTablette);
    EXPECT_EQ(Config::Mini, c.mini);
    EXPECT_FLOAT_EQ(Config::screenDPI, c.dpi);
    EXPECT_NEAR(Config::FictifWidth, c.fictifW, 0.01f);
    EXPECT_NEAR(Config::FictifHeight, c.fictifH, 0.01f);
    EXPECT_NEAR(Config::WidthRatio, c.ratio, 1e-4f);
    EXPECT_NEAR(Config::HeightRatio, c.ratio, 1e-4f);
    EXPECT_NEAR(Config::WidthRealRatio, c.widthReal, 1e-4f);
    EXPECT_NEAR(Config::HeightRealRatio, c.heightReal, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenClass,
                         ::testing::Values(
                             // 6.0 inches on the long side; wider than 1.82:1 so the design height is kept.
                             ScreenCase{2400, 1080, 400, true, false, false, 1066.667f, 480, 2.25f, 3.0f, 2.25f},
                             // Exactly 4.0 inches counts as a small tablet; 16:9 keeps the design width.
                             ScreenCase{1280, 720, 320, false, true, false, 800, 450, 1.6f, 1.6f, 1.5f},
                             ScreenCase{1920, 1080, 480, false, true, false, 800, 450, 2.4f, 2.4f, 2.25f},
                             // Portrait reports are classified by their long side just the same.
                             ScreenCase{1080, 1920, 480, false, true, false, 800, 450, 2.4f, 2.4f, 2.25f},
                             ScreenCase{800, 480, 149, false, false, false, 800, 480, 1, 1, 1},
                             ScreenCase{854, 480, 149, false, false, false, 800, 449.6487f, 1.0675f, 1.0675f, 1},
                             ScreenCase{854, 480, 0, false, false, false, 800, 449.6487f, 1.0675f, 1.0675f, 1},
                             ScreenCase{640, 360, 320, false, false, true, 800, 450, 0.8f, 0.8f, 0.75f},
                             // Long side 1280 with a low density: 8.6 inches, a tablet.
                             ScreenCase{1280, 800, 149, true, false, false, 800, 500, 1.6f, 1.6f, 1.6666666f},
                             // A density of 0 leaves every class flag false.
                             ScreenCase{2400, 1080, 0, false, false, false, 1066.667f, 480, 2.25f, 3.0f, 2.25f},
                             // Long side 1280 but under 4 inches: no class.
                             ScreenCase{1280, 720, 400, false, false, false, 800, 450, 1.6f, 1.6f, 1.5f}));

using ScreenClassEdge = test::GameTest;

TEST_F(ScreenClassEdge, ScreenWithNoPixelsKeepsTheDesignScale) {
    StartUp::InitScreen(0, 0, 149);
    EXPECT_FLOAT_EQ(Config::WidthRatio, 1);
    EXPECT_FLOAT_EQ(Config::HeightRatio, 1);
    EXPECT_FLOAT_EQ(Config::FictifWidth, 800);
    EXPECT_FLOAT_EQ(Config::FictifHeight, 480);
}

}  // namespace
