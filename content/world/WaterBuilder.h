#pragma once
// The sea, the river and its lake, shallow fords: their surfaces and their trigger
// volumes. Deep water: a trigger on layer 4 named "DeepWater <area>" starting half a
// metre below the surface, so only a car that is really in the water enters it.
// Shallow water: a trigger tagged "ShallowWater" from under the road to just above
// the surface, with a see-through surface.
#include <vector>

#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"

namespace sp {

class GameObject;
class Transform;

class WaterBuilder {
public:
    static constexpr int kDeepWaterLayer = 4;
    // The water root; `volumes` receives each trigger object with its area.
    static GameObject* Build(const WorldData& w, WorldKit& kit, Transform* parent,
                             std::vector<std::pair<GameObject*, const WaterArea*>>* volumes = nullptr);
};

}  // namespace sp
