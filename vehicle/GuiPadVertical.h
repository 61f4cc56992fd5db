#pragma once
// The throttle pad: a finger at or above PositionY0 (35 % up the zone) gives +1 (gas),
// below it -1 (brake and reverse).
#include "vehicle/GuiTouchPad.h"

namespace sp {

class GuiPadVertical : public GuiTouchPad {
public:
    static constexpr float GasLine = 0.35f;  // of the zone height, from its bottom

    Vector2 position;
    Vector2 targetPosition;
    float PositionY0 = 0;

    void StartMe();
    void ResetPad() override;

protected:
    void onTouch(const Touch& touch, bool began) override;
};

}  // namespace sp
