#pragma once
// The knockout: three AI cars; every completed lap of any car knocks out the last one.
// The race ends when the player completes the laps or is the last car left; a knocked-out
// player sees the result panel while the others race on.
#include "race/GameManager.h"

namespace sp {

class KnockoutManager : public GameManager {
public:
    float knockOutTime = 0;

    static KnockoutManager* Instance();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void EndRace() override;
    void CountDown() override { GameManager::CountDown(); }

    void OnLapCleared(Car* car);
    bool playerKnockedOut() const { return knockedOut_; }

private:
    int sub_ = 0;
    bool knockedOut_ = false;
};

}  // namespace sp
