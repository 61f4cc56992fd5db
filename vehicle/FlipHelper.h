#pragma once
// Rights the player's car after a roll-over: while driving (step 1), a car whose up axis
// has not pointed upwards for more than MaxFlippedTime is lifted 2 m and set on its
// wheels, keeping only its heading. It repeats if the car lands upside down again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Transform;

class FlipHelper : public Component {
public:
    float MaxFlippedTime = 1.5f;
    float m_LastTimeUp = 0;
    Ref<Transform> thisTransform;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace sp
