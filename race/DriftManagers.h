#pragma once
// The drift challenge: alone on the track, drifting fills the drift total (20 a second);
// reaching the level's target before the time runs out wins.
#include "race/GameManager.h"

namespace sp {

class DriftManagers : public GameManager {
public:
    float timeFoRace = 1000;
    float targetDrifAmount = 0;
    float currentDriftAmount = 0;

    static DriftManagers* Instance();

    void Start() override;
    void Update() override;
    void EndRace() override;
    void CountDown() override { GameManager::CountDown(); }
    bool timedOut() const { return timedOut_; }

private:
    bool timedOut_ = false;
};

}  // namespace sp
