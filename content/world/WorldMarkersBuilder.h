#pragma once
// The places the game logic looks up in the world: the start anchors under "Missions"
// ("StartMission<spot>", each with "SpawnStart" and "ReSpawn"), one mission pad per
// catalogue mission ("Misssion<id>" triggers under "MissionSpots", with a light column
// and the track's LED sign), the hidden bonus stars under "MainStars" ("Star<id>"
// triggers), the world limits ("WorldLimits": the warning fence and four push-back
// volumes) and the player's start positions ("PlayerStarts").
#include <vector>

#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"

namespace sp {

class GameObject;
class Transform;

struct MissionSpotInfo {
    GameObject* trigger = nullptr;
    int missionId = 0;   // catalogue Id
    int spotId = 0;
};

struct PushZoneInfo {
    GameObject* volume = nullptr;
    float X = 0, Z = 0;  // push direction
    float force = 0;
};

struct WorldMarkers {
    GameObject* missions = nullptr;
    std::vector<GameObject*> startAnchors;        // by spot order 1..n
    GameObject* missionSpots = nullptr;
    std::vector<MissionSpotInfo> spots;           // by catalogue order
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
    // A gold star: two crossed five-pointed stars, 2.4 m across.
    static std::shared_ptr<Mesh> StarMesh();
};

}  // namespace sp
