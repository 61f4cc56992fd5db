#pragma once
// The pointers the interface reacts to in one frame: the mouse's left button and every
// touch, in GUI space (pixels, origin top-left, y down). Read from Input once per frame.
#include <vector>

#include "engine/math/Vector2.h"

namespace sp {

struct UIPointer {
    static constexpr int kMouseId = -1;
    int id = kMouseId;      // -1 the mouse, else the touch's fingerId
    Vector2 position;       // GUI space
    Vector2 delta;          // GUI space, since the previous frame
    bool down = false;      // pressed this frame
    bool up = false;        // released this frame
    bool held = false;      // pressed now (including this frame's press)
    bool canceled = false;  // the touch was cancelled: no click
    bool isMouse() const { return id == kMouseId; }
};

class UIPointers {
public:
    // Reads Input; screenHeight converts its bottom-left origin to GUI space.
    void Poll(int screenHeight);
    const std::vector<UIPointer>& all() const { return pointers_; }
    const UIPointer* mouse() const;
    bool mousePresent() const { return mousePresent_; }

private:
    std::vector<UIPointer> pointers_;
    Vector2 lastMouse_;
    bool haveLastMouse_ = false;
    bool mousePresent_ = false;
};

}  // namespace sp
