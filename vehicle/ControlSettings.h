#pragma once
// Response curves of the controls (input magnitude 0..1 to command magnitude), held on
// "Main Camera" as layout data. The car uses the wheel and tilt curves; the others are
// for the helicopter. The defaults are the identity.
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace sp {

class ControlSettings : public Component {
public:
    static AnimationCurve Identity() { return AnimationCurve::Linear(0, 0, 1, 1); }

    AnimationCurve FORWARD_CURVE = Identity();
    AnimationCurve TURN_CURVE = Identity();
    AnimationCurve STRAFE_CURVE = Identity();
    AnimationCurve THRUST_CURVE = Identity();
    AnimationCurve GYRO_CURVE = Identity();
    AnimationCurve TURN_CURVE_STICK = Identity();
    AnimationCurve TURN_CURVE_WHEEL = Identity();
    AnimationCurve TURN_CURVE_TILT = Identity();
};

}  // namespace sp
