#pragma once
// Makes the player's car for start-up (on the "StartUp" object, beside StartUp): the car
// picked in the garage (DataHandler::selectedCarIndex) from the runtime data's templates,
// at a start position drawn at random, named "Player" and set as Config::MyPlayer.
#include "core/IPlayerSpawner.h"
#include "engine/core/Component.h"

namespace sp {

class PlayerSpawn : public Component, public IPlayerSpawner {
public:
    GameObject* SpawnPlayer(const std::vector<Transform*>& spots) override;
};

}  // namespace sp
