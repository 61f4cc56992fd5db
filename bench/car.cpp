// Cost of the player car's own game code per frame and per fixed step, without the
// physics engine: the components' callbacks are called directly on a car at rest, with
// its drift gauge and wrong-way timer running and the input chain live (keyboard and
// gamepad on the desktop device; two fingers on the pads for the touch device).
#include <benchmark/benchmark.h>

#include "content/DriftPanel.h"
#include "content/GameBoot.h"
#include "content/PlayerCar.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/ui/UIModule.h"
#include "platform/vehicle/DrivingButtons.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/FlipHelper.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiPadFeeder.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GyroManage.h"
#include "vehicle/Gyrophare.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/Ombre.h"
#include "vehicle/TouchControls.h"

using namespace sp;

namespace {

struct CarScene {
    Runtime rt;
    GameObject* car = nullptr;
    CarPhysics* cp = nullptr;
    MyPlayerManager* mpm = nullptr;
    GuiPadFeeder* feeder = nullptr;
    DrivingButtons* buttons = nullptr;
    CameraMove* cam = nullptr;
    std::vector<Component*> frameParts;  // the car's other per-frame components

    static RuntimeOptions opts() {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 1;
        return o;
    }
    explicit CarScene(bool touch) : rt(opts()) {
        GameBoot::ResetStaticState();
        Config::PadMode = 1;
        Config::MODE_DRIFT = true;
        UIModule::GetOrCreate(rt);
        DriftPanel::Build(GameObject::Create("GuiManager")->transform());
        cam = GameObject::Create("Main Camera")->AddComponent<CameraMove>();
        GameObject* controls = TouchControls::Build();
        feeder = controls->GetComponent<GuiPadFeeder>();
        buttons = controls->GetComponent<DrivingButtons>();
        GameObject* g = GameObject::Create("Ground");
        g->transform()->SetPosition(Vector3(-100, 0, -100));
        g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(200, 200, 3));
        rt.BeginBuild();
        car = Instantiate(PlayerCar::PrefabOf(0), Vector3::zero(), Quaternion::identity());
        mpm = car->GetComponent<MyPlayerManager>();
        mpm->touchDevice = touch;
        rt.EndBuild();
        Config::MyPlayer = mpm;
        cp = car->GetComponent<CarPhysics>();
        rt.RunFrames(40, 0.02f);  // settled, input chain started
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepInGame;
        car->GetComponent<GyroManage>()->SetForceGyro(true);  // the light bar pulses
        frameParts = {car->GetComponent<FlipHelper>(), car->GetComponent<Ombre>(),
                      car->GetComponent<GyroManage>()->gyro1.get()};
        // Inputs held: throttle and steering on the keys and a pad, or two fingers.
        if (touch) {
            GetButtons* gb = controls->GetComponent<GetButtons>();
            Rect z = gb->padLeftPad->touchZone;
            Input::InjectTouch(1, TouchPhase::Began, Vector2(z.x + z.width / 2, z.y + z.height * 0.8f));
            Rect s = gb->padRightPad->touchZone;
            Input::InjectTouch(2, TouchPhase::Began, Vector2(s.x + s.width * 0.9f, s.y + s.height / 2));
        } else {
            Input::InjectKey(KeyCode::W, true);
            Input::InjectGamepadConnected(0, true);
            Input::InjectGamepadAxis(0, GamepadAxis::LeftX, -0.6f);
        }
        rt.RunFrames(2, 0.02f);
    }
    ~CarScene() { Config::ResetToDefaults(); }
};

// CarPhysics once per frame: speed, record, gauge, scoring, lock-out and wrong-way timer.
void BM_CarPhysicsFrame(benchmark::State& state) {
    CarScene s(false);
    s.cp->UpdateDriftStatus(true);
    s.cp->delayDrift = 1.1f;
    for (auto _ : state) {
        s.cp->UpdateWrongWay(true, Vector3(0, 0, 50));
        s.cp->Update();
        s.cp->delayDrift = 1.1f;  // keep it scoring
        s.cp->timeWrongWay = 1;   // and the timer counting
    }
}
BENCHMARK(BM_CarPhysicsFrame);

// Per fixed step: the velocity capture and the controller's slide report.
void BM_CarPhysicsFixedStep(benchmark::State& state) {
    CarScene s(false);
    bool slide = false;
    for (auto _ : state) {
        s.cp->FixedUpdate();
        s.cp->UpdateDriftStatus(slide = !slide);
    }
}
BENCHMARK(BM_CarPhysicsFixedStep);

// The desktop input chain per frame: keys and gamepad through the command layer to the car.
void BM_InputChainKeyboardFrame(benchmark::State& state) {
    CarScene s(false);
    for (auto _ : state) s.mpm->Update();
}
BENCHMARK(BM_InputChainKeyboardFrame);

// The touch input chain per frame: two fingers fed to the pads, the driving buttons, the
// touch device and the command layer.
void BM_InputChainTouchFrame(benchmark::State& state) {
    CarScene s(true);
    for (auto _ : state) {
        s.feeder->Update();
        s.buttons->Update();
        s.mpm->Update();
    }
}
BENCHMARK(BM_InputChainTouchFrame);

// Everything the car's game code does in one frame at 45 fps with one fixed step.
void BM_CarGameCodeWholeFrame(benchmark::State& state) {
    CarScene s(false);
    s.cp->UpdateDriftStatus(true);
    for (auto _ : state) {
        s.cp->FixedUpdate();
        s.cp->UpdateDriftStatus(true);
        s.mpm->Update();
        s.cp->Update();
        for (Component* c : s.frameParts) c->Update();
        s.cp->delayDrift = 1.1f;
    }
}
BENCHMARK(BM_CarGameCodeWholeFrame);

// The chase camera's fixed step: follow with lag and the pull-in ray cast before scenery.
void BM_ChaseCameraFixedStep(benchmark::State& state) {
    CarScene s(false);
    EventManager::OnPlayerSpawned.Raise(s.car);  // the camera takes the car as its target
    Config::Step = Config::stepInGame;
    if (!s.cam->myAircraft) state.SkipWithError("the camera did not take the car");
    for (auto _ : state) s.cam->FixedUpdate();
}
BENCHMARK(BM_ChaseCameraFixedStep);

}  // namespace
