// The open world's overlays keep clear of each other at the window sizes players use:
// the drift track's help stays off the drift counter, the last drift's result, the
// track's total, time and laps, and the car in the middle of the screen.
#include <gtest/gtest.h>

#include <string>

#include "air/HeliHud.h"
#include "air/VehicleSwitch.h"
#include "content/DriftPanel.h"
#include "content/GameplayScene.h"
#include "content/world/TrackData.h"
#include "core/Config.h"
#include "core/StartUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "support/TextFit.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

// The game relaunched on each window size.
struct HudLayout : test::GameTest {
    int width = 800, height = 480;
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.screenWidth = width;
        o.screenHeight = height;
        return o;
    }
};

}  // namespace

TEST_F(HudLayout, TheTrackHelpKeepsClearOfTheCounterTheLapTextAndTheCar) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{800, 480}, Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        width = s.w;
        height = s.h;
        Runtime& game = relaunch();
        UIModule::GetOrCreate(game);
        GameObject* gui = GameObject::Create("GuiManager");
        DriftPanel::Build(gui->transform());
        TrackData track;
        track.name = "Docker Track";
        GameObject* tuto = GameplayScene::BuildTrackTuto(nullptr, track);
        game.Tick(1.0f / 45);
        auto rect = [&](const std::string& path) {
            Transform* t = gui->transform()->Find(path);  // hidden until a drift or a track
            EXPECT_NE(t, nullptr) << path;
            return t ? t->GetComponent<RectTransform>()->screenRect() : Rect();
        };
        Rect help = tuto->transform()->Find("Back")->GetComponent<RectTransform>()->screenRect();
        for (const char* other : {"CanvasDrift/WheelAll/Back", "CanvasDrift/PointEnd", "CanvasDrift/Race/TotalBack"})
            EXPECT_FALSE(help.Overlaps(rect(other))) << other;
        EXPECT_FALSE(help.Contains(Vector2(float(s.w) / 2, float(s.h) * 0.6f)));  // the car
        EXPECT_GE(help.xMin(), 0.0f);
        EXPECT_LE(help.xMax(), float(s.w));
        EXPECT_LE(help.yMax(), float(s.h));
        sp::test::ExpectTextsFit(s.w, s.h);  // and its text fits its box
    }
}

// The flight read-out keeps to the left half (the mission's goal and score lines are
// right-aligned at the top right), and the "F: take the helicopter" prompt sits under it,
// above the vehicle in the middle of the screen, on every window size.
TEST_F(HudLayout, TheFlightReadOutAndTheVehiclePromptKeepClearOfTheMissionTextsAndTheVehicle) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{800, 480}, Size{800, 600}, Size{1280, 720}, Size{1920, 1080}, Size{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        width = s.w;
        height = s.h;
        relaunch();
        StartUp::InitScreen(s.w, s.h, 0);
        const Rect readout = HeliHud::readoutRect();
        const Rect prompt = VehicleSwitch::promptRect();
        EXPECT_LE(readout.xMax(), float(s.w) * 0.5f);
        EXPECT_FALSE(prompt.Overlaps(readout));
        EXPECT_LT(prompt.yMax(), float(s.h) * 0.45f);  // the vehicle
        for (const Rect& r : {readout, prompt}) {
            EXPECT_GE(r.xMin(), 0.0f);
            EXPECT_LE(r.xMax(), float(s.w));
        }
    }
}
