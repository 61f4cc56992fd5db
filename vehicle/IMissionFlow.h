#pragma once
// What the car asks of the mission lifecycle (the component on the scene object
// "Missions"): the loss after a water failure, and the back key's answers to the
// briefing, win and mission-list screens. The mission controller implements it.
namespace sp {

class IMissionFlow {
public:
    virtual ~IMissionFlow() = default;
    virtual void LostMission() = 0;
    virtual void onClickAbortMission() = 0;
    virtual void onClickWinEndMission() = 0;
    virtual void onClickMissionsHide() = 0;
};

}  // namespace sp
