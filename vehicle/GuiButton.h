#pragma once
// An on-screen button. Its zone is its picture's rectangle shifted by the object's
// position times the screen size (a position of (0.5, 0) moves it half a screen right).
// When pressed, `left` tells whether the finger is in the left half of the zone and `up`
// whether it is in the lower half measured from the zone's y (set when the touch begins).
#include "vehicle/GuiTouchPad.h"

namespace sp {

class GuiButton : public GuiTouchPad {
public:
    bool left = false;
    bool up = false;

    GuiButton() { isActive = true; }
    void StartMe();
    void ResetButton() { ResetPad(); }

protected:
    void onTouch(const Touch& touch, bool began) override;
};

}  // namespace sp
