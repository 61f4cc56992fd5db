#pragma once
// One finger on the screen, as the game sees it for one frame. Positions are pixels
// with the origin at the bottom-left of the screen (y up), like the mouse.
#include "engine/math/Vector2.h"

namespace sp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;  // small and stable while the finger is down; reused afterwards
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;  // 2 for the second quick tap on the same spot, ...
};

const char* TouchPhaseName(TouchPhase p);

}  // namespace sp
