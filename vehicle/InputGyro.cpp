/*
 * Converts the accelerometer reading to degrees, subtracts the neutral roll and scales both tilts
 * to -1..1.
 */
#include "vehicle/InputGyro.h"

#include <cmath>

#include "core/Config.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace sp {

void InputGyro::UpdateMe() {
    Vector3 a = Input::acceleration();
    // An unusable reading is treated as the phone lying flat, face up.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.z)) a = Vector3(0, 0, -1);
    pitchReal = a.x * 90;
    rollReal = a.y * -90;
    if (a.z * 90 > 0) {  // screen facing down
        // Continues the angle past 90: a.y of -0.5 gives 45 face up but 135 face down.
        float y = a.y * 90;
        if (y < 0) rollReal = y + 180;
        else if (y > 0) rollReal = y - 180;
    }
    if (Config::Step == Config::stepInGameButNotReady) defaultRoll = rollReal;
    roll = rollReal - defaultRoll;
    // Takes the short way round: 170 against a neutral of -170 is 340, which becomes -20.
    if (roll > 180) roll -= 360;
    else if (roll < -180) roll += 360;
    pitch = maxPitch > 0 ? Mathf::Clamp(pitchReal, -maxPitch, maxPitch) / maxPitch : 0.0f;
    roll = maxRoll > 0 ? Mathf::Clamp(roll, -maxRoll, maxRoll) / maxRoll : 0.0f;
}

}  // namespace sp
