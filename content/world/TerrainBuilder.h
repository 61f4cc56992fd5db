#pragma once
// The ground of the open world: one heightfield collider (layer 9, tag "Terrain") and
// the same grid drawn as square chunks, so the camera only draws the chunks it sees.
// The drawn triangles split each cell along the same diagonal as the collider, so what
// you see is what the wheels touch.
#include "content/world/WorldData.h"
#include "content/world/WorldKit.h"

namespace sp {

class GameObject;
class Transform;

class TerrainBuilder {
public:
    static constexpr int kChunkCells = 32;
    static GameObject* Build(const WorldData& w, WorldKit& kit, Transform* parent);
    // Colour of the ground at a world position, height and slope (0 flat .. 1 vertical).
    static Color32 GroundColor(const WorldData& w, float x, float z, float h, float slope);
};

}  // namespace sp
