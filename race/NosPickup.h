#pragma once
// A boost refill on the track: a car driving through it gets its boost reserve back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AudioSource;

class NosPickup : public Component {
public:
    Ref<AudioSource> pickupSound;

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace sp
