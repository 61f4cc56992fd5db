#pragma once
// What every on-screen pad and button shares: a touch zone in screen pixels (y up), the
// status of the finger that owns it and that finger's id. A pad is pressed only by a
// touch that BEGINS inside its zone; that finger then owns it until it lifts, wherever it
// slides. Status: 0 none, 1 the touch began inside this frame, 2 the same finger moved
// or stayed, 5 it lifted or was cancelled (the device resets the pad after reading 5).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace sp {

class GuiTexture;

class GuiTouchPad : public Component {
public:
    Rect touchZone;  // screen pixels, y up
    int status = 0;
    int lastFingerId = -1;
    bool isActive = false;

    // Feeds one touch of this frame. A pad that is not active ignores it.
    void UpdateMe(const Touch& touch);
    // Status 0, no finger, values back to rest.
    virtual void ResetPad();
    // false also resets the pad.
    void setActive(bool on);
    bool pressed() const { return status == 1 || status == 2; }
    bool inZone(const Vector2& p) const;
    Vector2 zoneCenter() const { return {touchZone.x + touchZone.width * 0.5f, touchZone.y + touchZone.height * 0.5f}; }

protected:
    // The picture the zone comes from: by default a GuiTexture on the pad's object.
    virtual GuiTexture* picture() const;
    // Reads the zone from the picture (unchanged when there is none).
    void readZone();
    // After status 1 or 2, with the owning finger.
    virtual void onTouch(const Touch& /*touch*/, bool /*began*/) {}
    // When the owning finger lifts (status 5).
    virtual void onRelease() {}
};

}  // namespace sp
