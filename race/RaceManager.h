#pragma once
// The circuit race: four AI cars; the race ends when the player completes the laps.
#include "race/GameManager.h"

namespace sp {

class RaceManager : public GameManager {
public:
    static RaceManager* Instance();
    static RaceManager* InstanceIfAny();

    void Start() override;
    void Update() override;
    void EndRace() override;
    void CountDown() override { GameManager::CountDown(); }

    // Re-sorts the cars by distance (a car calls it after every waypoint it passes).
    void GivePosition();
};

}  // namespace sp
