#pragma once
// Builds and lays out the on-screen driving controls of a touch screen: the throttle pad
// (up half gas, low part brake/reverse), the left/right pad and the steering wheel (the
// pad mode shows one of them, or none for tilt), a handbrake button, the lights button and
// the camera drag area in the middle. Sizes follow the interface scale.
//
// Left-hand option on (the default): the throttle and handbrake sit under the left thumb
// and the steering under the right one. Off: mirrored. The drag area stays centred.
#include "engine/math/Rect.h"

namespace sp {

class GameObject;
class GetButtons;
class Transform;

class TouchControls {
public:
    // Design sizes on an 800 x 480 screen, scaled by the interface ratio.
    static constexpr float PadSize = 198;
    static constexpr float ButtonSize = 96;
    static constexpr float Margin = 32;

    // Object "TouchControls" with GetButtons, the pad feeder and the driving buttons, and
    // the pads "LeftPad", "RightPad", "SteerPad", "CenterPad", "BreakButton",
    // "HandbrakeButton" below it. Laid out for the current screen.
    static GameObject* Build(Transform* parent = nullptr);
    // Places every pad for a screen of w x h pixels and starts it.
    static void Layout(GetButtons& gb, int w, int h, float ratio, bool leftHand);
    // The camera drag area for a screen (screen pixels, y up).
    static Rect CenterZone(int w, int h, float ratio);
};

}  // namespace sp
