#pragma once
// The helicopter's head-up display and on-screen sticks, shown while the player flies:
// height above the ground, speed, engine state and the two touch sticks (left: altitude
// up/down and turn; right: forward/back and strafe) with the repair and second-button
// pads. The sticks write the touch values the helicopter's device adds to the keys.
// The light copter's pad has its own HUD (`copter` set instead of `heli`): height, speed,
// landed or flying, the same sticks, and a button back to the pad after a fall.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace sp {

class CopterPhysique;
class HeliInput;
class HelicopterController;

class HeliHud : public Component {
public:
    static constexpr float StickRadius = 80;  // design pixels on the 800 x 480 screen
    Ref<HelicopterController> heli;
    Ref<CopterPhysique> copter;

    // The height / speed / state box at the top (GUI pixels, y down).
    static Rect readoutRect();
    // Stick centres and radius in screen pixels, origin bottom-left (as touches are).
    Vector2 leftCentre() const;
    Vector2 rightCentre() const;
    float radius() const;
    // A stick's value for a finger at `p` (each axis -1..1).
    Vector2 StickValue(const Vector2& centre, const Vector2& p) const;

    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

private:
    HeliInput* device() const;
    // The light copter's read-out: height above what is below, speed, state.
    std::string copterLine() const;
    int leftFinger_ = -1, rightFinger_ = -1;
    Vector2 left_, right_;
};

}  // namespace sp
