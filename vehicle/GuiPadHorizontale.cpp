/*
 * Splits steering in two: onTouch only picks the target side, and Update moves the value towards
 * it over time, so a tap gives a small steer and a hold a full one.
 */
#include "vehicle/GuiPadHorizontale.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "vehicle/GuiTexture.h"

namespace sp {

GuiTexture* GuiPadHorizontale::picture() const { return guiCenter ? guiCenter.get() : GuiTouchPad::picture(); }

void GuiPadHorizontale::StartMe() {
    readZone();
    touchZoneWDiv2 = touchZone.width * 0.5f;
    touchZoneHDiv2 = touchZone.height * 0.5f;
    // The base reset is called directly because here the value is cleared as well as the target.
    GuiTouchPad::ResetPad();
    position = Vector2::zero();
    targetPosition = Vector2::zero();
    isActive = true;
}

void GuiPadHorizontale::ResetPad() {
    GuiTouchPad::ResetPad();
    targetPosition = Vector2::zero();
}

void GuiPadHorizontale::onTouch(const Touch& t, bool) {
    float side = t.position.x >= zoneCenter().x ? 1.0f : -1.0f;
    if (side != targetPosition.x) {
        // A new side: the ramp starts again from the middle, unless the value is still
        // on that side from before.
        if (position.x * side <= 0) position.x = 0;
        targetPosition.x = side;
    }
}

void GuiPadHorizontale::Update() {
    float dt = Time::deltaTime();
    // From 0 to full lock takes about 0.45 s (1 / 2.2), and back 0.125 s (1 / 8).
    if (pressed()) position.x = Mathf::MoveTowards(position.x, targetPosition.x, RampSpeed * dt);
    else if (status == 0 && position.x != 0) position.x = Mathf::MoveTowards(position.x, 0.0f, ReturnSpeed * dt);
}

}  // namespace sp
