#pragma once
// Roads and the drift tracks' surfaces: asphalt strips a few centimetres above the
// levelled ground (the terrain carries the wheels), lane markings, kerbs on the track
// bends, the chequered finish line, and bridges with their own deck collider (layer 9)
// and railings wherever a road crosses water.
#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"

namespace sp {

class GameObject;
class Transform;

class RoadBuilder {
public:
    static constexpr float kRoadLift = 0.05f;
    static constexpr float kTrackLift = 0.09f;
    static GameObject* Build(const WorldData& w, WorldKit& kit, Transform* parent);
    // Bridge decks, railings and piers; their colliders carry the cars over water.
    static void BuildBridges(const WorldData& w, WorldKit& kit, Transform* parent);
};

}  // namespace sp
