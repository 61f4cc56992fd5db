#include "vehicle/InputTactil.h"

#include "core/Config.h"
#include "platform/vehicle/DrivingButtons.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiButton.h"
#include "vehicle/GuiPad.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GuiSteerWheel.h"
#include "vehicle/InputGyro.h"
#include "vehicle/PlayerMove.h"

namespace sp {

DrivingButtons* InputTactil::buttons() {
    if (!buttons_) buttons_ = DrivingButtons::Instance();
    return buttons_.get();
}

void InputTactil::StartMe() {
    if (GetButtons* gb = GetButtons::Find()) {
        padCenterPad = gb->padCenterPad;
        buttonBreak = gb->buttonBreak;
        buttonHandbrake = gb->buttonHandbrake;
        padLeftPad = gb->padLeftPad;
        padRightPad = gb->padRightPad;
        padSteerPad = gb->padSteerPad;
    }
    inGyro = GetComponent<InputGyro>();
}

void InputTactil::UpdateMe(PlayerMove* pm) {
    if (!pm) return;
    DrivingButtons* db = buttons();
    if (Config::PadMode == 0)
        if (InputGyro* g = inGyro.get()) g->UpdateMe();

    // Throttle, while the throttle pad is held; a lifted finger lets go of it this frame.
    if (GuiPadVertical* p = padLeftPad.get(); p && p->status != Config::touchNone) {
        bool lifted = p->status == Config::touchUp;
        if (lifted) p->ResetPad();
        float gas = db ? db->leftInput : p->position.y;
        pm->Forward(lifted ? 0.0f : gas);
    }

    // Steering by pad mode. The buttons' value is sent every frame in modes 1 and 2, so a
    // released pad or a wheel returning to straight reaches the car.
    switch (Config::PadMode) {
        case 1:
            if (GuiPadHorizontale* p = padRightPad.get(); p && p->status == Config::touchUp) p->ResetPad();
            pm->Turn(db ? db->rightInput : 0.0f);
            break;
        case 2:
            if (GuiSteerWheel* p = padSteerPad.get(); p && p->status == Config::touchUp) p->ResetPad();
            pm->Turn(db ? db->rightInput : 0.0f);
            break;
        default: pm->Turn(inGyro ? inGyro->pitch : 0.0f); break;
    }

    if (GuiButton* hb = buttonHandbrake.get(); hb && hb->status == Config::touchUp) hb->ResetButton();
    pm->Handbrake(db ? db->handbrakeInput : 0.0f);

    // The lights button acts once, on the frame the finger lands.
    if (GuiButton* b = buttonBreak.get()) {
        if (b->status == Config::touchUp) b->ResetButton();
        else if (b->status == Config::touchDown) pm->Breaks();
    }

    // Camera drag: up turns the view down, right turns it right.
    if (GuiPad* c = padCenterPad.get()) {
        if (c->status == Config::touchUp) {
            pm->ResetView(true);
            c->ResetPad();
        } else if (c->status == Config::touchMove) {
            float x = c->position.x, y = c->position.y;
            if (previousY != 0)
                pm->RotateView(-(y - previousY) * TOUCH_SCALE_FACTOR, (x - previousX) * TOUCH_SCALE_FACTOR);
            previousX = x;
            previousY = y;
        } else if (c->status == Config::touchDown) {
            demiTourOldY = c->position.y;
            demiTourOldX = c->position.x;
            previousX = c->position.x;
            previousY = c->position.y;
            pm->ResetView(false);
        }
    }
}

}  // namespace sp
