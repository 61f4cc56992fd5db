/*
 * Mixes keys, gamepad and on-screen driving buttons into one throttle, steering and handbrake
 * value per frame and sends them to PlayerMove, then handles the camera drag and the lights. Input
 * names are checked against the live bindings before they are read, so an unbound one reads as
 * rest. The drag keeps its state between frames in leftClick and the previous pointer position.
 */
#include "vehicle/InputClavier.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/math/Mathf.h"
#include "platform/vehicle/DrivingButtons.h"
#include "vehicle/GetButtons.h"
#include "vehicle/PlayerMove.h"

namespace sp {

namespace {
// A NaN or infinite reading becomes 0, because clamping alone would not reliably remove a NaN.
float clean(float v) { return std::isfinite(v) ? Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f; }
// The live binding set, without copying it; null when the runtime has no input yet.
const InputBindings* liveBindings() {
    Runtime* rt = Runtime::CurrentOrNull();
    InputModule* m = rt ? rt->module<InputModule>() : nullptr;
    return m ? &m->bindings() : nullptr;
}
bool bound(const char* name) {
    const InputBindings* b = liveBindings();
    return b && b->Find(name) != nullptr;
}
}  // namespace

DrivingButtons* InputClavier::buttons() {
    // The lookup repeats on each call until an instance is found, then the stored reference is
    // used.
    if (!buttons_) buttons_ = DrivingButtons::Instance();
    return buttons_.get();
}

void InputClavier::StartMe() {
    if (GetButtons* gb = GetButtons::Find()) padCenterPad = gb->padCenterPad;
}

float InputClavier::throttleAxis() { return bound(ThrottleAxis) ? clean(Input::GetAxisRaw(ThrottleAxis)) : 0.0f; }

float InputClavier::steerAxis() { return bound(SteerAxis) ? clean(Input::GetAxis(SteerAxis)) : 0.0f; }

bool InputClavier::handbrakeHeld() { return bound(HandbrakeButton) && Input::GetButton(HandbrakeButton); }

bool InputClavier::lightsPressed() {
    // Once the button is bound, its binding alone decides and the fixed keys below are not
    // consulted.
    if (bound(LightsButton)) return Input::GetButtonDown(LightsButton);
    // Until the binding set has one, the lights sit on L and the pad's top face button.
    if (Input::GetKeyDown(KeyCode::L)) return true;
    for (int i = 0; i < Input::gamepadCount(); ++i)
        if (Input::GetGamepadButtonDown(i, GamepadButton::North)) return true;
    return false;
}

void InputClavier::UpdateMe(PlayerMove* pm) {
    if (!pm) return;
    DrivingButtons* db = buttons();
    // The sources add up before the clamp: a button at 1 and a key at 1 still give 1, while
    // opposite inputs cancel out.
    float gas = clean((db ? db->gasInput : 0.0f) + throttleAxis());
    float steer = clean((db ? db->rightInput : 0.0f) + steerAxis());
    pm->Forward(gas);
    pm->Turn(steer);
    float hb = handbrakeHeld() ? 1.0f : 0.0f;
    // The stronger source wins, so releasing the key does not let go of a handbrake held on
    // screen.
    if (db) hb = Mathf::Max(hb, db->handbrakeInput);
    pm->Handbrake(hb);

    Vector3 m = Input::mousePosition();
    if (Input::touchCount() > 0 || Input::GetMouseButtonDown(0)) {
        demiTourOldY = m.y;
        demiTourOldX = m.x;
        previousX = m.x;
        previousY = m.y;
        leftClick = true;
        pm->ResetView(false);
    } else if (Input::GetMouseButtonUp(0)) {
        leftClick = false;
        pm->ResetView(true);
    }
    if (leftClick) {
        // A previousY of 0 stands for no earlier sample. With the scale at 0.2, a move of 50 right
        // and 10 up calls RotateView(-2, 10).
        if (previousY != 0)
            pm->RotateView(-(m.y - previousY) * TOUCH_SCALE_FACTOR, (m.x - previousX) * TOUCH_SCALE_FACTOR);
        previousX = m.x;
        previousY = m.y;
    }

    if (lightsPressed()) pm->Breaks();
}

}  // namespace sp
