// The command layer and the player root: what each command does in each game step, the
// first throttle that starts the game, steering by pad mode, the lights, the camera drag,
// the reset, the back key by step, and the desktop device (keys and gamepad) end to end.
#include <set>

#include "CarRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/CameraMove.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GuiSteerWheel.h"
#include "vehicle/GyroManage.h"
#include "vehicle/Gyrophare.h"
#include "vehicle/InputClavier.h"
#include "vehicle/PlayerMove.h"
#include "vehicle/Siren.h"
#include "vehicle/TouchControls.h"

using namespace sp;
using namespace sp::cartest;

namespace {

// Makes a mono clip of 2205 samples at 22050 per second, so 0.1 s long, at a constant level of
// 0.1. The tests need a clip that can play and be told apart by name, not a real sound.
std::shared_ptr<AudioClip> tone(const std::string& name) {
    return AudioClip::Create(name, 2205, 1, 22050, std::vector<float>(2205, 0.1f));
}

// Builds the scene and the car in two steps, so a test can change the scene between them. Call
// scene() first, then spawn(); the pointers stay null until the matching step has run, and
// lights() needs a spawned car.
struct CommandRig : CarRig {
    GameObject* car = nullptr;
    PlayerMove* pm = nullptr;
    CarController* vc = nullptr;
    CarPhysics* cp = nullptr;
    CameraMove* cam = nullptr;
    ControlSettings* settings = nullptr;
    ControlLayerProbe* layer = nullptr;
    DialogProbe* dialogs = nullptr;
    GetButtons* gb = nullptr;

    // The scene around the car; `touch` builds the on-screen controls too.
    void scene(bool touch = false) {
        ground();
        GameObject* mc = GameObject::Create("Main Camera");
        cam = mc->AddComponent<CameraMove>();
        settings = mc->AddComponent<ControlSettings>();
        GameObject* gui = GameObject::Create("GuiControl");
        layer = gui->AddComponent<ControlLayerProbe>();
        dialogs = GameObject::Create("Dialogs")->AddComponent<DialogProbe>();
        // Both branches leave a GetButtons in gb, so the probes can be hooked to it in the same
        // way whether or not the on-screen pads exist.
        if (touch) {
            gb = TouchControls::Build()->GetComponent<GetButtons>();
        } else {
            gb = GameObject::Create("Buttons")->AddComponent<GetButtons>();
        }
        gb->myGui = layer;
        gb->myDialogs = dialogs;
    }
    void spawn(bool touchDevice = false) {
        // Pad mode 0 steers by tilt, which the key and gamepad tests do not use. Without a touch
        // device it becomes 1, the mode that scales steering by 0.7; with one, mode 0 is kept.
        if (Config::PadMode == 0 && !touchDevice) Config::PadMode = 1;  // the preference's default
        rt->BeginBuild();
        car = playerCar();
        // The device choice is made inside the build bracket, before any frame has run on the new
        // car.
        car->GetComponent<MyPlayerManager>()->touchDevice = touchDevice;
        rt->EndBuild();
        pm = car->GetComponent<PlayerMove>();
        vc = car->GetComponent<CarController>();
        cp = car->GetComponent<CarPhysics>();
        // At 0.02 s a frame this is 0.6 s, just past the delay, so a test can send input straight
        // after spawn() returns.
        frames(30);  // the input chain starts after 0.5 s
    }
    GyroManage* lights() { return car->GetComponent<GyroManage>(); }
};

// The scene curves are set before the car exists, because the car takes them when it starts. Their
// end values differ, 0.5 for the wheel and 0.25 for tilt, so a mix-up between the two would show.
TEST_F(CommandRig, StartHoldsTheCarAndTakesTheSceneCurves) {
    scene();
    settings->TURN_CURVE_WHEEL = AnimationCurve::Linear(0, 0, 1, 0.5f);
    settings->TURN_CURVE_TILT = AnimationCurve::Linear(0, 0, 1, 0.25f);
    spawn();
    EXPECT_EQ(Config::Step, Config::stepRotation);
    EXPECT_FALSE(Config::showGUI);
    EXPECT_EQ(pm->myCar.get(), cp);
    EXPECT_EQ(pm->myCameraMove.get(), cam);
    EXPECT_EQ(pm->myGui.get(), layer);
    EXPECT_EQ(pm->myDialogs.get(), dialogs);
    // The hold is a handbrake at full, and it stays on until the first throttle in step five
    // releases it.
    EXPECT_TRUE(pm->isBreaking);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
    ASSERT_FALSE(layer->pictures.empty());
    EXPECT_FALSE(layer->pictures.back());
    EXPECT_FLOAT_EQ(pm->TURN_CURVE_WHEEL.Evaluate(1), 0.5f);
    EXPECT_FLOAT_EQ(pm->TURN_CURVE_TILT.Evaluate(1), 0.25f);
}

// Covers three phases in order: steps where commands are dropped, the waiting step where a
// throttle starts the game, and driving. The handbrake hold left by the start is what the first
// two phases rely on.
TEST_F(CommandRig, ThrottleIsIgnoredOutsideDrivingAndTheFirstOneInStepFiveStartsTheGame) {
    scene();
    spawn();
    for (int step : {0, 3, 6, 7, 8, 9, 10, 11, 33}) {
        SCOPED_TRACE(step);
        Config::Step = step;
        pm->Forward(1);
        // The car is still held from its start, so a release that got through would drop the
        // handbrake input from 1 to 0.
        pm->Handbrake(0);
        EXPECT_EQ(Config::Step, step);
        EXPECT_FLOAT_EQ(vc->gasInput, 0.0f);
        EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
    }
    Config::Step = Config::stepInGameButNotReady;
    // A zero throttle is sent on every idle frame by a device at rest, so it must not count as the
    // starting one.
    pm->Forward(0);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    pm->Turn(1);
    EXPECT_FLOAT_EQ(vc->steerInput, 0.0f);  // no steering before the start
    // Emptied so that the size check below counts the pictures set by the starting call alone.
    layer->pictures.clear();
    // Even 0.1 is enough to start. This call is used up by the start: it changes the step and
    // frees the handbrake, but passes no gas to the car.
    pm->Forward(0.1f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FALSE(pm->isBreaking);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 0.0f);
    EXPECT_FLOAT_EQ(vc->gasInput, 0.0f);  // the throttle acts from the next call
    ASSERT_EQ(layer->pictures.size(), 1u);
    EXPECT_TRUE(layer->pictures[0]);

    // Driving: any non-zero throttle is full; zero coasts with more drag.
    struct Case {
        float force, gas, brake, drag;
    } cases[] = {{0.1f, 1, 0, 0.05f}, {1, 1, 0, 0.05f}, {-0.1f, -1, 1, 0.05f}, {0, 0, 0, 0.2f}};
    // The size of the force is dropped and its sign kept: 0.1 and 1 both give gas 1, while -0.1
    // gives gas -1 together with brake 1. At 0 both inputs are 0 and the drag rises from 0.05 to
    // 0.2, which slows the coasting car.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        pm->Forward(c.force);
        EXPECT_FLOAT_EQ(vc->gasInput, c.gas);
        EXPECT_FLOAT_EQ(vc->brakeInput, c.brake);
        EXPECT_FLOAT_EQ(cp->thisRigidbody->drag(), c.drag);
    }
    pm->Handbrake(1);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
    pm->Handbrake(0);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 0.0f);
}

// Each mode shapes the same command differently: mode 1 multiplies by 0.7, mode 2 uses the wheel
// curve and mode 0 the tilt curve. The curves cover 0 to 1, so a negative force must give the
// mirrored value: -0.6 on the wheel curve gives -0.3.
TEST_F(CommandRig, SteeringFollowsThePadMode) {
    scene();
    spawn();
    // Set on the player after spawn(), since the start has already replaced its curves with those
    // of the scene.
    pm->TURN_CURVE_WHEEL = AnimationCurve::Linear(0, 0, 1, 0.5f);
    // The end slopes of 0 and 2 make this curve the square of its input, so a force of 0.5 gives
    // 0.25.
    pm->TURN_CURVE_TILT = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 2, 2)});
    Config::Step = Config::stepInGame;
    struct Case {
        int mode;
        float force, steer;
    } cases[] = {{1, 1, 0.7f},      {1, -0.5f, -0.35f}, {2, 1, 0.5f},
                 {2, -0.6f, -0.3f}, {0, -1, -1},        {0, 0.5f, pm->TURN_CURVE_TILT.Evaluate(0.5f)},
                 {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " force " << c.force);
        Config::PadMode = c.mode;
        pm->Turn(c.force);
        EXPECT_NEAR(vc->steerInput, c.steer, 1e-5);
    }
    // With a straight curve the tilt case at 0.5 would pass even if the curve were never used.
    EXPECT_LT(pm->TURN_CURVE_TILT.Evaluate(0.5f), 0.5f);  // the tilt curve really shaped it
    // The last case left the steering at 0 in mode 2, so a turn let through here would show as
    // 0.5.
    Config::Step = Config::stepPause;
    pm->Turn(1);
    EXPECT_FLOAT_EQ(vc->steerInput, 0.0f);
}

// The car is first given full gas and its lights, so that the reset has something to clear.
TEST_F(CommandRig, ResetStopsTheCarWithASmallRandomSteerAndTheLightsOff) {
    scene();
    spawn();
    Config::Step = Config::stepInGame;
    pm->Forward(1);
    pm->Breaks();
    ASSERT_TRUE(lights()->isActive);
    // A set drops repeats, so after 30 resets it holds just the distinct steers. If both signs are
    // equally likely, the chance of seeing only one of them is about 2 in a billion.
    std::set<float> steers;
    for (int i = 0; i < 30; ++i) {
        pm->Reset(true);
        steers.insert(vc->steerInput);
    }
    // Compared exactly, so the steer has to be one of these two values and not something between
    // them.
    EXPECT_EQ(steers, (std::set<float>{-0.05f, 0.05f}));
    EXPECT_FLOAT_EQ(vc->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(vc->brakeInput, 0.0f);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
    EXPECT_FALSE(lights()->isActive);
    EXPECT_TRUE(layer->pictures.back());
    // Without the flag the reset leaves the wheels straight, which also clears the small steer of
    // the last pass.
    pm->Reset(false);
    EXPECT_FLOAT_EQ(vc->steerInput, 0.0f);
}

// Follows one press through the light bar, the siren and the control pictures, then checks the
// random clip and the steps that ignore the button. The picture flag goes opposite to the lights:
// false when they come on, true when they go off.
TEST_F(CommandRig, TheLightsButtonTogglesBarAndSirenInStepsOneAndFive) {
    scene();
    spawn();
    Siren* siren = car->GetComponent<Siren>();
    ASSERT_NE(siren, nullptr);
    // The clips must be in place before the first switch-on, because that is when one is picked
    // and played.
    siren->a = {tone("wail"), tone("yelp"), tone("hi-lo")};
    Gyrophare* bar = lights()->gyro1.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(lights()->isActive);  // as the layout says
    EXPECT_FALSE(bar->enabled());
    Config::Step = Config::stepInGameButNotReady;
    pm->Breaks();
    EXPECT_TRUE(lights()->isActive);
    EXPECT_TRUE(bar->isActive);
    EXPECT_TRUE(bar->enabled());
    EXPECT_FALSE(layer->pictures.back());
    AudioSource* src = siren->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume, 0.47f);
    EXPECT_FLOAT_EQ(src->spatialBlend, 0.0f);
    // The angle is read first and only its change is checked, so the test does not depend on where
    // the bar started. Three frames of 0.02 s at 15 per second add 0.9.
    float phase = bar->phase();
    frames(3);
    EXPECT_NEAR(bar->phase() - phase, 3 * 0.02f * 15, 1e-4);
    pm->Breaks();
    EXPECT_FALSE(lights()->isActive);
    EXPECT_FALSE(bar->enabled());
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(layer->pictures.back());
    // Each switch-on picks a clip at random.
    std::set<std::string> picked;
    Config::Step = Config::stepInGame;
    // The lights are off here, so 40 presses make 20 switch-ons and end with the lights off again.
    // With three equally likely clips, hearing the same one 20 times has a chance of about 1 in a
    // billion.
    for (int i = 0; i < 40; ++i) {
        pm->Breaks();
        if (lights()->isActive) picked.insert(siren->lastClip()->name);
    }
    EXPECT_GE(picked.size(), 2u);
    bool before = lights()->isActive;
    // The button is a toggle, so a single press let through in any of these steps would turn the
    // lights on and fail the comparison.
    for (int step : {0, 3, 6, 8, 9}) {
        Config::Step = step;
        pm->Breaks();
        EXPECT_EQ(lights()->isActive, before);
    }
}

// Checks the two gates between a drag and the camera: the achievement dialog and the game step.
// Commands that are refused must leave the camera's last values as they were.
TEST_F(CommandRig, ViewDragReachesTheCameraUnlessAnAchievementShows) {
    scene();
    spawn();
    Config::Step = Config::stepInGame;
    pm->ResetView(false);
    EXPECT_FALSE(cam->isRetourAngleNormal);
    pm->RotateView(-4, 6);
    EXPECT_FLOAT_EQ(cam->rotateView.y, 6.0f);
    EXPECT_FLOAT_EQ(cam->rotateView.x, -4.0f);
    dialogs->achievement = true;
    pm->RotateView(-4, 6);
    EXPECT_FLOAT_EQ(cam->rotateView.y, 6.0f);
    dialogs->achievement = false;
    Config::Step = Config::stepLoadingMission;
    // The drag differs from the last one and the reset asks for the opposite flag, so either one
    // getting through would change what is checked below.
    pm->RotateView(0, 10);
    pm->ResetView(true);
    EXPECT_FLOAT_EQ(cam->rotateView.y, 6.0f);
    EXPECT_FALSE(cam->isRetourAngleNormal);
    Config::Step = Config::stepInGameButNotReady;
    pm->ResetView(true);
    EXPECT_TRUE(cam->isRetourAngleNormal);
}

// One Escape press is sent in each step and three probes record who received it: the mission flow,
// the pause menu and the frame rate dialog.
TEST_F(CommandRig, TheBackKeyActsByStep) {
    scene();
    GameObject* missions = GameObject::Create("Missions");
    auto* flow = missions->AddComponent<MissionFlowProbe>();
    GameObject* pause = GameObject::Create("PauseBox");
    auto* pauseMenu = pause->AddComponent<PauseProbe>();
    pause->SetActive(false);  // a hidden dialog is still found
    auto* fps = GameObject::Create("Fps")->AddComponent<FpsProbe>();
    spawn();
    // The key is held for one frame and released for one. Without the released frame the next case
    // would see a key still held rather than a new press.
    auto press = [&] {
        Input::InjectKey(KeyCode::Escape, true);
        frames(1);
        Input::InjectKey(KeyCode::Escape, false);
        frames(1);
    };
    struct Case {
        int step;
        const char* call;  // on the mission flow; "" none
        int pauses, fpsNo;
    } cases[] = {{7, "", 0, 0},
                 {8, "onClickAbortMission", 0, 0},
                 {9, "onClickWinEndMission", 0, 0},
                 {11, "onClickMissionsHide", 0, 0},
                 {33, "", 0, 1},
                 {1, "", 1, 0},
                 {5, "", 1, 0},
                 {3, "", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The records are cleared for each case, so the counts belong to a single press and a
        // command sent twice is caught.
        flow->calls.clear();
        pauseMenu->asked = 0;
        fps->no = 0;
        Config::Step = c.step;
        press();
        if (*c.call) {
            ASSERT_EQ(flow->calls.size(), 1u);
            EXPECT_EQ(flow->calls[0], c.call);
        } else {
            EXPECT_TRUE(flow->calls.empty());
        }
        // Checked for every step, so a key meant for a mission dialog must not also open the pause
        // menu.
        EXPECT_EQ(pauseMenu->asked, c.pauses);
        EXPECT_EQ(fps->no, c.fpsNo);
    }
}

// Unlike the back key, Start has no mission dialog to answer: in steps 8, 9 and 11 it must not ask
// for a pause.
TEST_F(CommandRig, TheGamepadStartButtonPausesOnlyWhileDriving) {
    scene();
    GameObject* pause = GameObject::Create("PauseBox");
    auto* pauseMenu = pause->AddComponent<PauseProbe>();
    spawn();
    Input::InjectGamepadConnected(0, true);
    frames(1);
    // The first pair is spelled out because it gives the list its element type; the braces after
    // it take that type.
    for (auto [step, asked] : {std::pair{1, 1}, {5, 1}, {3, 1}, {8, 0}, {9, 0}, {11, 0}}) {
        SCOPED_TRACE(step);
        pauseMenu->asked = 0;
        Config::Step = step;
        Input::InjectGamepadButton(0, GamepadButton::Start, true);
        frames(1);
        // Released for a frame so that the next step gets a fresh press.
        Input::InjectGamepadButton(0, GamepadButton::Start, false);
        frames(1);
        EXPECT_EQ(pauseMenu->asked, asked);
    }
}

// The menu is a stand-alone scene with one marker object, so finding the marker and losing the car
// together show that the scene really changed.
TEST_F(CommandRig, TheBackKeyLeavesALostMissionForTheMenu) {
    for (int step : {Config::stepFinFailed, Config::stepRefuel}) {
        SCOPED_TRACE(step);
        // Leaving for the menu destroys the scene, so each step needs a new one. The pair keeps
        // setup and teardown balanced: the framework has already set up once and tears down once
        // more at the end. The fixture's pointers are refilled by scene() and spawn().
        TearDown();
        SetUp();
        rt->RegisterScene("CarMenu", 1, [] { GameObject::Create("MenuMarker"); });
        scene();
        GameObject* click = GameObject::Create("ClicButton");
        auto* a = click->AddComponent<AudioSource>();
        // With this off, the sound can be playing later only because the key started it.
        a->playOnAwake = false;
        a->clip = tone("click");
        // The click has to outlive the change of scene; otherwise its source would go with the old
        // scene and could not be checked afterwards.
        DontDestroyOnLoad(click);
        spawn();
        Config::Step = step;
        Input::InjectKey(KeyCode::Escape, true);
        frames(1);
        EXPECT_TRUE(a->isPlaying());
        EXPECT_NE(GameObject::Find("MenuMarker"), nullptr);
        EXPECT_EQ(GameObject::Find("PlayerCar"), nullptr);
    }
}

// Runs real key states through the input device, the command layer and the car, with no direct
// call to a command.
TEST_F(CommandRig, KeysDriveTheCarThroughTheCommandLayer) {
    scene();
    spawn();
    Config::Step = Config::stepInGameButNotReady;
    Input::InjectKey(KeyCode::W, true);
    frames(1);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    // The first frame's throttle was used up by starting the game; the gas arrives with the next
    // one, as the key is still held.
    frames(1);
    EXPECT_FLOAT_EQ(vc->gasInput, 1.0f);
    // Released before the other key goes down, so that the two directions do not meet in the same
    // frame.
    Input::InjectKey(KeyCode::W, false);
    Input::InjectKey(KeyCode::DownArrow, true);
    frames(1);
    EXPECT_FLOAT_EQ(vc->brakeInput, 1.0f);
    Input::InjectKey(KeyCode::DownArrow, false);
    Input::InjectKey(KeyCode::A, true);
    frames(30);                                // the key eases in
    EXPECT_NEAR(vc->steerInput, -0.7f, 1e-4);  // buttons mode: 0.7 of full lock
    Input::InjectKey(KeyCode::A, false);
    frames(30);
    EXPECT_NEAR(vc->steerInput, 0.0f, 1e-4);
    Input::InjectKey(KeyCode::Space, true);
    frames(1);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
    Input::InjectKey(KeyCode::Space, false);
    frames(1);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 0.0f);
    EXPECT_FALSE(lights()->isActive);  // the handbrake is not the lights button
    Input::InjectKey(KeyCode::L, true);
    frames(1);
    EXPECT_TRUE(lights()->isActive);
    Input::InjectKey(KeyCode::L, false);
    // The button acts on the press alone: releasing the key must not toggle the lights back.
    frames(1);
    EXPECT_TRUE(lights()->isActive);
}

TEST_F(CommandRig, AGamepadDrivesTheSameCommands) {
    scene();
    spawn();
    Config::Step = Config::stepInGameButNotReady;
    Input::InjectGamepadConnected(0, true);
    Input::InjectGamepadAxis(0, GamepadAxis::RightTrigger, 1);
    // Two frames for the same reason as with the keys: one starts the game and the next one
    // drives.
    frames(2);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_FLOAT_EQ(vc->gasInput, 1.0f);
    Input::InjectGamepadAxis(0, GamepadAxis::RightTrigger, 0);
    Input::InjectGamepadAxis(0, GamepadAxis::LeftTrigger, 0.8f);
    frames(1);
    // A trigger at 0.8 still brakes fully, because any non-zero throttle is taken as full.
    EXPECT_FLOAT_EQ(vc->brakeInput, 1.0f);
    Input::InjectGamepadAxis(0, GamepadAxis::LeftTrigger, 0);
    Input::InjectGamepadAxis(0, GamepadAxis::LeftX, 1);
    frames(2);
    EXPECT_NEAR(vc->steerInput, 0.7f, 1e-4);
    // The stick goes back to the centre first, so the steering that follows comes from the
    // directional pad. It has 30 frames to swing from 0.7 to -0.7.
    Input::InjectGamepadAxis(0, GamepadAxis::LeftX, 0);
    Input::InjectGamepadButton(0, GamepadButton::DpadLeft, true);
    frames(30);
    EXPECT_NEAR(vc->steerInput, -0.7f, 1e-4);
    Input::InjectGamepadButton(0, GamepadButton::DpadLeft, false);
    Input::InjectGamepadButton(0, GamepadButton::South, true);
    frames(1);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
    Input::InjectGamepadButton(0, GamepadButton::South, false);
    Input::InjectGamepadButton(0, GamepadButton::North, true);
    frames(1);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 0.0f);
    EXPECT_TRUE(lights()->isActive);
}

// In the game scene the on-screen pads are always there, also on a desktop: their unpressed
// handbrake button must not cancel the keyboard's or the gamepad's, frame after frame.
TEST_F(CommandRig, TheKeyAndPadHandbrakeHoldWithTheOnScreenPadsPresent) {
    // The on-screen controls are built, but spawn() leaves the touch device off, which is the
    // desktop case.
    scene(true);
    spawn();
    Config::Step = Config::stepInGame;
    Input::InjectGamepadConnected(0, true);
    struct Holder {
        const char* what;
        std::function<void(bool)> hold;
    };
    const Holder holders[] = {
        {"Space", [](bool on) { Input::InjectKey(KeyCode::Space, on); }},
        {"pad South", [](bool on) { Input::InjectGamepadButton(0, GamepadButton::South, on); }},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.what);
        h.hold(true);
        // Each frame is checked, not just the last, because two devices writing by turns could
        // leave the right value at the end and still let go in between.
        for (int i = 0; i < 10; ++i) {
            frames(1);
            ASSERT_FLOAT_EQ(vc->handbrakeInput, 1.0f) << "frame " << i;
        }
        h.hold(false);
        frames(2);
        EXPECT_FLOAT_EQ(vc->handbrakeInput, 0.0f);
    }
}

TEST_F(CommandRig, RemappedKeysAreFollowed) {
    scene();
    spawn();
    // The bindings are changed on a copy and take effect when the copy is set.
    InputBindings b = Input::bindings();
    ASSERT_TRUE(b.SetKeys("Brake", {KeyCode::LeftShift}));
    Input::SetBindings(b);
    Config::Step = Config::stepInGame;
    Input::InjectKey(KeyCode::Space, true);
    frames(1);
    // The car starts with the handbrake at 1, so 0 shows that the release was sent and that Space,
    // though held down, no longer counts.
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 0.0f);
    Input::InjectKey(KeyCode::LeftShift, true);
    frames(1);
    EXPECT_FLOAT_EQ(vc->handbrakeInput, 1.0f);
}

// Each mode gets a fresh scene, so the pads shown for one mode cannot carry over to the next.
TEST_F(CommandRig, OnlyTheSteeringOfThePadModeIsShownAndTheControlsWaitForPlay) {
    struct Case {
        int mode;
        bool side, wheel;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        scene(true);
        GameObject* all = GameObject::Create("AllControl");
        // This setting is static and outlives the rebuilt scene, so each pass has to point it at
        // its own object.
        Config::AllControl = all;
        Config::PadMode = c.mode;
        // Turned on beforehand so that the check at the end sees the start turn it off.
        Config::showGUI = true;
        // The touch device must be on here, or spawn() would change mode 0 to 1 and the tilt case
        // would never be tested.
        spawn(true);
        // The pad's own switch is read, not its state in the hierarchy, so a hidden parent does
        // not affect the answer.
        EXPECT_EQ(gb->padRightPad->gameObject()->activeSelf(), c.side);
        EXPECT_EQ(gb->padSteerPad->gameObject()->activeSelf(), c.wheel);
        EXPECT_TRUE(gb->padLeftPad->gameObject()->activeSelf());
        EXPECT_FALSE(all->activeSelf());
        EXPECT_FALSE(Config::showGUI);
    }
}

}  // namespace
