#pragma once
// A throttle slider (the helicopter's collective): above PositionY0 the finger's height
// over SizeYTop sets a target of 0..1 (below it the target stays); the value follows it at
// 3 per second, and the knob picture follows the value.
#include <memory>

#include "engine/math/Rect.h"
#include "vehicle/GuiTouchPad.h"

namespace sp {

class Texture;

class GuiPadThrotle : public GuiTouchPad {
public:
    static constexpr float FollowSpeed = 3.0f;

    Vector2 position;
    Vector2 targetPosition;
    std::shared_ptr<Texture> PadGround;  // knob pictures on the ground / in flight
    std::shared_ptr<Texture> PadFly;
    Rect MobilePadRect;     // the knob, screen pixels, y up
    float PositionY0 = 0;   // zone bottom + SizeYBot
    float SizeYTop = 0;     // the travel above PositionY0
    float SizeYBot = 0;     // dead band at the bottom; 0: 15 % of the zone
    Rect VirtualTouchRect;  // the zone when set; else the picture's
    float knobWidth = 0, knobHeight = 0;

    void StartMe();
    void ResetPad() override;
    // Puts the value (and target) at y directly.
    void ThrottleCmdSet(float y);

    void Update() override;

protected:
    void onTouch(const Touch& touch, bool began) override;

private:
    void placeKnob();
};

}  // namespace sp
