#pragma once
// The mission objects of the eight drift tracks, registered as prefabs
// "mission/M<spot>-prefab". Each one holds, under its root "M<spot>-prefab":
//   trackPath        the course nodes "1".."n", each facing the next one
//   Barriers         walls lining the course (one mesh, one collider on layer 11)
//   Cones            cones at the inside of the bends, tagged "RigidKine"
//   LedSign          the LED road sign beside the start straight (shows the track name)
//   FinishArch       the gantry over the finish line
//   CrashedSmokes    smoke shown when the car is wrecked (inactive)
//   ForceRespawn     where the car goes after a win (when the track has one)
// The mission components are not added here: the mission code passes a hook that gets
// the parts of each new track object and the track's data, and attaches them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"

namespace sp {

class GameObject;
class LedSign;
class ResourceRegistry;
class Transform;

struct TrackPrefabParts {
    GameObject* root = nullptr;
    Transform* trackPath = nullptr;
    std::vector<Transform*> nodes;  // "1".."n" in order
    LedSign* ledSign = nullptr;
    GameObject* crashedSmokes = nullptr;
    Transform* forceRespawn = nullptr;  // null when the track has none
    GameObject* barriers = nullptr;
    std::vector<GameObject*> cones;
};

using TrackPrefabHook = std::function<void(const TrackPrefabParts&, const TrackData&)>;

// Everything a track object needs, worked out once from the world (heights included).
struct TrackPrefabData {
    TrackData track;
    std::vector<Vector3> barrierLeft, barrierRight;  // foot of each barrier, on the ground
    std::vector<Pose> cones;
    Pose arch;  // over the finish line
};

class TrackPrefabBuilder {
public:
    static constexpr int kBarrierLayer = 11;
    static std::string ResourcePath(int spot) { return "mission/M" + std::to_string(spot) + "-prefab"; }
    static TrackPrefabData Prepare(const WorldData& w, const TrackData& t);
    // Builds one track object now (the prefab's builder).
    static GameObject* Build(const TrackPrefabData& d, WorldKit& kit, const TrackPrefabHook& hook);
    // Registers "mission/M<spot>-prefab" for every track of the world.
    static void Register(ResourceRegistry& resources, const WorldData& w, std::shared_ptr<WorldKit> kit,
                         TrackPrefabHook hook);
};

}  // namespace sp
