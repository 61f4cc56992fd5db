#include "content/SplashSkip.h"

#include "ads/SplashPanel.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace sp {

namespace {
bool pressed() {
    if (Input::anyKeyDown()) return true;  // keys and mouse buttons
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) return true;
    for (GamepadButton b : {GamepadButton::South, GamepadButton::East, GamepadButton::Start, GamepadButton::Back})
        if (Input::GetGamepadButtonDown(0, b)) return true;
    return false;
}
}  // namespace

void SplashSkip::Update() {
    if (!skipped_ && pressed()) skipped_ = true;
    if (!skipped_) return;
    SplashPanel* p = panel.get();
    if (!p || !p->load() || p->load()->isDone()) return;
    // The held load waits at 0.9 for its go; a skip gives it as soon as it gets there.
    if (p->load()->progress() >= 0.9f - 1e-4f) p->load()->allowSceneActivation = true;
}

}  // namespace sp
