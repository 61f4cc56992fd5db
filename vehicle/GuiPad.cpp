/*
 * Turns a touch into `position`: the raw screen point, or, with Normalize, an offset scaled by the
 * half sizes that StartMe stores.
 */
#include "vehicle/GuiPad.h"

#include "engine/math/Mathf.h"
#include "vehicle/GuiTexture.h"

namespace sp {

GuiTexture* GuiPad::picture() const { return guiCenter ? guiCenter.get() : GuiTouchPad::picture(); }

void GuiPad::StartMe() {
    readZone();
    touchZoneWDiv2 = touchZone.width * 0.5f;
    touchZoneHDiv2 = touchZone.height * 0.5f;
    ResetPad();
    isActive = true;
}

void GuiPad::ResetPad() {
    GuiTouchPad::ResetPad();
    position = Vector2::zero();
}

void GuiPad::onTouch(const Touch& t, bool) {
    if (!Normalize) {
        position = t.position;
        return;
    }
    Vector2 c = zoneCenter();
    // With a half width of 100, a finger 150 right of the centre clamps to 1; an empty zone gives
    // 0.
    position.x = touchZoneWDiv2 > 0 ? Mathf::Clamp((t.position.x - c.x) / touchZoneWDiv2, -1.0f, 1.0f) : 0.0f;
    position.y = touchZoneHDiv2 > 0 ? Mathf::Clamp((t.position.y - c.y) / touchZoneHDiv2, -1.0f, 1.0f) : 0.0f;
}

}  // namespace sp
