#pragma once
// An on-screen button whose zone is given directly in myRect (screen pixels, y up).
#include "engine/math/Rect.h"
#include "vehicle/GuiTouchPad.h"

namespace sp {

class GuiButtonRect : public GuiTouchPad {
public:
    Rect myRect;
    bool left = false;
    bool up = false;

    GuiButtonRect() { isActive = true; }
    void StartMe();
    void ResetButton() { ResetPad(); }

    void Awake() override { touchZone = myRect; }

protected:
    void onTouch(const Touch& touch, bool began) override;
};

}  // namespace sp
