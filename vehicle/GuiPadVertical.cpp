/*
 * Turns the finger's height into full gas or full reverse, with nothing between.
 */
#include "vehicle/GuiPadVertical.h"

namespace sp {

void GuiPadVertical::StartMe() {
    readZone();
    // A zone at y = 100, 200 high, puts the line at 170.
    PositionY0 = touchZone.y + GasLine * touchZone.height;
    ResetPad();
    isActive = true;
}

void GuiPadVertical::ResetPad() {
    GuiTouchPad::ResetPad();
    position = Vector2::zero();
    targetPosition = Vector2::zero();
}

void GuiPadVertical::onTouch(const Touch& t, bool) {
    position.y = t.position.y >= PositionY0 ? 1.0f : -1.0f;
    targetPosition.y = position.y;
}

}  // namespace sp
