#pragma once
// The tilt of the phone as two normalised values for the tilt pad mode. `pitch` is the
// side tilt (a.x x 90 degrees, full at maxPitch) and is absolute. `roll` is the front/back
// tilt relative to a neutral that follows how the player holds the phone while the car
// waits for the first throttle (step 5), and is frozen once driving.
#include "engine/core/Component.h"

namespace sp {

class InputGyro : public Component {
public:
    float defaultRoll = 0;
    float pitch = 0, roll = 0;          // -1..1
    float pitchReal = 0, rollReal = 0;  // degrees
    float maxPitch = 35;
    float maxRoll = 20;

    void StartMe() {}
    void UpdateMe();
    void ResetRoll() { defaultRoll = rollReal; }
};

}  // namespace sp
