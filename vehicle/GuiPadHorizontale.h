#pragma once
// The left/right steering pad: the side of the centre the finger is on sets a target of
// -1 or +1; the value ramps towards it at 2.2 per second, starting again from 0 when the
// finger changes side, and falls back to 0 at 8 per second once no finger holds it.
#include "engine/core/Ref.h"
#include "vehicle/GuiTouchPad.h"

namespace sp {

class GuiPadHorizontale : public GuiTouchPad {
public:
    static constexpr float RampSpeed = 2.2f;
    static constexpr float ReturnSpeed = 8.0f;

    Ref<GuiTexture> guiCenter;
    Vector2 position;
    Vector2 targetPosition;
    float touchZoneHDiv2 = 0;
    float touchZoneWDiv2 = 0;

    void StartMe();
    // Only the target goes back to 0: the value falls back on its own.
    void ResetPad() override;

    void Update() override;

protected:
    GuiTexture* picture() const override;
    void onTouch(const Touch& touch, bool began) override;
};

}  // namespace sp
