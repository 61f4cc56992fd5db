/*
 * Turns the finger's offset from the zone centre into a value and a knob place, which are limited
 * separately: the value per axis, the knob by the circle or the zone.
 */
#include "vehicle/GuiPadXY.h"

#include "engine/math/Mathf.h"
#include "vehicle/GuiTexture.h"

namespace sp {

GuiTexture* GuiPadXY::picture() const { return guiCenter ? guiCenter.get() : GuiTouchPad::picture(); }

void GuiPadXY::StartMe(float sizePad) {
    readZone();
    touchZoneWDiv2 = touchZone.width * 0.5f;
    touchZoneHDiv2 = touchZone.height * 0.5f;
    knobSize = sizePad * 0.25f;
    cercleMobilePadRayon = touchZoneHDiv2;
    // Comes after the zone and knob size are set, because the reset places the knob from them.
    ResetPad();
    isActive = true;
}

void GuiPadXY::ResetPad() {
    GuiTouchPad::ResetPad();
    position = Vector2::zero();
    targetPosition = Vector2::zero();
    placeKnob(zoneCenter());
}

void GuiPadXY::placeKnob(const Vector2& c) {
    cercleMobilePad = c;
    MobilePadRect = Rect(c.x - knobSize * 0.5f, c.y - knobSize * 0.5f, knobSize, knobSize);
}

void GuiPadXY::onTouch(const Touch& t, bool) {
    Vector2 c = zoneCenter();
    Vector2 d = t.position - c;
    position.x = touchZoneWDiv2 > 0 ? Mathf::Clamp(d.x / touchZoneWDiv2, -1.0f, 1.0f) : 0.0f;
    position.y = touchZoneHDiv2 > 0 ? Mathf::Clamp(d.y / touchZoneHDiv2, -1.0f, 1.0f) : 0.0f;
    targetPosition = position;
    if (isCircle) {
        float len = d.magnitude();
        // Shortens the offset but keeps its direction: with a radius of 100, (120, 160) is 200
        // long and becomes (60, 80), while the value on a zone 200 square is already (1, 1).
        if (len > cercleMobilePadRayon && len > 0) d = d * (cercleMobilePadRayon / len);
    } else {
        d.x = Mathf::Clamp(d.x, -touchZoneWDiv2, touchZoneWDiv2);
        d.y = Mathf::Clamp(d.y, -touchZoneHDiv2, touchZoneHDiv2);
    }
    placeKnob(c + d);
}

void GuiPadXY::onRelease() { placeKnob(zoneCenter()); }

}  // namespace sp
