#pragma once
// Shared fixture pieces for the interface tests: a runtime with the UI module, a
// component whose OnGUI runs a lambda, and pointer injection in GUI coordinates.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UIModule.h"

namespace sp::test {

class GuiProbe : public Component {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

inline RuntimeOptions uiOptions(int w = 800, int h = 480) {
    RuntimeOptions o;
    o.persistent = false;
    o.seed = 1;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

// GUI space (top-left origin) -> input space (bottom-left origin).
inline Vector2 toInput(const Vector2& gui) { return {gui.x, float(Screen::height()) - gui.y}; }

inline void mouseDown(const Vector2& gui) { Input::InjectMouseButton(0, true, toInput(gui)); }
inline void mouseUp(const Vector2& gui) { Input::InjectMouseButton(0, false, toInput(gui)); }
inline void mouseMove(const Vector2& gui) { Input::InjectMouseMove(toInput(gui)); }
inline void touch(int finger, TouchPhase phase, const Vector2& gui) { Input::InjectTouch(finger, phase, toInput(gui)); }

// A full click: press in one frame, release in the next.
inline void click(Runtime& rt, const Vector2& gui) {
    mouseMove(gui);
    mouseDown(gui);
    rt.Tick(1.0f / 45);
    mouseUp(gui);
    rt.Tick(1.0f / 45);
}

}  // namespace sp::test
