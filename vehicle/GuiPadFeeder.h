#pragma once
// Feeds each frame's touches to the on-screen pads below its object and presses the
// driving buttons from what the pads hold: the throttle pad presses gas or brake, the
// left/right pad left or right, the wheel sets the buttons' wheel value, the handbrake
// button the handbrake. It sits on the controls' root before the driving buttons, so the
// buttons see this frame's presses, and lays the pads out again when the screen size or
// the left-hand option changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class DrivingButtons;
class GetButtons;
class GuiTouchPad;

class GuiPadFeeder : public Component {
public:
    bool relayout = true;  // follow screen size and left-hand changes

    void Start() override;
    void Update() override;

private:
    void pressButtons(GetButtons& gb, DrivingButtons& db);
    void collectPads();
    Ref<GetButtons> buttons_;
    Ref<DrivingButtons> driving_;
    int width_ = -1, height_ = -1;
    bool leftHand_ = false;
    std::vector<Ref<GuiTouchPad>> pads_;  // every pad below, hidden ones too
    int childCount_ = -1;
};

}  // namespace sp
