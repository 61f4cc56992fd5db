#pragma once
// What the car controller reports to the game: put it on a component of the car (the car's
// physics adapter implements it) and the controller finds it on its object or a parent.
namespace sp {

class IVehicleListener {
public:
    virtual ~IVehicleListener() = default;
    // Every fixed step: true while the rear-right tyre slides sideways (|slip| > 0.25 rad).
    virtual void UpdateDriftStatus(bool isDrifting) = 0;
    // Once per crash: a contact with anything not tagged "Props", hit at an impact speed
    // (relative velocity along the contact normal) of at least the minimum collision force.
    virtual void NewCarDamage() = 0;
};

}  // namespace sp
