#pragma once
// The touch device (phones and tablets): the on-screen pads and the tilt, turned into the
// command layer's commands every frame. Throttle and steering values come from the driving
// buttons; the pads' statuses gate them. Pad modes: 0 tilt, 1 left/right pad, 2 wheel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class DrivingButtons;
class GuiButton;
class GuiPad;
class GuiPadHorizontale;
class GuiPadVertical;
class GuiSteerWheel;
class InputGyro;
class PlayerMove;

class InputTactil : public Component {
public:
    Ref<GuiPadVertical> padLeftPad;
    Ref<GuiPadHorizontale> padRightPad;
    Ref<GuiSteerWheel> padSteerPad;
    Ref<GuiPad> padCenterPad;
    Ref<GuiButton> buttonBreak;
    Ref<GuiButton> buttonHandbrake;
    float demiTourOldY = 0, demiTourOldX = 0;
    float previousX = 0, previousY = 0;  // pixels
    float TOUCH_SCALE_FACTOR = 0.2f;
    Ref<InputGyro> inGyro;

    void StartMe();
    void UpdateMe(PlayerMove* playerMove);

    void Start() override { StartMe(); }

private:
    DrivingButtons* buttons();
    Ref<DrivingButtons> buttons_;
};

}  // namespace sp
