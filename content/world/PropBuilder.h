#pragma once
// Props, grouped by area ("Props/<group>", cut into tiles "Props/<group> <i>,<j>" of
// kTileSize metres when the group is switched by distance): each merges its still props into one
// mesh per render layer (15 buildings, 14 scenery, 0 small things) and two colliders,
// "Solid" (crashes count) and "Soft" (tagged "Props", no crash). Movable props (cones,
// barrels, bins, benches, parked cars) are their own objects, tagged "RigidKine", with a
// kinematic body that a hit knocks loose.
#include <vector>

#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"

namespace sp {

class GameObject;
class Transform;

class PropBuilder {
public:
    static constexpr int kBuildingLayer = 15;
    static constexpr int kSceneryLayer = 14;
    static constexpr float kTileSize = 400;  // m
    // Returns the props root; `groups` receives each group object with its data.
    static GameObject* Build(const WorldData& w, WorldKit& kit, Transform* parent,
                             std::vector<std::pair<GameObject*, const PropGroupData*>>* groups = nullptr);
    // One movable prop object, tagged "RigidKine".
    static GameObject* MakeMovable(WorldKit& kit, const std::string& type, int variant, Transform* parent,
                                   const Vector3& position, float yaw);
};

}  // namespace sp
