#pragma once
// Water spray behind the player's wheels and the splash sound in shallow water. The scene
// object "SlipWater" (moved with the car every frame) carries the two spray emitters, its
// children "Left" and "Right" (else its first two children), and the water sound. The
// world's water zones switch each side on and off; spray and volume follow the speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;

class Ombre : public Component {
public:
    static constexpr float VolumeBase = 0.1f;
    static constexpr float VolumeSpeed = 0.4f;
    static constexpr float SpraySpeed = 6.0f;

    Ref<Transform> thisTransform;
    Ref<GameObject> waterSlip;
    Ref<ParticleSystem> waterSlipL;
    Ref<ParticleSystem> waterSlipR;
    bool activeWaterSlipL = false;
    bool activeWaterSlipR = false;
    Ref<AudioSource> audioWater;

    // LR true: the right side, else the left.
    void UpdateSlipWater(bool LR, bool onoff);

    void Start() override;
    void Update() override;

private:
    void allOff();
    float speed01() const;
};

}  // namespace sp
