/*
 * Routes the static input calls to the current runtime's InputModule. Reads look the module up on
 * each call, through mod() or game(), and fall back to an idle value when that gives null. Calls
 * that change settings or inject events go through inj(), which installs the module first.
 * Injected events are not applied on the spot: each is queued as a closure that receives the
 * module when it runs.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"

namespace sp {

namespace {
// Null both without a runtime and without the module, so callers have one pointer to test.
InputModule* mod() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->module<InputModule>() : nullptr;
}
// What game code reads: nothing while a full-screen overlay holds the keys (mouse and touches
// are read through mod(), they stay live for the overlay's buttons).
InputModule* game() {
    InputModule* m = mod();
    // To callers an overlay looks the same as a missing module: keys up, axes at 0.
    return m && !m->heldByOverlay() ? m : nullptr;
}
// Injection makes sure there is something to inject into.
InputModule& inj() { return InputModule::Install(Runtime::Current()); }
}  // namespace

bool Input::GetKey(KeyCode k) { return game() && game()->key(k); }
bool Input::GetKeyDown(KeyCode k) { return game() && game()->keyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return game() && game()->keyUp(k); }
bool Input::anyKey() { return game() && game()->anyKey(); }
bool Input::anyKeyDown() { return game() && game()->anyKeyDown(); }
std::string Input::inputString() { return game() ? game()->inputString() : std::string(); }

Vector3 Input::mousePosition() { return mod() ? mod()->mousePosition() : Vector3(); }
Vector2 Input::mouseScrollDelta() { return mod() ? mod()->mouseScrollDelta() : Vector2(); }
bool Input::GetMouseButton(int b) { return mod() && mod()->mouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return mod() && mod()->mouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return mod() && mod()->mouseButtonUp(b); }

int Input::touchCount() { return mod() ? int(mod()->touches().size()) : 0; }
// An index outside the list gets a default Touch, so callers may probe without asking touchCount()
// first.
Touch Input::GetTouch(int i) {
    if (InputModule* m = mod()) {
        const auto& t = m->touches();
        if (i >= 0 && i < int(t.size())) return t[size_t(i)];
    }
    return Touch{};
}
std::vector<Touch> Input::touches() { return mod() ? mod()->touches() : std::vector<Touch>(); }
void Input::SetMouseActsAsTouch(bool on) { inj().SetMouseActsAsTouch(on); }
bool Input::mouseActsAsTouch() { return mod() && mod()->mouseActsAsTouch(); }

// The fallback is a device lying flat at rest, not a zero vector, so tilt reads as level.
Vector3 Input::acceleration() { return game() ? game()->acceleration() : Vector3(0, 0, -1); }

float Input::GetAxis(const std::string& n) { return game() ? game()->axis(n) : 0.0f; }
float Input::GetAxisRaw(const std::string& n) { return game() ? game()->axisRaw(n) : 0.0f; }
bool Input::GetButton(const std::string& n) { return game() && game()->button(n); }
bool Input::GetButtonDown(const std::string& n) { return game() && game()->buttonDown(n); }
bool Input::GetButtonUp(const std::string& n) { return game() && game()->buttonUp(n); }
bool Input::backKeyDown() { return game() && game()->backKeyDown(); }

// Count and name come from mod(), so pads stay listed while an overlay holds the keys, although
// their axes and buttons read as idle.
int Input::gamepadCount() { return mod() ? mod()->gamepadCount() : 0; }
float Input::GetGamepadAxis(int p, GamepadAxis a) { return game() ? game()->gamepadAxis(p, a) : 0.0f; }
bool Input::GetGamepadButton(int p, GamepadButton b) { return game() && game()->gamepadButton(p, b); }
bool Input::GetGamepadButtonDown(int p, GamepadButton b) { return game() && game()->gamepadButtonDown(p, b); }
bool Input::GetGamepadButtonUp(int p, GamepadButton b) { return game() && game()->gamepadButtonUp(p, b); }
std::string Input::GetGamepadName(int p) { return mod() ? mod()->gamepadName(p) : std::string(); }

// Returned by value: edits to the result take effect only once they go back through SetBindings.
InputBindings Input::bindings() { return mod() ? mod()->bindings() : InputBindings::Defaults(); }
void Input::SetBindings(const InputBindings& b) { inj().SetBindings(b); }
void Input::ResetBindings() { inj().ResetBindings(); }

void Input::InjectKey(KeyCode k, bool down) {
    // Captured by value, since the closure runs after this call has returned.
    inj().Queue([k, down](InputModule& m) { m.OnKey(k, down); });
}
void Input::InjectMouseButton(int b, bool down, Vector2 pos) {
    inj().Queue([b, down, pos](InputModule& m) {
        // The move goes first so that the button event is handled with the pointer already at pos.
        m.OnMouseMove(pos);
        m.OnMouseButton(b, down);
    });
}
void Input::InjectMouseMove(Vector2 pos) {
    inj().Queue([pos](InputModule& m) { m.OnMouseMove(pos); });
}
void Input::InjectMouseScroll(Vector2 d) {
    inj().Queue([d](InputModule& m) { m.OnMouseWheel(d); });
}
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 pos) {
    // Dropped before inj() is reached, so a negative id does not even install the module; -1 is
    // the id GetTouch gives for no touch.
    if (fingerId < 0) return;
    inj().Queue([fingerId, phase, pos](InputModule& m) {
        m.OnTouch(InputModule::TouchSource::Injected, 0, fingerId, phase, pos);
    });
}
void Input::InjectText(const std::string& utf8) {
    inj().Queue([utf8](InputModule& m) { m.OnText(utf8); });
}
void Input::InjectAcceleration(Vector3 g) {
    // The pointer is to the closure's own copy of g and is good only while the closure lives;
    // null, below, clears the override.
    inj().Queue([g](InputModule& m) { m.SetInjectedAcceleration(&g); });
}
void Input::ClearInjectedAcceleration() {
    inj().Queue([](InputModule& m) { m.SetInjectedAcceleration(nullptr); });
}
void Input::InjectAxis(const std::string& name, float value) {
    // Passing a pointer tells an override of 0 from no override: a value of 0 holds the axis at 0,
    // null releases it.
    inj().Queue([name, value](InputModule& m) { m.SetInjectedAxis(name, &value); });
}
void Input::ClearInjectedAxis(const std::string& name) {
    inj().Queue([name](InputModule& m) { m.SetInjectedAxis(name, nullptr); });
}
void Input::ClearInjectedAxes() {
    inj().Queue([](InputModule& m) { m.ClearInjectedAxes(); });
}
void Input::InjectButton(const std::string& name, bool down) {
    inj().Queue([name, down](InputModule& m) { m.SetInjectedButton(name, down); });
}
void Input::InjectFocus(bool focused) {
    inj().Queue([focused](InputModule& m) { m.OnFocus(focused); });
}
void Input::InjectGamepadConnected(int pad, bool connected) {
    // Asking for the slot with true is all that connecting takes, and the axis and button calls
    // below do the same, so an explicit connect is optional. Removal asks with false.
    inj().Queue([pad, connected](InputModule& m) {
        if (connected) m.InjectedPadSlot(pad, true);
        else m.OnPadRemoved(m.InjectedPadSlot(pad, false));
    });
}
void Input::InjectGamepadAxis(int pad, GamepadAxis a, float v) {
    inj().Queue([pad, a, v](InputModule& m) { m.OnPadAxis(m.InjectedPadSlot(pad, true), a, v); });
}
void Input::InjectGamepadButton(int pad, GamepadButton b, bool down) {
    inj().Queue([pad, b, down](InputModule& m) { m.OnPadButton(m.InjectedPadSlot(pad, true), b, down); });
}

}  // namespace sp
