#pragma once
// What the dashboard asks of the mission flow (the component on the scene object
// "Missions"): the refuel stop when the tank runs dry, the mission list from the mission
// button, and the count of finished missions for the button's text. The mission
// controller implements it; without one the dashboard still burns and refills fuel.
namespace sp {

class IDashboardFlow {
public:
    virtual ~IDashboardFlow() = default;
    virtual void LoadingRefuel() = 0;
    virtual void onClickMissionsShow() = 0;
    // Catalogue missions with at least one star (the flow's nbMissionFinished).
    virtual int missionsFinished() const = 0;
};

}  // namespace sp
