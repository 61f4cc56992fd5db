#pragma once
// The places the game logic looks up in the world: the start anchors under "Missions"
// ("StartMission<spot>", each with "SpawnStart" and "ReSpawn"), one mission pad per
// catalogue mission ("Misssion<id>" triggers under "MissionSpots", with a light column
// and the track's LED sign), the hidden bonus stars under "MainStars" ("Star<id>"
// triggers), the world limits ("WorldLimits": the warning fence and four push-back
// volumes) and the player's start positions ("PlayerStarts").
#include <string>
#include <vector>

#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"

namespace sp {

class GameObject;
class Transform;

struct MissionSpotInfo {
    GameObject* trigger = nullptr;
    int missionId = 0;  // catalogue Id
    int spotId = 0;
};

// Where a catalogue mission is played from: its spot, and for the missions that carry
// their own start anchor (the second catalogue) that pose, with the list group that
// colours its pad and names its sign.
struct MissionPlace {
    int missionId = 0;
    int spotId = 0;
    bool hasAnchor = false;
    Pose start;  // y is found on the ground
    std::string group;
    std::string name;  // shown on the pad's sign
};

struct PushZoneInfo {
    GameObject* volume = nullptr;
    float X = 0, Z = 0;  // push direction
    float force = 0;
};

struct WorldMarkers {
    GameObject* missions = nullptr;
    std::vector<GameObject*> startAnchors;                // by spot order 1..n, then the missions' own
    std::vector<std::pair<GameObject*, int>> ownAnchors;  // the missions' own anchors and their spots
    GameObject* missionSpots = nullptr;
    std::vector<MissionSpotInfo> spots;  // by catalogue order
    GameObject* mainStars = nullptr;
    std::vector<std::pair<GameObject*, const StarData*>> stars;
    GameObject* limits = nullptr;
    GameObject* limitFence = nullptr;
    std::vector<PushZoneInfo> pushZones;
    GameObject* playerStarts = nullptr;
    std::vector<Transform*> startPositions;
};

class WorldMarkersBuilder {
public:
    // `missionSpotIds`: the spot of each catalogue mission, in catalogue order.
    static WorldMarkers Build(const WorldData& w, WorldKit& kit, Transform* parent,
                              const std::vector<int>& missionSpotIds);
    // The same from full places: a mission with its own anchor gets a start anchor of its
    // own ("StartMission<spot>": "SpawnStart" at the pose, "ReSpawn" 20 m behind it on the
    // road) and a pad 9 m to the right of the start, beside the road, with a sign.
    static WorldMarkers Build(const WorldData& w, WorldKit& kit, Transform* parent,
                              const std::vector<MissionPlace>& places);
    // The pad of a mission with its own anchor, and where its car respawns.
    static Pose PadPose(const WorldData& w, const Pose& start);
    static Pose RespawnPose(const WorldData& w, const Pose& start);
    // A gold star: two crossed five-pointed stars, 2.4 m across.
    static std::shared_ptr<Mesh> StarMesh();
};

}  // namespace sp
