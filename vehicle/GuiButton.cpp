/*
 * Sets the button's zone at start and records which half of it a press began in.
 */
#include "vehicle/GuiButton.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"

namespace sp {

void GuiButton::StartMe() {
    readZone();
    Vector3 p = transform()->position();
    // readZone has just reloaded the zone from the picture, so with a picture present a second
    // StartMe does not add the shift twice.
    touchZone.x += p.x * float(Screen::width());
    touchZone.y += p.y * float(Screen::height());
    ResetPad();
    isActive = true;
}

void GuiButton::onTouch(const Touch& t, bool began) {
    if (!began) return;
    left = t.position.x - touchZone.x < touchZone.width * 0.5f;
    up = t.position.y - touchZone.y < touchZone.height * 0.5f;
}

}  // namespace sp
