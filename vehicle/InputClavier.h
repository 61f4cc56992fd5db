#pragma once
// The desktop device: keyboard, gamepad and mouse, plus the on-screen driving buttons.
// Throttle is the "Vertical" axis (up/W, down/S, the triggers, the d-pad's up and down),
// steering the "Horizontal" axis (left/right, A/D, the left stick, the d-pad), the
// handbrake the "Brake" button (Space, the pad's bottom face button) and the lights the
// "Lights" button (L, the pad's top face button), all remappable in the input bindings.
// Dragging with the left mouse button swings the camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class DrivingButtons;
class GuiPad;
class PlayerMove;

class InputClavier : public Component {
public:
    static constexpr const char* ThrottleAxis = "Vertical";
    static constexpr const char* SteerAxis = "Horizontal";
    static constexpr const char* HandbrakeButton = "Brake";
    static constexpr const char* LightsButton = "Lights";

    float previousX = 0, previousY = 0;
    float demiTourOldY = 0, demiTourOldX = 0;
    bool leftClick = false;
    float TOUCH_SCALE_FACTOR = 0.2f;
    Ref<GuiPad> padCenterPad;

    void StartMe();
    void UpdateMe(PlayerMove* playerMove);

    // Key and pad readings of this frame, before they are mixed with the driving buttons.
    static float throttleAxis();
    static float steerAxis();
    static bool handbrakeHeld();
    static bool lightsPressed();

private:
    DrivingButtons* buttons();
    Ref<DrivingButtons> buttons_;
};

}  // namespace sp
