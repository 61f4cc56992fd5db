/*
 * Rebuilds the frame's pointer list from Input, the mouse first and then the touches, with y
 * flipped to run downwards. The last mouse position is kept between polls to work out the mouse's
 * delta.
 */
#include "engine/ui/UIPointers.h"

#include "engine/input/Input.h"

namespace sp {

void UIPointers::Poll(int screenHeight) {
    pointers_.clear();
    const float h = float(screenHeight);
    // At a screen height of 600, an Input y of 500 becomes 100.
    auto toGui = [h](Vector2 p) { return Vector2(p.x, h - p.y); };

    // When the mouse is already reported as a touch, reading it twice would click twice.
    mousePresent_ = !Input::mouseActsAsTouch();
    if (mousePresent_) {
        Vector3 m = Input::mousePosition();
        UIPointer p;
        p.id = UIPointer::kMouseId;
        p.position = toGui({m.x, m.y});
        // The first poll has no earlier position, so the delta is zero instead of a jump.
        p.delta = haveLastMouse_ ? p.position - lastMouse_ : Vector2();
        p.down = Input::GetMouseButtonDown(0);
        p.up = Input::GetMouseButtonUp(0);
        p.held = Input::GetMouseButton(0) || p.down;
        lastMouse_ = p.position;
        haveLastMouse_ = true;
        pointers_.push_back(p);
    }
    int n = Input::touchCount();
    for (int i = 0; i < n; ++i) {
        Touch t = Input::GetTouch(i);
        // Negative ids would clash with the mouse's -1.
        if (t.fingerId < 0) continue;
        UIPointer p;
        p.id = t.fingerId;
        p.position = toGui(t.position);
        // A delta has no origin, so just the sign of y changes.
        p.delta = {t.deltaPosition.x, -t.deltaPosition.y};
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.canceled = t.phase == TouchPhase::Canceled;
        p.held = !p.up || p.down;
        pointers_.push_back(p);
    }
}

const UIPointer* UIPointers::mouse() const {
    for (const UIPointer& p : pointers_)
        if (p.isMouse()) return &p;
    return nullptr;
}

}  // namespace sp
