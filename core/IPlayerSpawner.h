#pragma once
// What start-up asks of the object that makes the player's car. The car, its templates and
// the garage's choice live above core/, so start-up finds a component offering this on its
// own object (content/PlayerSpawn) and asks it at the moment the car is due.
#include <vector>

namespace sp {

class GameObject;
class Transform;

class IPlayerSpawner {
public:
    virtual ~IPlayerSpawner() = default;
    // Makes the player's car at one of `spots` (never empty) and sets Config::MyPlayer;
    // null, with a log line, when no car could be made.
    virtual GameObject* SpawnPlayer(const std::vector<Transform*>& spots) = 0;
};

}  // namespace sp
