#pragma once
// A plain touch area, used as the camera drag zone in the middle of the screen. With
// Normalize its value is the finger's offset from the zone centre over the half sizes
// (each -1..1); without, the finger's position in screen pixels.
#include "engine/core/Ref.h"
#include "vehicle/GuiTouchPad.h"

namespace sp {

class GuiPad : public GuiTouchPad {
public:
    Ref<GuiTexture> guiCenter;  // the zone's picture (else one on this object)
    Vector2 position;
    bool Normalize = false;
    float touchZoneHDiv2 = 0;
    float touchZoneWDiv2 = 0;

    void StartMe();
    void ResetPad() override;

protected:
    GuiTexture* picture() const override;
    void onTouch(const Touch& touch, bool began) override;
};

}  // namespace sp
