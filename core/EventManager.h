#pragma once
// Scene plumbing for game-wide events. The component only keeps its object across
// scene loads; the event itself is static and raised by StartUp once per spawn.
#include "core/PlayerSpawnedEvent.h"
#include "engine/core/Component.h"

namespace sp {

class EventManager : public Component {
public:
    inline static PlayerSpawnedEvent OnPlayerSpawned;

    void Awake() override;
};

}  // namespace sp
