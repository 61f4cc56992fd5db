#pragma once
// Root component of the player's car. When the car is created it resets the per-spawn
// game state (step, result stars, interstitial flag) and lets the game audio play again
// unless the player muted everything. The input chain and back-key handling hang off it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class CarPhysics;
class PlayerMove;
class GameObject;

class MyPlayerManager : public Component {
public:
    Ref<PlayerMove> playerMove;
    Ref<CarPhysics> carPhysics;
    Ref<GameObject> InteriorHD;  // the car's detailed interior, for the interior view
    float wait2sec = 0;
    bool mustWait = false;

    void Awake() override;
};

}  // namespace sp
