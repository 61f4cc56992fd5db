#pragma once
// A joystick: the value is the finger's offset from the centre over the half sizes (each
// -1..1). The knob, a quarter of the pad size, follows the finger, held inside a circle of
// half the zone height (isCircle) or inside the zone, and goes back to the centre when the
// finger lifts.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "vehicle/GuiTouchPad.h"

namespace sp {

class Texture;

class GuiPadXY : public GuiTouchPad {
public:
    Ref<GuiTexture> guiCenter;
    Vector2 position;
    Vector2 targetPosition;
    std::shared_ptr<Texture> knobTexture;
    float knobSize = 0;
    Rect MobilePadRect;       // the knob, screen pixels, y up
    Vector2 cercleMobilePad;  // the knob's centre
    float cercleMobilePadRayon = 0;
    bool isCircle = true;
    float touchZoneHDiv2 = 0;
    float touchZoneWDiv2 = 0;

    void StartMe(float sizePad);
    void ResetPad() override;

protected:
    GuiTexture* picture() const override;
    void onTouch(const Touch& touch, bool began) override;
    void onRelease() override;

private:
    void placeKnob(const Vector2& centre);
};

}  // namespace sp
