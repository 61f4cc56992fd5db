#pragma once
// One check zone of an opponent's route: its child points are where the car may aim, and
// it names the next check. The car passes it once closer than minDistanceOK.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Transform;

class AIChecks : public Component {
public:
    Ref<AIChecks> nextId;                // null: the last check
    float minDistanceOK = 20;            // m
    std::vector<Ref<Transform>> allPos;  // empty: the children, found when it wakes

    // The point to aim at. Mode 2: child 0 or 1 at random; mode 0, or on the last check, a
    // random child; mode 1: the child nearest (on the ground) to `lastGoal`. With fewer
    // than two points: zero.
    Vector3 getGoal(int mode, const Vector3& lastGoal) const;

    void Awake() override;
};

}  // namespace sp
