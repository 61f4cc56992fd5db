/*
 * Checks a row-major height grid and interpolates it, with SampleLocal reading cell corners
 * through the clamped HeightAt.
 */
#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace sp {

// Also demands positive extents, since SampleLocal divides by them, and finite heights.
// Resolutions are tested before the size_t casts, so a negative one never reaches the product.
bool TerrainData::valid() const {
    return resolutionX >= 2 && resolutionZ >= 2 && size.x > 0 && size.z > 0 &&
           heights.size() == size_t(resolutionX) * size_t(resolutionZ) &&
           std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

float TerrainData::HeightAt(int i, int j) const {
    i = std::clamp(i, 0, resolutionX - 1);
    j = std::clamp(j, 0, resolutionZ - 1);
    return heights[size_t(j) * size_t(resolutionX) + size_t(i)];
}

float TerrainData::SampleLocal(float x, float z) const {
    if (resolutionX < 2 || resolutionZ < 2) return 0;
    float gx = std::clamp(x / size.x * float(resolutionX - 1), 0.0f, float(resolutionX - 1));
    float gz = std::clamp(z / size.z * float(resolutionZ - 1), 0.0f, float(resolutionZ - 1));
    // Stopping one short of the last sample keeps i + 1 in the grid. With 5 samples over 100 m, x
    // = 100 gives gx = 4, i = 3 and u = 1, which is the last sample.
    int i = std::min(int(gx), resolutionX - 2);
    int j = std::min(int(gz), resolutionZ - 2);
    float u = gx - float(i), v = gz - float(j);
    float h00 = HeightAt(i, j), h10 = HeightAt(i + 1, j), h01 = HeightAt(i, j + 1), h11 = HeightAt(i + 1, j + 1);
    // With h00 = 0, h10 = 1, h01 = 2, h11 = 5, u = v = 0.25 gives 0.75 here, while u = v = 0.75
    // gives 3.25 below.
    if (u + v <= 1.0f) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    // Upper triangle (i+1, j), (i, j+1), (i+1, j+1).
    return h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
}

float TerrainData::minHeight() const {
    return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}
float TerrainData::maxHeight() const {
    return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

}  // namespace sp
