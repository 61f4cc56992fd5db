#pragma once
// An on-screen steering wheel. The finger turns it by the angle it sweeps around the
// wheel's centre, up to maximumAngle either way; with no finger it returns to straight at
// wheelFreeSpeed degrees per second. Its value `position` is the angle over maximumAngle
// (with Normalize) or the angle itself. It draws its own picture, turned.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "vehicle/GuiTouchPad.h"

namespace sp {

class GuiSteerWheel : public GuiTouchPad {
public:
    float maximumAngle = 200;    // degrees either way
    float wheelFreeSpeed = 400;  // degrees per second back to straight
    Ref<GuiTexture> wheelTexture;
    float wheelAngle = 0;      // degrees, positive clockwise (steering right)
    Rect wheelPosition;        // where the wheel is drawn, interface rectangle (y down)
    float wheelTempAngle = 0;  // finger's angle around the centre at the last sample
    Vector2 guiCenter;         // the wheel's centre in interface coordinates (y down)
    Vector2 wheelCenter;       // the wheel's centre in screen pixels (y up)
    float position = 0;
    bool Normalize = true;
    float touchZoneHDiv2 = 0;
    float touchZoneWDiv2 = 0;
    float colorAlpha = 0.6f;

    void StartMe();
    void ResetPad() override;

    void Update() override;
    void OnGUI() override;

protected:
    GuiTexture* picture() const override;
    void onTouch(const Touch& touch, bool began) override;

private:
    float fingerAngle(const Vector2& p) const;
    void refreshPosition();
};

}  // namespace sp
