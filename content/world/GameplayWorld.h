#pragma once
// The open world of the "Gameplay" scene, in one call:
//
//   WorldData data = GameplayWorld::Load();              // data/world/*.json
//   GameplayWorldObjects w = GameplayWorld::Build(data, hooks);
//
// Build makes the terrain, roads and bridges, water, props, the start anchors under
// "Missions", one mission pad per catalogue mission under "MissionSpots", the bonus
// stars under "MainStars", the world limits, the player start positions, the sun and
// the fog, and registers the eight track prefabs "mission/M<spot>-prefab". The scene
// around it (player, camera, interface) is assembled by the caller.
//
// The game components live above this layer, so the builder does not add them: the
// caller passes hooks that receive each object with its data and attach what it needs
// (ManageMission and StartMission, Misssion, StarsMain and StarsOne, the water
// components, ManageLimit and RepousseLimite, distance markers, and TrackMain with its
// nodes on every new track object). Objects are made inside a build, so components
// added by the hooks get Awake once everything exists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/world/TrackPrefabBuilder.h"
#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"
#include "content/world/WorldMarkersBuilder.h"

namespace sp {

class GameObject;
class Light;
struct MiniMapPolyline;
struct TrafficRoad;

struct WorldHooks {
    TrackPrefabHook onTrackPrefab;  // each new track object
    std::function<void(GameObject* missions, const std::vector<GameObject*>& anchors)> onMissions;
    std::function<void(GameObject* anchor, const TrackData&)> onStartAnchor;
    // Each start anchor of a mission that carries its own (the second catalogue), with its spot.
    std::function<void(GameObject* anchor, int spot)> onMissionAnchor;
    std::function<void(const MissionSpotInfo&)> onMissionSpot;
    std::function<void(GameObject* volume, const WaterArea&)> onWater;
    std::function<void(GameObject* mainStars)> onMainStars;
    std::function<void(GameObject* star, const StarData&)> onBonusStar;
    std::function<void(GameObject* fence, const LimitData&)> onLimitFence;
    std::function<void(const PushZoneInfo&)> onPushZone;
    std::function<void(GameObject* group, const PropGroupData&)> onPropGroup;
    // The spot of each catalogue mission in catalogue order; empty: read the catalogue.
    std::vector<int> missionSpotIds;
    bool environment = true;  // sun, ambient light, sky colours and fog
};

struct GameplayWorldObjects {
    GameObject* root = nullptr;  // "World": terrain, roads, water, props
    GameObject* terrain = nullptr;
    GameObject* roads = nullptr;
    GameObject* water = nullptr;
    GameObject* props = nullptr;
    Light* sun = nullptr;
    WorldMarkers markers;  // "Missions", "MissionSpots", "MainStars", "WorldLimits", "PlayerStarts"
    std::vector<std::pair<GameObject*, const WaterArea*>> waterVolumes;
    std::vector<std::pair<GameObject*, const PropGroupData*>> propGroups;
    std::shared_ptr<WorldKit> kit;
};

class GameplayWorld {
public:
    // Reads data/world (or `dir`). Never fails: bad data gives a flat fallback world.
    static WorldData Load(const std::string& dir = "");
    // Builds the world into the active scene. `data` must outlive the hooks' use of
    // the data pointers they are given (the track prefabs keep their own copies).
    static GameplayWorldObjects Build(const WorldData& data, const WorldHooks& hooks = {});
    // The spot of each catalogue mission, from Config::AllMissions (built if empty).
    static std::vector<int> CatalogueSpots();
    // Where each catalogue mission is played from, in catalogue order.
    static std::vector<MissionPlace> CataloguePlaces();
    // Sun, ambient light, sky and fog of the open world.
    static Light* SetUpEnvironment();
    // The public roads for the traffic system (the drift tracks are left to the player),
    // at the height cars drive on.
    static std::vector<TrafficRoad> TrafficRoads(const WorldData& data);
    // Roads and tracks for the minimap.
    static std::vector<MiniMapPolyline> MapLines(const WorldData& data);
    // Height of the surface a road's wheels touch at a sample: the ground, or the deck on a bridge.
    static float DrivenHeight(const WorldData& data, const RoadData& road, const PathSample& q);
};

// The same as free functions.
inline WorldData LoadWorldData(const std::string& dir = "") { return GameplayWorld::Load(dir); }
inline GameplayWorldObjects BuildGameplayWorld(const WorldData& data, const WorldHooks& hooks = {}) {
    return GameplayWorld::Build(data, hooks);
}

}  // namespace sp
