/*
 * Links the touch pads to DrivingButtons in a fixed order each frame: layout first, then the pad
 * list, then the touches, and the buttons last. The pads therefore judge a touch against their
 * current zones, and the buttons read what the pads made of this frame's touches. The pads are
 * gathered at the start and again when the child count changes.
 */
#include "vehicle/GuiPadFeeder.h"

#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "platform/vehicle/DrivingButtons.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiButton.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GuiSteerWheel.h"
#include "vehicle/TouchControls.h"

namespace sp {

namespace {
// A missing, hidden or disabled pad counts as not held, so hiding a pad lets go of its button.
template <class P>
bool held(const Ref<P>& p) {
    return p && p->isActiveAndEnabled() && p->pressed();
}
}  // namespace

void GuiPadFeeder::Start() {
    buttons_ = GetComponent<GetButtons>();
    if (!buttons_) buttons_ = GetButtons::Find();
    driving_ = GetComponent<DrivingButtons>();
    if (!driving_) driving_ = DrivingButtons::Instance();
    collectPads();
}

void GuiPadFeeder::collectPads() {
    pads_.clear();
    for (GuiTouchPad* p : GetComponentsInChildren<GuiTouchPad>(true)) pads_.push_back(p);
    childCount_ = transform()->childCount();
}

void GuiPadFeeder::Update() {
    GetButtons* gb = buttons_.get();
    // The stored size starts at -1, so the first Update with relayout on does a layout.
    if (relayout && gb && (Screen::width() != width_ || Screen::height() != height_ || Config::leftHand != leftHand_)) {
        width_ = Screen::width();
        height_ = Screen::height();
        leftHand_ = Config::leftHand;
        TouchControls::Layout(*gb, width_, height_, Config::WidthRatio, leftHand_);
    }
    if (transform()->childCount() != childCount_) collectPads();
    if (InputModule* input = runtime().module<InputModule>())
        for (const Touch& t : input->touches())
            for (const Ref<GuiTouchPad>& p : pads_)
                if (p && p->isActiveAndEnabled()) p->UpdateMe(t);
    if (gb && driving_) pressButtons(*gb, *driving_);
}

void GuiPadFeeder::pressButtons(GetButtons& gb, DrivingButtons& db) {
    bool throttle = held(gb.padLeftPad);
    float y = throttle ? gb.padLeftPad->position.y : 0.0f;
    // Both directions are set every frame, which also releases them; a y of exactly 0 presses
    // neither.
    db.SetPressed(DrivingButton::Gas, throttle && y > 0);
    db.SetPressed(DrivingButton::Brake, throttle && y < 0);
    bool side = held(gb.padRightPad);
    // Reads the target, not the ramped value: the target jumps to -1 or +1 with the finger, so the
    // button changes at once.
    float x = side ? gb.padRightPad->targetPosition.x : 0.0f;
    db.SetPressed(DrivingButton::Right, side && x > 0);
    db.SetPressed(DrivingButton::Left, side && x < 0);
    db.useSteeringWheel = Config::PadMode == 2;
    GuiSteerWheel* w = gb.padSteerPad.get();
    db.SetSteeringWheel(w && w->isActiveAndEnabled() ? w->position : 0.0f);
    db.SetPressed(DrivingButton::Handbrake, held(gb.buttonHandbrake));
}

}  // namespace sp
