/*
 * Guards a shared height grid so that only a null or valid one is stored, and answers height
 * queries by shifting world positions into the grid's local space.
 */
#include "engine/physics/TerrainCollider.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace sp {

// Null is accepted and clears the terrain, after which SampleHeight returns 0. A refused grid
// returns before shapeChanged(), so the current shape stays as it was.
void TerrainCollider::SetTerrainData(std::shared_ptr<const TerrainData> data) {
    if (data && !data->valid()) {
        Debug::LogError("TerrainCollider on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                        "': height grid is unusable (" + std::to_string(data->resolutionX) + " x " +
                        std::to_string(data->resolutionZ) + ", " + std::to_string(data->heights.size()) +
                        " heights); keeping the previous one");
        return;
    }
    data_ = std::move(data);
    shapeChanged();
}

float TerrainCollider::SampleHeight(const Vector3& worldPosition) const {
    if (!data_) return 0;
    Vector3 o = transform()->position();
    return data_->SampleLocal(worldPosition.x - o.x, worldPosition.z - o.z);
}

// A resolution below 2 is raised to 2, so 1 yields four zero heights. Sizes are not adjusted, and
// SetTerrainData refuses a grid whose size is not positive.
std::shared_ptr<TerrainData> TerrainCollider::Flat(float sizeX, float sizeZ, int resolution) {
    auto d = std::make_shared<TerrainData>();
    d->resolutionX = d->resolutionZ = resolution < 2 ? 2 : resolution;
    d->size = Vector3(sizeX, 0, sizeZ);
    d->heights.assign(size_t(d->resolutionX) * size_t(d->resolutionZ), 0.0f);
    return d;
}

}  // namespace sp
