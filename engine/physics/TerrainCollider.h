#pragma once
// Heightfield ground. The grid starts at the object's position and extends along +X and +Z;
// the object's rotation and scale are ignored (terrain is always level and unscaled).
// Use terrain or a large flat grid for big grounds: wheel rays are unreliable on huge boxes.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TerrainData.h"

namespace sp {

class TerrainCollider final : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Terrain; }
    // An invalid grid (see TerrainData::valid) is refused with a log line.
    void SetTerrainData(std::shared_ptr<const TerrainData> data);
    const std::shared_ptr<const TerrainData>& terrainData() const { return data_; }

    // Height of the surface below/above a world position, relative to the terrain's own
    // height (add transform()->position().y for a world height). 0 without data.
    float SampleHeight(const Vector3& worldPosition) const;

    // A flat grid of the given size, for tests and simple grounds.
    static std::shared_ptr<TerrainData> Flat(float sizeX, float sizeZ, int resolution = 2);

private:
    std::shared_ptr<const TerrainData> data_;
};

}  // namespace sp
