#pragma once
// Turns one rotor model of the player's helicopter at the speed the flight model sets
// (degrees per second, 0..3000) about one local axis, keeping the other two angles it had
// before its first frame. It learns its helicopter from the player-spawned event, or from
// the helicopter it is built into; the rotor freezes while the helicopter is crashing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class GameObject;
class HelicopterController;

class HeliRotorController : public Component {
public:
    static constexpr float MaxSpeed = 3000;

    float CoefPale4 = 1;  // speed factor (the slow rotor model turns at its own rate)
    int RotateAxis = 1;   // 0 local x, 1 local y, 2 local z
    Ref<HelicopterController> helicopter;
    float angle = 0;
    Vector3 OriginalRotate;

    float RotarSpeed() const { return rotarSpeed_; }
    void SetRotarSpeed(float degreesPerSecond);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void onPlayerSpawned(GameObject* player);
    float rotarSpeed_ = 0;
    int sub_ = 0;
};

}  // namespace sp
