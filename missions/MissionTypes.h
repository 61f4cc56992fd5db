#pragma once
// The mission types the game knows, each registered once (MissionTypes.cpp), and the
// questions the shared mission flow asks about the running one. A type that is not
// registered gets the flow's plain behaviour: no score lines, the finish line reports the
// win, the world object "mission/M<spot>-prefab", no autoplay.
#include <string>
#include <vector>

#include "missions/MissionType.h"

namespace sp {

class MissionTypes {
public:
    // Every registered type, in registration order.
    static const std::vector<MissionType>& All();
    // The type's registration; null when it has none.
    static const MissionType* Find(int type);
    // The registration of Config::currentMISSION's type; null without one.
    static const MissionType* Running();

    // The world object a launch of the mission makes.
    static std::string PrefabPath(const OneMission& m);
    // The controller of the mission's type on its world object; null when the type has none
    // or it is not there.
    static Component* ControllerOn(const OneMission& m, GameObject& missionObject);
};

}  // namespace sp
