/*
 * Takes the zone straight from myRect and, when a press begins, notes which half of it was hit.
 */
#include "vehicle/GuiButtonRect.h"

namespace sp {

void GuiButtonRect::StartMe() {
    touchZone = myRect;
    ResetPad();
    isActive = true;
}

void GuiButtonRect::onTouch(const Touch& t, bool began) {
    if (!began) return;
    left = t.position.x - touchZone.x < touchZone.width * 0.5f;
    up = t.position.y - touchZone.y < touchZone.height * 0.5f;
}

}  // namespace sp
