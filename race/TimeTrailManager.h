#pragma once
// The time trial: alone on the track against the clock, which runs from the first frame
// (through the start delay too). Completing the laps in time wins.
#include "race/GameManager.h"

namespace sp {

class TimeTrailManager : public GameManager {
public:
    float timeFoRace = 1000;

    static TimeTrailManager* Instance();

    void Start() override;
    void Update() override;
    void EndRace() override;
    void CountDown() override { GameManager::CountDown(); }

    // A lost trial with no caller in the game: position score 10.
    void TimeTrailFail();
    bool timedOut() const { return timedOut_; }

private:
    bool timedOut_ = false;
};

}  // namespace sp
