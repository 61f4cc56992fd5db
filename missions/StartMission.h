#pragma once
// A mission's start anchor under the scene object "Missions", one per spot number: where
// the car starts the mission and where it goes back when the mission is left, the
// objects hidden while it runs, and its speed cap and camera pitch.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class Transform;

class StartMission : public Component {
public:
    int ID = 1;                                 // spot number, matched against OneMission::spotId
    std::vector<Ref<GameObject>> HideObject_M;  // hidden while a mission of this spot runs
    float Speed_M = 0;                          // car speed cap during the mission; 0 keeps the car's
    float CamAngleY = 0;                        // camera pitch during the mission; 0 keeps the camera's
    Ref<Transform> ReSpawn;                     // where the car goes on abort or respawn
    Ref<Transform> SpawnStart;                  // where the car starts the mission
};

}  // namespace sp
