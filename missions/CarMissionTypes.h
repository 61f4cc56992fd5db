#pragma once
// The car mission types whose score lines the head-up writer already shows; each one's
// controller, finish line and autoplay join its registration when it is built. The
// follow-me helicopter's lines are here until its controller arrives.
#include "missions/MissionType.h"

namespace sp {

MissionType CheckpointMission();  // 5: time, and the option's YES / NO line
MissionType FollowMeMission();    // 8: distance to the car followed
MissionType ParcoursMission();    // 22: stars collected
MissionType RaceMission();        // 24: position, wrong-way banner
MissionType DemolitionMission();  // 26: cars destroyed, time left
MissionType MeetingMission();     // 42: time left, distance
MissionType ShakeOffMission();    // 43: arrest gauge
MissionType ArrestMission();      // 44: time left
MissionType DriveBossMission();   // 46: violations, top speed

}  // namespace sp
