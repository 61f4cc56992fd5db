// SDL's events as the window's pump hands them over: keys by scan code, mouse and
// fingers turned into bottom-left pixels, focus, and a (virtual) gamepad plugged in
// and out while the game runs.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/SdlEventSink.h"

using namespace sp;

namespace {

// Hands SDL events to InputHandleSdlEvent and checks what the Input calls return. Unlike injected
// events, these count at once for the running frame, so the steps are tick, event, expect. The
// first two tests fill in events by hand, while the gamepad test attaches a virtual joystick and
// lets pump() carry real events from SDL's queue. The 1280 by 720 screen fixes the numbers
// expected for mouse and finger positions.
RuntimeOptions sdlOpts() {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    o.screenWidth = 1280;
    o.screenHeight = 720;
    return o;
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
    SDL_Event e;
    // SDL_Event is a union, so all of its bytes are cleared first and no field is left with stray
    // values.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST(SdlEvents, KeysMouseFingersAndFocusAreTranslated) {
    Runtime rt(sdlOpts());
    InputModule::Install(rt);
    rt.Tick(0.02f);

    // The pump runs after the input module's frame start: events count for this frame.
    detail::InputHandleSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    // Escape also reads as the back key. It is never released here, so the focus loss further down
    // has to do it.
    detail::InputHandleSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    detail::InputHandleSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_7));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha7));
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    rt.Tick(0.02f);
    detail::InputHandleSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, 1));  // auto-repeat
    // D is still held from the frame before, and an event with the repeat flag must not give it a
    // new down edge.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
    detail::InputHandleSdlEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_D));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));

    SDL_Event m;
    std::memset(&m, 0, sizeof m);
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 200;
    m.button.y = 20;  // near the top of the window
    detail::InputHandleSdlEvent(m);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 200);
    // SDL counts y from the top of the window, Input from the bottom: 720 - 20 = 700.
    EXPECT_EQ(Input::mousePosition().y, 700);

    SDL_Event f;
    std::memset(&f, 0, sizeof f);
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 5;
    f.tfinger.fingerId = 123456789;
    // SDL gives fingers as fractions of the window, with y from the top: 0.25 * 1280 = 320, and (1
    // - 0.75) * 720 = 180.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    detail::InputHandleSdlEvent(f);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0) << "device finger ids become small numbers";
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 320);
    EXPECT_FLOAT_EQ(t.position.y, 180);
    f.tfinger.fingerId = 42;  // a second finger
    detail::InputHandleSdlEvent(f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    SDL_Event w;
    std::memset(&w, 0, sizeof w);
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // This tick ends the frame in which both touches began, so the focus loss can turn them
    // straight to Canceled.
    rt.Tick(0.02f);
    detail::InputHandleSdlEvent(w);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(rt.app().focused);
    rt.Tick(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(SdlEvents, HeadlessRunsNeverOpenGamepads) {
    Runtime rt(sdlOpts());  // headless by default
    // Set up before Install, so warnings logged while the module starts are caught as well.
    LogCapture cap;
    InputModule& m = InputModule::Install(rt);
    rt.RunFrames(5);
    EXPECT_FALSE(m.gamepadsEnabled());
    EXPECT_EQ(Input::gamepadCount(), 0);
    SDL_Event added;
    std::memset(&added, 0, sizeof added);
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 0;
    // A device event that arrives anyway must be passed over quietly: no pad appears and no
    // warning is logged.
    detail::InputHandleSdlEvent(added);
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_FALSE(cap.contains("warning"));
}

// Empties SDL's queue into the input module. Call it after Tick, so that the events count for the
// frame about to be checked.
void pump() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) detail::InputHandleSdlEvent(e);
}

TEST(SdlEvents, AVirtualGamepadIsPluggedInDrivesTheAxesAndIsUnplugged) {
    Runtime rt(sdlOpts());
    // Built directly instead of through Install, because this runtime is headless too and gamepads
    // have to be asked for. The runtime takes ownership, and `m` only looks at it.
    InputModule* m = rt.AddModule(std::make_unique<InputModule>(rt, true));
    rt.Tick(0.02f);
    if (!m->gamepadsEnabled()) GTEST_SKIP() << "no game-controller subsystem here";

    SDL_VirtualJoystickDesc desc;
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) GTEST_SKIP() << "virtual joysticks unavailable: " << SDL_GetError();
    // The test opens its own handle because the calls that set virtual axes and buttons need one.
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_TRUE(joy) << SDL_GetError();

    rt.Tick(0.02f);
    // Attaching the joystick makes SDL queue a device-added event, which reaches the module only
    // through this pump.
    pump();
    ASSERT_EQ(Input::gamepadCount(), 1) << "hot-plugged pads appear";

    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    rt.Tick(0.02f);
    // The values set above become events when SDL updates its joysticks, which happens inside the
    // pump.
    pump();
    EXPECT_NEAR(Input::GetGamepadAxis(0, GamepadAxis::LeftX), 1, 1e-4);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-4);
    // The left trigger, pulled all the way, drives Vertical to -1.
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), -1, 1e-4);
    EXPECT_TRUE(Input::GetGamepadButtonDown(0, GamepadButton::South));
    EXPECT_TRUE(Input::GetButtonDown("Brake"));

    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // stick pushed up
    rt.Tick(0.02f);
    pump();
    // SDL's stick y grows downwards, so the sign is flipped: -32768 reads as about +1.
    EXPECT_NEAR(Input::GetGamepadAxis(0, GamepadAxis::LeftY), 1, 1e-3);

    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    rt.Tick(0.02f);
    pump();
    EXPECT_EQ(Input::gamepadCount(), 0);
    // The A button was never let go, so unplugging the pad must itself give the up edge.
    EXPECT_TRUE(Input::GetButtonUp("Brake"));
    rt.Tick(0.02f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

}  // namespace
