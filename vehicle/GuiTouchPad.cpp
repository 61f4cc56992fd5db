/*
 * Turns touches into one pad's status: a touch that begins in the zone claims the pad by its
 * finger id, and later phases count only for that id. A lift leaves status at touchUp with the id
 * still stored, so the reader of the status has to call ResetPad to return the pad to rest.
 */
#include "vehicle/GuiTouchPad.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "vehicle/GuiTexture.h"

namespace sp {

GuiTexture* GuiTouchPad::picture() const { return GetComponent<GuiTexture>(); }

void GuiTouchPad::readZone() {
    if (GuiTexture* p = picture()) touchZone = p->pixelInset;
}

bool GuiTouchPad::inZone(const Vector2& p) const {
    // All four edges count as inside.
    return p.x >= touchZone.x && p.x <= touchZone.x + touchZone.width && p.y >= touchZone.y &&
           p.y <= touchZone.y + touchZone.height;
}

void GuiTouchPad::UpdateMe(const Touch& t) {
    if (!isActive) return;
    if (t.phase == TouchPhase::Began) {
        if (inZone(t.position)) {
            status = Config::touchDown;
            lastFingerId = t.fingerId;
            onTouch(t, true);
        } else if (t.fingerId == lastFingerId) {
            // The id was given back by a finger that has gone; this new one is not ours.
            lastFingerId = -1;
        }
        return;
    }
    // An id of -1 means no finger owns the pad.
    if (lastFingerId < 0 || t.fingerId != lastFingerId) return;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        // Status is set before the hook runs, so an override of onRelease already sees the lift.
        status = Config::touchUp;
        onRelease();
    } else {
        status = Config::touchMove;
        onTouch(t, false);
    }
}

void GuiTouchPad::ResetPad() {
    status = Config::touchNone;
    lastFingerId = -1;
}

void GuiTouchPad::setActive(bool on) {
    isActive = on;
    if (!on) ResetPad();
}

}  // namespace sp
