/*
 * Makes the terrain object from a finished height grid: a collider over the whole grid, and child
 * meshes that each draw one square of it. Build walks the grid chunk by chunk, derives a normal
 * from neighbouring heights, and passes height and steepness to GroundColor, which paints the
 * vertex. The look comes from vertex colours computed once here, so the heights and the paved
 * zones must be final before Build runs.
 */
#include "content/world/TerrainBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Mesh.h"

namespace sp {

namespace {

Color32 mix(Color32 a, Color32 b, float t) { return Color32::Lerp(a, b, t); }

// Repeatable value from 0 to 1 for a lattice point. The unsigned arithmetic wraps on overflow, so
// negative coordinates work too.
float hash2(int x, int z) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth 0..1 noise with features about `scale` metres across.
float smoothNoise(float x, float z, float scale) {
    float fx = x / scale, fz = z / scale;
    // floor, not a plain cast, keeps cells even across zero: -0.5 falls in cell -1 with fraction
    // 0.5, where a cast would give cell 0 and a negative fraction.
    int ix = int(std::floor(fx)), iz = int(std::floor(fz));
    float u = fx - float(ix), v = fz - float(iz);
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    float a = hash2(ix, iz), b = hash2(ix + 1, iz), c = hash2(ix, iz + 1), d = hash2(ix + 1, iz + 1);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

}  // namespace

// Paints in layers, each over the result of the one before, so the order matters: grass, shore,
// rock, snow, then paved zones, which cover even steep or snowy ground.
Color32 TerrainBuilder::GroundColor(const WorldData& w, float x, float z, float h, float slope) {
    const float sea = w.terrain.seaLevel;
    const Color32 grass(96, 146, 66), grassDry(132, 150, 74), forest(70, 118, 56), sand(222, 206, 154),
        seabed(120, 120, 96), rock(128, 120, 108), snow(238, 240, 244), concrete(168, 166, 160), asphalt(92, 94, 98),
        paving(176, 160, 140);
    // Fields of drier and of darker grass.
    float n = smoothNoise(x, z, 140.0f) * 0.7f + smoothNoise(x + 531, z - 77, 45.0f) * 0.3f;
    // Dry grass sets in at n = 0.35 and is complete at 0.975; n = 0.6 gives a mix of 0.4.
    Color32 c = mix(grass, grassDry, Mathf::Clamp01((n - 0.35f) * 1.6f));
    c = mix(c, forest, Mathf::Clamp01((smoothNoise(x - 1200, z + 300, 220.0f) - 0.55f) * 2.5f) * 0.7f);
    if (h < sea + 1.6f) c = mix(sand, c, Mathf::Clamp01((h - sea - 0.9f) / 0.7f));
    // Replaces the colour rather than blending with it. No edge shows, because at 0.2 m below the
    // sea both this line and the one above give pure sand.
    if (h < sea - 0.2f) c = mix(sand, seabed, Mathf::Clamp01((sea - 0.2f - h) / 3.0f));
    // The slope is 1 minus the normal's y, not a gradient: 0.35 is a tilt of about 49 degrees, and
    // from 0.6 on the ground is all rock.
    if (slope > 0.35f) c = mix(c, rock, Mathf::Clamp01((slope - 0.35f) / 0.25f));
    if (h > 90) c = mix(c, rock, Mathf::Clamp01((h - 90) / 30.0f));
    // Snow on the summit, patchy and only where it can lie.
    float snowLine = 168.0f + 16.0f * smoothNoise(x, z, 40.0f);
    if (h > snowLine && slope < 0.55f) c = mix(c, snow, Mathf::Clamp01((h - snowLine) / 10.0f));
    // Paved zones.
    for (const FlatZone& f : w.terrain.flats) {
        // Positive means outside the zone on that axis. Where zones overlap, a later concrete or
        // asphalt one replaces the colour, while paving only tints it; other surface names change
        // nothing.
        float ox = std::fabs(x - f.x) - f.sizeX * 0.5f, oz = std::fabs(z - f.z) - f.sizeZ * 0.5f;
        if (ox > 0 || oz > 0) continue;
        if (f.surface == "concrete") c = concrete;
        else if (f.surface == "asphalt") c = asphalt;
        else if (f.surface == "paving") c = mix(c, paving, 0.35f);
    }
    return c;
}

GameObject* TerrainBuilder::Build(const WorldData& w, WorldKit& kit, Transform* parent) {
    GameObject* root = GameObject::Create("Terrain", parent);
    root->layer = 9;
    root->tag = "Terrain";
    root->transform()->SetPosition(w.terrainOrigin);
    auto* col = root->AddComponent<TerrainCollider>();
    col->SetTerrainData(w.heights);
    // Without valid heights the root is still returned, with its collider but no chunks.
    if (!w.heights || !w.heights->valid()) return root;

    const TerrainData& d = *w.heights;
    const int N = d.resolutionX, M = d.resolutionZ;
    const float cx = d.size.x / float(N - 1), cz = d.size.z / float(M - 1);
    const Vector3 o = w.terrainOrigin;
    auto H = [&](int i, int j) { return d.HeightAt(i, j); };

    for (int j0 = 0; j0 < M - 1; j0 += kChunkCells)
        for (int i0 = 0; i0 < N - 1; i0 += kChunkCells) {
            // The end index is included, so neighbouring chunks both hold the vertices of their
            // shared border (0 to 32, then 32 to 64) and no gap opens. The last chunk may be
            // smaller.
            int i1 = std::min(N - 1, i0 + kChunkCells), j1 = std::min(M - 1, j0 + kChunkCells);
            int cols = i1 - i0 + 1, rows = j1 - j0 + 1;
            std::vector<Vector3> v, nrm;
            std::vector<Color32> col32;
            std::vector<Vector2> uv;
            v.reserve(size_t(cols) * rows);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    float h = H(i, j);
                    // The divisor counts the neighbours inside the grid: two cells in the middle,
                    // one at the border. This needs HeightAt to repeat the edge height for an
                    // index just outside. Reading the whole grid, not the chunk, gives equal
                    // normals on both sides of a seam.
                    float dx = (H(i + 1, j) - H(i - 1, j)) / (cx * float((i > 0) + (i < N - 1)));
                    float dz = (H(i, j + 1) - H(i, j - 1)) / (cz * float((j > 0) + (j < M - 1)));
                    Vector3 n = Vector3(-dx, 1, -dz).normalized();
                    float x = o.x + float(i) * cx, z = o.z + float(j) * cz;
                    v.push_back({x, h, z});
                    nrm.push_back(n);
                    uv.push_back({x / 40.0f, z / 40.0f});
                    col32.push_back(GroundColor(w, x, z, h, 1.0f - n.y));
                }
            std::vector<uint32_t> tri;
            tri.reserve(size_t(cols - 1) * (rows - 1) * 6);
            for (int j = 0; j + 1 < rows; ++j)
                for (int i = 0; i + 1 < cols; ++i) {
                    // Indices are local to the chunk: with 33 columns, cell (2, 1) has a = 35, b =
                    // 36, c = 68, e = 69.
                    uint32_t a = uint32_t(j * cols + i), b = a + 1, c = a + uint32_t(cols), e = c + 1;
                    // Same split as the collider: (i+1, j) to (i, j+1); clockwise from above.
                    tri.insert(tri.end(), {a, c, b, b, c, e});
                }
            auto mesh = std::make_shared<Mesh>("TerrainChunk");
            mesh->SetVertices(std::move(v));
            mesh->SetNormals(std::move(nrm));
            mesh->SetUVs(std::move(uv));
            mesh->SetColors(std::move(col32));
            mesh->SetTriangles(std::move(tri));
            GameObject* chunk = WorldKit::MeshObject(
                "Chunk " + std::to_string(i0 / kChunkCells) + "," + std::to_string(j0 / kChunkCells), nullptr, mesh,
                kit.lit, 9);
            // Chunks are built in world coordinates; keep them out of the terrain's offset.
            chunk->transform()->SetParent(root->transform(), true);
        }
    return root;
}

}  // namespace sp
