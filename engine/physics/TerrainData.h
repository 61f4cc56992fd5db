#pragma once
// A height grid for terrain: resolutionX x resolutionZ samples spread evenly over
// size.x by size.z metres, heights in metres above the terrain's origin. Sample (i, j)
// lies at local (i * size.x / (resolutionX - 1), h, j * size.z / (resolutionZ - 1)).
#include <vector>

#include "engine/math/Vector3.h"

namespace sp {

struct TerrainData {
    int resolutionX = 0;
    int resolutionZ = 0;
    Vector3 size;                // x and z extents; y is unused
    std::vector<float> heights;  // row-major: heights[j * resolutionX + i]

    // A grid is usable when it has at least 2 x 2 samples and one height per sample.
    bool valid() const;
    float HeightAt(int i, int j) const;  // clamped to the grid
    // Height at local (x, z), on the same two triangles per cell the collider uses
    // (split along the diagonal from (i+1, j) to (i, j+1)). Clamped to the grid edges.
    float SampleLocal(float x, float z) const;
    float minHeight() const;
    float maxHeight() const;
};

}  // namespace sp
