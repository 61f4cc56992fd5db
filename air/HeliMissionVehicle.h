#pragma once
// On the world object of a helicopter mission: when the mission starts, the player is
// put into the helicopter at the mission's start anchor (the car parked beside it); when
// the object goes (the mission won, lost and left, abandoned or retried) the player is
// back in the car where the mission flow puts it, and the helicopter back on its pad with
// everything the mission changed on it put back.
#include "engine/core/Component.h"

namespace sp {

class HeliMissionVehicle : public Component {
public:
    bool boarded = false;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace sp
