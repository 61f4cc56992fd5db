#pragma once
// Mission type 45, follow the copter: its controller (FollowMeCopter on the AI copter of
// the mission object), the distance lines under the goal, the world object by layout and
// the autoplay (the helicopter bot takes off and stays behind the AI copter).
#include <string>

#include "missions/MissionType.h"

namespace sp {

MissionType FollowMeCopterMission();

// The world object of a follow-the-copter mission with this layout.
std::string FollowMeCopterPrefabPath(const std::string& layout);

}  // namespace sp
