#pragma once
// Shared set-up of the player car's tests, on the game's test fixture (a throwaway runtime
// on an 800 x 480 screen, the game's static state reset around each test): stand-ins that record what the car asks
// of the mission flow, the pause dialog, the frame-rate guard, the control layer and the
// dialog manager, and builders for a bare physics body, a flat ground and the real car.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/DriftPanel.h"
#include "content/PlayerCar.h"
#include "core/Config.h"
#include "core/HandlingPresetSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIModule.h"
#include "platform/vehicle/VehicleSettings.h"
#include "race/DataHandler.h"
#include "support/game/GameTest.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/DriftManager.h"
#include "vehicle/IControlLayer.h"
#include "vehicle/IDialogState.h"
#include "vehicle/ILowFpsGuard.h"
#include "vehicle/IMissionFlow.h"
#include "vehicle/IPauseMenu.h"
#include "vehicle/MyPlayerManager.h"

namespace sp::cartest {

struct MissionFlowProbe : Component, IMissionFlow {
    std::vector<std::string> calls;
    void LostMission() override { calls.push_back("LostMission"); }
    void onClickAbortMission() override { calls.push_back("onClickAbortMission"); }
    void onClickWinEndMission() override { calls.push_back("onClickWinEndMission"); }
    void onClickMissionsHide() override { calls.push_back("onClickMissionsHide"); }
};

struct PauseProbe : Component, IPauseMenu {
    int asked = 0;
    void askForPause() override { ++asked; }
};

struct FpsProbe : Component, ILowFpsGuard {
    int no = 0;
    void onClick_FpsNo() override { ++no; }
};

struct ControlLayerProbe : Component, IControlLayer {
    std::vector<bool> pictures;
    void RefreshBreakTexture(bool on) override { pictures.push_back(on); }
};

struct DialogProbe : Component, IDialogState {
    bool achievement = false;
    bool activeAchievement() const override { return achievement; }
};

struct CarRig : test::GameTest {
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 5;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
    }

    void frames(int n, float dt = 0.02f) { GameTest::frames(n, dt); }

    // The drift panel below "GuiManager", as the game lays it out.
    DriftManager* panel() {
        UIModule::GetOrCreate(*rt);
        GameObject* gui = GameObject::Create("GuiManager");
        return DriftPanel::Build(gui->transform());
    }

    // A body held at its height (no drag, no fall) with only the physics adapter: the drift
    // gauge, timers and speed record can be stepped exactly.
    CarPhysics* bareCar(const Vector3& at = Vector3::zero()) {
        rt->BeginBuild();
        GameObject* car = GameObject::Create("Bare");
        car->transform()->SetPosition(at);
        car->AddComponent<BoxCollider>()->SetSize(Vector3(1.8f, 1.2f, 4.5f));
        auto* rb = car->AddComponent<Rigidbody>();
        rb->SetMass(1400);
        rb->SetConstraints(FreezePositionY | FreezeRotation);
        auto* cp = car->AddComponent<CarPhysics>();
        rt->EndBuild();
        rb->SetDrag(0);
        rb->SetAngularDrag(0);
        return cp;
    }

    GameObject* ground(float size = 1200) { return flatGround(size); }

    static int balance() { return DataHandler::GetOrCreate()->data.balance; }
};

}  // namespace sp::cartest
