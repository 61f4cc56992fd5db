#pragma once
// The registrations of the police pursuits: arrest (44), shake-off (43), follow (8),
// chauffeur (46) and no escape (25). Each takes the score lines of its type
// (CarMissionTypes) and adds its controller on the mission object's child "Mission", the
// chauffeur's finish line, and the autoplay: the arrest's fly-by ended as a tap would, the
// fugitive run down, the police left behind on the way to the safe place, a steady gap
// behind the lead car, the boss driven under the town limit, the gang rammed one by one.
#include "missions/MissionType.h"

namespace sp {

class GameObject;

MissionType PoliceArrestMission();
MissionType PoliceShakeOffMission();
MissionType PoliceFollowMission();
MissionType PoliceDriveBossMission();
MissionType NoEscapeMission();

// The child "Mission" of a pursuit's world object (the object itself when it is "Mission").
GameObject* PursuitControllerObject(GameObject& missionObject);

}  // namespace sp
