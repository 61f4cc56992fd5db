#pragma once
// What the player is doing this frame: keys, mouse, touches, tilt, gamepads and the
// named axes and buttons. Static functions acting on the current runtime's input
// module (InputModule.h); with no module everything reads as idle.
//
// Screen positions are pixels with the origin at the bottom-left (y up). Edges
// ("down"/"up") are true during the one frame in which the change happened.
#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

struct Input {
    // ----- keyboard
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKey();              // any key or mouse button held
    static bool anyKeyDown();          // any key or mouse button pressed this frame
    static std::string inputString();  // text typed this frame (UTF-8)

    // ----- mouse: 0 left, 1 right, 2 middle
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // ----- touches. Every touch ends with Ended or Canceled (also on focus loss).
    static int touchCount();
    static Touch GetTouch(int index);  // out of range: a Canceled touch with fingerId -1
    static std::vector<Touch> touches();
    // Desktop: the left mouse button becomes a touch (fingerId 0 when free). Off by default,
    // so widgets reading both mouse and touches do not see one click twice.
    static void SetMouseActsAsTouch(bool on);
    static bool mouseActsAsTouch();

    // ----- accelerometer in g, device-style (flat, face up: (0, 0, -1)). Desktop: a
    // gamepad's motion sensor when there is one, else the steering leans it smoothly.
    static Vector3 acceleration();

    // ----- named axes and buttons ("Horizontal", "Vertical", "Brake", "Jump", "Pause",
    // "Back", "Submit"); GetAxis eases key input, GetAxisRaw does not.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    // The device's back key: Escape or a gamepad's Back button, pressed this frame.
    static bool backKeyDown();

    // ----- gamepads (0 .. gamepadCount()-1)
    static int gamepadCount();
    static float GetGamepadAxis(int pad, GamepadAxis axis);
    static bool GetGamepadButton(int pad, GamepadButton button);
    static bool GetGamepadButtonDown(int pad, GamepadButton button);
    static bool GetGamepadButtonUp(int pad, GamepadButton button);
    static std::string GetGamepadName(int pad);

    // ----- bindings (saved in the preferences under "input-bindings")
    static InputBindings bindings();
    static void SetBindings(const InputBindings& b);
    static void ResetBindings();

    // ----- injection for tests and the driver bot: applied at the start of the next
    // frame, as if a device had sent it. Installs the input module if needed.
    static void InjectKey(KeyCode k, bool down);
    static void InjectMouseButton(int button, bool down, Vector2 pos);
    static void InjectMouseMove(Vector2 pos);
    static void InjectMouseScroll(Vector2 delta);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 pos);
    static void InjectText(const std::string& utf8);
    static void InjectAcceleration(Vector3 g);  // holds until cleared
    static void ClearInjectedAcceleration();
    static void InjectAxis(const std::string& name, float value);  // overrides until cleared
    static void ClearInjectedAxis(const std::string& name);
    static void ClearInjectedAxes();
    static void InjectButton(const std::string& name, bool down);
    static void InjectFocus(bool focused);
    // A pretend gamepad, numbered by the caller; connecting is implicit on first use.
    static void InjectGamepadConnected(int pad, bool connected);
    static void InjectGamepadAxis(int pad, GamepadAxis axis, float value);
    static void InjectGamepadButton(int pad, GamepadButton button, bool down);
};

}  // namespace sp
