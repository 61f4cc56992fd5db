// SDL events -> the input module. The window owns the event pump; everything that
// knows SDL's input types lives in this file.
#include "engine/input/SdlEventSink.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/input/SdlGamepads.h"

namespace sp {

namespace {

// The range arithmetic works because SDL numbers these runs consecutively and SP_KEYCODES lists
// the matching names in the same order: SDL_SCANCODE_D is 3 past SDL_SCANCODE_A, so it becomes
// K::A + 3, which is K::D. Reordering or inserting names inside A-Z, Alpha1-9, F1-F12 or Keypad1-9
// would silently shift the keys. A scancode with no match gives None, which InputHandleSdlEvent
// still passes to OnKey.
KeyCode keyOf(SDL_Scancode s) {
    using K = KeyCode;
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return K(int(K::A) + (s - SDL_SCANCODE_A));
    // Zero is left to the switch: SDL puts it after 9 while KeyCode has Alpha0 before Alpha1, so
    // one offset cannot cover all ten digits. The keypad digits are split for the same reason.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return K(int(K::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return K(int(K::F1) + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return K(int(K::Keypad1) + (s - SDL_SCANCODE_KP_1));
    switch (s) {
        case SDL_SCANCODE_0: return K::Alpha0;
        case SDL_SCANCODE_KP_0: return K::Keypad0;
        case SDL_SCANCODE_SPACE: return K::Space;
        case SDL_SCANCODE_RETURN: return K::Return;
        case SDL_SCANCODE_ESCAPE: return K::Escape;
        case SDL_SCANCODE_AC_BACK: return K::Escape;  // a device's back key
        case SDL_SCANCODE_BACKSPACE: return K::Backspace;
        case SDL_SCANCODE_TAB: return K::Tab;
        case SDL_SCANCODE_LSHIFT: return K::LeftShift;
        case SDL_SCANCODE_RSHIFT: return K::RightShift;
        case SDL_SCANCODE_LCTRL: return K::LeftControl;
        case SDL_SCANCODE_RCTRL: return K::RightControl;
        case SDL_SCANCODE_LALT: return K::LeftAlt;
        case SDL_SCANCODE_RALT: return K::RightAlt;
        case SDL_SCANCODE_UP: return K::UpArrow;
        case SDL_SCANCODE_DOWN: return K::DownArrow;
        case SDL_SCANCODE_LEFT: return K::LeftArrow;
        case SDL_SCANCODE_RIGHT: return K::RightArrow;
        case SDL_SCANCODE_INSERT: return K::Insert;
        case SDL_SCANCODE_DELETE: return K::Delete;
        case SDL_SCANCODE_HOME: return K::Home;
        case SDL_SCANCODE_END: return K::End;
        case SDL_SCANCODE_PAGEUP: return K::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return K::PageDown;
        case SDL_SCANCODE_KP_ENTER: return K::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return K::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return K::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return K::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return K::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return K::KeypadPeriod;
        case SDL_SCANCODE_MINUS: return K::Minus;
        case SDL_SCANCODE_EQUALS: return K::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return K::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return K::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return K::Backslash;
        case SDL_SCANCODE_SEMICOLON: return K::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return K::Quote;
        case SDL_SCANCODE_GRAVE: return K::BackQuote;
        case SDL_SCANCODE_COMMA: return K::Comma;
        case SDL_SCANCODE_PERIOD: return K::Period;
        case SDL_SCANCODE_SLASH: return K::Slash;
        case SDL_SCANCODE_CAPSLOCK: return K::CapsLock;
        case SDL_SCANCODE_PRINTSCREEN: return K::Print;
        case SDL_SCANCODE_PAUSE: return K::Pause;
        default: return K::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3, but the module gets left 0, right 1, middle 2, so
// subtracting one would swap the last two. An unlisted button gives -1.
int mouseButtonOf(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// Window coordinates (y down, points) -> screen pixels with y up.
Vector2 screenPoint(Runtime& rt, Uint32 windowId, int x, int y) {
    float w = float(rt.screen().width), h = float(rt.screen().height);
    // The scale stays 1 when the window cannot be found or reports no size, which also keeps the
    // divisions below away from zero.
    float sx = 1, sy = 1;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = w / float(ww);
            sy = h / float(wh);
        }
    }
    // With an 800x600 window on a 1600x1200 screen both scales are 2, so (200, 150) from the top
    // left becomes (400, 1200 - 300) = (400, 900) from the bottom left.
    return {float(x) * sx, h - float(y) * sy};
}

// An axis outside the table sets ok to false. The LeftX returned with it is a filler, so the
// caller must test ok before using the result.
GamepadAxis padAxisOf(Uint8 a, bool& ok) {
    ok = true;
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: ok = false; return GamepadAxis::LeftX;
    }
}

// A, B, X and Y stand for face positions here, which relies on SdlGamepadsStart turning button
// labels off. ok works as in padAxisOf, with South as the filler.
GamepadButton padButtonOf(Uint8 b, bool& ok) {
    using B = GamepadButton;
    ok = true;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return B::South;
        case SDL_CONTROLLER_BUTTON_B: return B::East;
        case SDL_CONTROLLER_BUTTON_X: return B::West;
        case SDL_CONTROLLER_BUTTON_Y: return B::North;
        case SDL_CONTROLLER_BUTTON_BACK: return B::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return B::Guide;
        case SDL_CONTROLLER_BUTTON_START: return B::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return B::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return B::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return B::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return B::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return B::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return B::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return B::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return B::DpadRight;
        default: ok = false; return B::South;
    }
}

// Opens a pad that SDL has just announced and hands the open controller to the module as its
// handle. The device index can change as pads come and go, so the pad is registered under its
// instance id, which later events carry.
void openPad(InputModule& m, int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id >= 0 && m.SlotOfInstance(id) >= 0) return;  // already open (sent again at start-up)
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Debug::Log(std::string("Input: cannot open gamepad: ") + SDL_GetError());
        return;
    }
    // Taken again from the open controller, because the lookup by index may have returned a
    // negative id and still let the code get this far.
    id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // SDL sends no sensor updates until the sensor is enabled, so accel is true only if the pad
    // has one and switching it on succeeded.
    bool accel = SDL_GameControllerHasSensor(gc, SDL_SENSOR_ACCEL) &&
                 SDL_GameControllerSetSensorEnabled(gc, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
    // SDL may have no name for a pad and return null.
    const char* name = SDL_GameControllerName(gc);
    m.OnPadConnected(id, gc, name ? name : "Gamepad", accel);
}

}  // namespace

namespace detail {

// Translates one SDL event into a call on the current runtime's InputModule. Events that arrive
// with no runtime or no input module are dropped, and so are event types not listed here.
void InputHandleSdlEvent(const SDL_Event& e) {
    Runtime* rt = Runtime::CurrentOrNull();
    InputModule* m = rt ? rt->module<InputModule>() : nullptr;
    if (!m) return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's auto-repeat is dropped, so holding a key down reports a single press
            // until its release.
            if (e.key.repeat) return;
            m->OnKey(keyOf(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            return;
        // The text sits in a fixed-size array inside the event; strnlen keeps the copy within it
        // even if no terminator is found.
        case SDL_TEXTINPUT: m->OnText(std::string(e.text.text, strnlen(e.text.text, sizeof e.text.text))); return;
        case SDL_MOUSEMOTION:
            // SDL can synthesize mouse events from touches and marks them with SDL_TOUCH_MOUSEID.
            // The flag lets the module tell them from a real mouse, since the same touch also
            // arrives as a finger event.
            m->OnMouseMove(screenPoint(*rt, e.motion.windowID, e.motion.x, e.motion.y),
                           e.motion.which == SDL_TOUCH_MOUSEID);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            // The position goes first, so the module already has the pointer at the place of the
            // click when the button changes.
            m->OnMouseMove(screenPoint(*rt, e.button.windowID, e.button.x, e.button.y), fromTouch);
            m->OnMouseButton(mouseButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, fromTouch);
            return;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped ("natural") scrolling SDL reports the opposite sign; multiplying by -1
            // restores the usual direction.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            m->OnMouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            float w = float(rt->screen().width), h = float(rt->screen().height);
            // Finger coordinates are fractions of the window with y down, unlike the mouse's
            // window points, so screenPoint does not apply. On a 1920x1080 screen (0.25, 0.25)
            // becomes (480, 810). The clamp keeps a finger reported past the edge on the screen.
            Vector2 pos{std::clamp(e.tfinger.x, 0.0f, 1.0f) * w, (1.0f - std::clamp(e.tfinger.y, 0.0f, 1.0f)) * h};
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
            m->OnTouch(InputModule::TouchSource::Finger, e.tfinger.touchId, e.tfinger.fingerId, ph, pos);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m->OnFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m->OnFocus(true);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event alone, which is a device index; in the removal, axis, button and
            // sensor events it is the instance id, hence SlotOfInstance there.
            if (m->gamepadsEnabled()) openPad(*m, e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED: m->OnPadRemoved(m->SlotOfInstance(e.cdevice.which)); return;
        case SDL_CONTROLLERAXISMOTION: {
            bool ok;
            GamepadAxis a = padAxisOf(e.caxis.axis, ok);
            if (!ok) return;
            // The raw range is -32768 to 32767, so the lowest value divides to slightly under -1
            // and needs the clamp. Triggers run from 0 to 1.
            float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (a == GamepadAxis::LeftY || a == GamepadAxis::RightY) v = -v;  // up is positive
            m->OnPadAxis(m->SlotOfInstance(e.caxis.which), a, v);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool ok;
            GamepadButton b = padButtonOf(e.cbutton.button, ok);
            if (ok) m->OnPadButton(m->SlotOfInstance(e.cbutton.which), b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
                // SDL: m/s^2 of the reaction to gravity, x right, y up, z towards the
                // player. The game wants g along the gravity direction, with the pad
                // read like a phone lying face up: x right, y away, z out of the face.
                const float g = SDL_STANDARD_GRAVITY;
                // A pad lying flat and still reads about (0, 9.8, 0) from SDL and becomes (0, 0,
                // -1): one g pointing into the table, against z out of the face.
                Vector3 a{-e.csensor.data[0] / g, e.csensor.data[2] / g, -e.csensor.data[1] / g};
                m->OnPadAcceleration(m->SlotOfInstance(e.csensor.which), a);
            }
            return;
        default: return;
    }
}

bool SdlGamepadsStart() {
    // Buttons by position (South is the bottom face button) on every make of pad.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // SDL counts these starts, so a successful one needs a matching SdlGamepadsStop.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::Log(std::string("Input: no gamepad support (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

void SdlGamepadsStop() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

void SdlGamepadClose(void* handle) {
    // Stopping the subsystem makes SDL free the controllers still open, so a handle kept past that
    // point dangles and must not be closed again. A null handle is ignored.
    if (handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_GameControllerClose(static_cast<SDL_GameController*>(handle));
}

}  // namespace detail
}  // namespace sp
