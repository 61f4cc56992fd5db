// The on-screen control layer: pad sizes by screen class, the centre touch zone the
// camera drag pad reads, the pause button.
#include <gtest/gtest.h>

#include "QualityRig.h"
#include "core/StartUp.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIModule.h"
#include "missions/ManageGUI.h"
#include "missions/PauseGui.h"
#include "missions/ShowMiniMap.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiPad.h"
#include "vehicle/GuiTexture.h"

namespace sp::qualitytest {
namespace {

struct ScreenCase {
    int w, h;
    float dpi;
    float pad, oneBtx, pad32;
};

struct LayoutControls : QualityRig, ::testing::WithParamInterface<ScreenCase> {
    ScreenCase screen{800, 480, 149, 0, 0, 0};
    GuiPad* centerPad = nullptr;
    GuiTexture* centerPicture = nullptr;
    ManageGUI* gui = nullptr;

    RuntimeOptions options() const override {
        RuntimeOptions o = QualityRig::options();
        o.screenWidth = screen.w;
        o.screenHeight = screen.h;
        o.screenDpi = screen.dpi;
        return o;
    }

    // Start-up classifies the screen, then the scene with its pads and the control layer.
    void build() {
        start();
        UIModule::GetOrCreate(*rt);
        StartUp::InitScreen(screen.w, screen.h, screen.dpi);
        rt->BeginBuild();
        GameObject* center = object("CenterPad");
        centerPicture = center->AddComponent<GuiTexture>();
        centerPad = center->AddComponent<GuiPad>();
        object("Buttons")->AddComponent<GetButtons>()->padCenterPad = centerPad;
        gui = object("GuiControl")->AddComponent<ManageGUI>();
        rt->EndBuild();
    }
};

TEST_P(LayoutControls, PadSizesAndCentreZoneFollowTheScreenClass) {
    screen = GetParam();
    build();
    EXPECT_NEAR(gui->size_Pad, screen.pad, 0.05f);
    EXPECT_NEAR(gui->size_OneBTX, screen.oneBtx, 0.05f);
    EXPECT_NEAR(gui->pad_32, screen.pad32, 0.05f);
    EXPECT_EQ(Config::AllControl.get(), gui->gameObject());

    // The zone leaves a side pad and a margin on each side, from 35 % to 85 % of the height,
    // and the camera drag pad took it over.
    const float m = screen.pad * 1.1f + screen.pad32 * 1.5f;
    const Rect want(m, screen.h * 0.35f, screen.w - 2 * m, screen.h * 0.5f);
    for (const Rect& r : {centerPicture->pixelInset, centerPad->touchZone}) {
        EXPECT_NEAR(r.x, want.x, 0.1f);
        EXPECT_NEAR(r.y, want.y, 0.1f);
        EXPECT_NEAR(r.width, want.width, 0.2f);
        EXPECT_NEAR(r.height, want.height, 0.1f);
    }
    EXPECT_TRUE(centerPad->isActive);

    // The left-hand option re-lays the zones without moving them.
    const Rect before = centerPad->touchZone;
    Config::leftHand = !Config::leftHand;
    gui->UpdateLeftMode();
    EXPECT_FLOAT_EQ(centerPad->touchZone.x, before.x);
    EXPECT_FLOAT_EQ(centerPad->touchZone.width, before.width);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutControls,
                         ::testing::Values(
                             // Large tablet: s = 3.2 capped by the density, k = 320 * 1.6 / 164.
                             ScreenCase{2560, 1600, 320, 452.68f, 265.37f, 99.90f},
                             // No class: the design sizes times 1.
                             ScreenCase{800, 480, 149, 198, 96, 32},
                             // Small tablet at 290 dpi: s = 1.6 capped by k = 290 * 1.6 / 306.
                             ScreenCase{1280, 720, 290, 291.14f, 145.57f, 48.52f},
                             // Small tablet at 480 dpi: s = 2.4 stays under the density cap.
                             ScreenCase{1920, 1080, 480, 475.2f, 230.4f, 76.8f},
                             // Small screen: s = 0.8 and the narrow margin.
                             ScreenCase{640, 360, 160, 163.2f, 76.8f, 16}));

TEST_F(LayoutControls, PauseButtonHidesTheMapAndTogglesThePause) {
    build();
    rt->BeginBuild();
    GameObject* pauseBox = object("PauseBox");
    auto* pause = pauseBox->AddComponent<PauseGui>();
    GameObject* mapObj = object("MiniMap");
    auto* map = object("ShowMiniMap")->AddComponent<ShowMiniMap>();
    map->miniMap = mapObj;
    auto* button = object("PauseButton")->AddComponent<Button>();
    gui->pauseBtn = button;
    rt->EndBuild();
    frames(2);
    ASSERT_EQ(gui->pauseMenu.get(), pause);
    ASSERT_TRUE(map->isShown());

    Config::Step = Config::stepInGame;
    button->onClick.Invoke();
    EXPECT_FALSE(map->isShown());
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_EQ(Config::LastStep, Config::stepInGame);
    EXPECT_EQ(Time::timeScale(), 0);

    button->onClick.Invoke();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace sp::qualitytest
