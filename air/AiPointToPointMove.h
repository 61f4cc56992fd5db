#pragma once
// The AI copter's autopilot: each call of go(goal) turns, climbs or sinks and flies
// forward towards the goal, letting go of each command once the copter would coast to
// the goal on its own (stopping distance v^2 / 2a). Forward thrust changes only while the
// goal lies within 70 degrees of the nose. Returns the remaining distance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "missions/Param2Point.h"

namespace sp {

class AiMove;
class AiPhysique;
class Transform;

class AiPointToPointMove : public Component {
public:
    float distanceRotationForDcc = 0;
    float distanceTransForDcc = 0;
    float distanceAltitudeForDcc = 0;
    Ref<AiMove> aiMove;
    Ref<AiPhysique> aiPhysique;
    Ref<Transform> ai;  // the copter ("AI")
    Param2Point param;
    float tmpSign = 0;

    float go(const Vector3& goal);

    void Awake() override;
};

}  // namespace sp
