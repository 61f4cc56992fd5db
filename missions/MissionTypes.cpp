/*
 * Gathers the registrations that the mission types' own files return into one table, built on
 * first use, and answers lookups by type number. Find is the single way into that table: the
 * queries for the running mission, the prefab path and the controller go through it, so an
 * unregistered type falls back in each of them without a special case.
 */
#include "missions/MissionTypes.h"

#include "air/FollowMeCopterMission.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/Debug.h"
#include "missions/CarMissionTypes.h"
#include "missions/ManageMission.h"
#include "missions/PursuitMissionTypes.h"
#include "missions/TrackDriftMission.h"

namespace sp {

namespace {

std::vector<MissionType> registerAll() {
    // One line per mission type; its own files say everything else.
    return {
        TrackDriftMission(),   CheckpointMission(),     PoliceFollowMission(),    ParcoursMission(),
        RaceMission(),         DemolitionMission(),     MeetingMission(),         PoliceShakeOffMission(),
        PoliceArrestMission(), FollowMeCopterMission(), PoliceDriveBossMission(), NoEscapeMission(),
    };
}

// Logs a duplicate but keeps it in the list: Find scans from the front, so registration order
// decides which entry is used.
std::vector<MissionType> checked(std::vector<MissionType> all) {
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (all[i].type == all[j].type)
                Debug::LogError("MissionTypes: type " + std::to_string(all[i].type) + " (" + all[i].name +
                                ") is registered twice; the first one serves it");
    return all;
}

}  // namespace

const std::vector<MissionType>& MissionTypes::All() {
    // Not changed after this first call, so the pointers Find hands out stay valid until the
    // program shuts down.
    static const std::vector<MissionType> types = checked(registerAll());
    return types;
}

const MissionType* MissionTypes::Find(int type) {
    for (const MissionType& t : All())
        if (t.type == type) return &t;
    return nullptr;
}

const MissionType* MissionTypes::Running() {
    const OneMission* m = Config::currentMISSION.get();
    return m ? Find(m->Type) : nullptr;
}

std::string MissionTypes::PrefabPath(const OneMission& m) {
    if (const MissionType* t = Find(m.Type); t && t->prefab) return t->prefab(m);
    return "mission/" + ManageMission::MissionObjectName(m.spotId);
}

Component* MissionTypes::ControllerOn(const OneMission& m, GameObject& missionObject) {
    const MissionType* t = Find(m.Type);
    return t && t->controller ? t->controller(missionObject) : nullptr;
}

}  // namespace sp
