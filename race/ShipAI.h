#pragma once
// The AI driver of a hover car: it aims at a route point a few ahead, with a random
// sideways offset every frame, and brakes into sharp turns. Ticked by the car's
// PlayerInput, which turns its answers into the car's controls.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class VehicleMovement;
class WaypointGroup;

class ShipAI : public Component {
public:
    Ref<WaypointGroup> wayPointGroup;
    int currentWaypoint = 0;
    Ref<VehicleMovement> movement;
    float v = 0;  // throttle
    float h = 0;  // steering angle, radians
    bool brake = false;
    // Set by whoever adds the driver to a car that must keep its own tuning (the race
    // bot driving the player's car): the random drive-force change is skipped.
    bool keepDriveForce = false;

    void Start() override;
    void Tick(float delta);
};

}  // namespace sp
