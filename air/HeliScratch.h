#pragma once
// A scratch sound on the helicopter: it plays when something on the player-vehicle layer
// (8) touches it while the game is being played.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AudioSource;

class HeliScratch : public Component {
public:
    static constexpr int PlayerLayer = 8;
    Ref<AudioSource> myAudio;

    void Awake() override;
    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace sp
