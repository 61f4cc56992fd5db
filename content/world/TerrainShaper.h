#pragma once
// The landscape of the open world: the land as nature left it (base height, coast and
// sea bed, hills and the mountain, gentle relief, the hills ringing the world, levelled
// zones), then the same land levelled under every road and cut by every river. The
// finished grid is what the terrain collider and the terrain mesh both use.
#include <memory>
#include <vector>

#include "content/world/WorldData.h"

namespace sp {

class TerrainShaper {
public:
    explicit TerrainShaper(const TerrainParams& params) : p_(params) {}

    // Height of the land before roads and rivers.
    float Natural(float x, float z) const;
    // Signed distance north of the water line (negative: at sea).
    float CoastDistance(float x, float z) const;
    // Gives a path the heights of the natural ground along it, averaged over
    // `profileSmoothing` metres and held to the steepest road grade.
    void ProfileFromGround(std::vector<PathSample>& samples, bool closed) const;
    // The finished grid; `origin` receives the world position of sample (0, 0).
    std::shared_ptr<TerrainData> Build(const std::vector<RoadData>& roads, const std::vector<RiverData>& rivers,
                                       Vector3* origin) const;

private:
    float noise(float x, float z) const;
    float lattice(int ix, int iz) const;

    TerrainParams p_;
};

}  // namespace sp
