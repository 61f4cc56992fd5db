#pragma once
// Helpers on GUI::matrix().
#include "engine/math/Vector2.h"

namespace sp {

struct GUIUtility {
    // Turns what is drawn next by angle degrees (clockwise on screen) about pivot, a
    // screen point (the turn applies on top of the current matrix).
    static void RotateAroundPivot(float angle, const Vector2& pivot);
    static void ScaleAroundPivot(const Vector2& scale, const Vector2& pivot);
    // Between GUI space (under the current matrix) and screen pixels (top-left origin).
    static Vector2 GUIToScreenPoint(const Vector2& p);
    static Vector2 ScreenToGUIPoint(const Vector2& p);
};

}  // namespace sp
