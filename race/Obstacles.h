#pragma once
// A stack of props on the track: the first car through knocks them loose (each gets the
// car's velocity as an impulse) and the stack is cleared away after 4 s.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AudioSource;
class Rigidbody;

class Obstacles : public Component {
public:
    Ref<AudioSource> obsticlesHitAudio;
    std::vector<Ref<Rigidbody>> rigids;

    void OnTriggerEnter(Collider* other) override;

private:
    bool hit_ = false;
};

}  // namespace sp
