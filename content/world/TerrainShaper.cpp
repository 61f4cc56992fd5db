/*
 * Computes the heights of the world, first as a formula and then as a grid. Natural gives the
 * untouched land at a point by adding noise and hills, sinking the sea, raising the rim and
 * pressing in the flat zones. ProfileFromGround samples it along a line and writes smoothed,
 * grade-limited heights into the samples. Build fills the grid from Natural, levels it along the
 * roads and finally cuts the rivers. It reads road heights from the samples' y, so the profiles
 * must be set before it is called.
 */
#include "content/world/TerrainShaper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/math/Mathf.h"

namespace sp {

namespace {

// Clamps first, so callers can pass plain ratios such as distance / width without checking the
// range.
float smooth01(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

// Smooth bump: 1 at the centre, 0 from t = 1 on, flat at both ends.
float bump(float t) { return t >= 1 ? 0.0f : 0.5f + 0.5f * std::cos(Mathf::PI * t); }

}  // namespace

// Repeatable value from -1 to 1 for a lattice point, different for each seed. Unsigned wrapping
// makes negative indices valid, and the 24 bits kept fit a float exactly.
float TerrainShaper::lattice(int ix, int iz) const {
    uint32_t h = uint32_t(ix) * 374761393u + uint32_t(iz) * 668265263u + p_.seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF) * 2.0f - 1.0f;
}

// Two layers of interpolated lattice values. The weights 0.7 and 0.3 add up to 1, so the result
// stays within -1 to 1 and amplitudes elsewhere can be read as metres up or down.
float TerrainShaper::noise(float x, float z) const {
    auto octave = [&](float scale) {
        float fx = x / scale, fz = z / scale;
        int ix = int(std::floor(fx)), iz = int(std::floor(fz));
        float u = smooth01(fx - float(ix)), v = smooth01(fz - float(iz));
        float a = lattice(ix, iz), b = lattice(ix + 1, iz), c = lattice(ix, iz + 1), d = lattice(ix + 1, iz + 1);
        return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, u), Mathf::LerpUnclamped(c, d, u), v);
    };
    float s = std::max(1.0f, p_.noiseScale);
    return octave(s) * 0.7f + octave(s * 0.43f) * 0.3f;
}

float TerrainShaper::CoastDistance(float x, float z) const {
    float w = std::max(1.0f, p_.coastWavelength);
    float line = p_.coastZ + p_.coastAmplitude * std::sin(2 * Mathf::PI * x / w) +
                 0.4f * p_.coastAmplitude * std::sin(2 * Mathf::PI * x / (0.37f * w) + 1.3f);
    return z - line;
}

// The order of the steps decides what wins: the sea overrides noise and hills, the rim is added on
// top, and the flat zones come last and override everything before them.
float TerrainShaper::Natural(float x, float z) const {
    float h = p_.baseHeight + p_.noiseAmplitude * noise(x, z);
    for (const HillData& hill : p_.hills) {
        // A hill adds its full height at the centre, half of it at half the radius and nothing
        // from the radius on.
        float d = std::hypot(x - hill.x, z - hill.z);
        float b = bump(d / std::max(1.0f, hill.radius));
        if (b <= 0) continue;
        h += hill.height * b;
        if (hill.roughness > 0) {
            // Ridges: folded noise, strongest on the upper slopes.
            float r = 1.0f - std::fabs(noise(x * 2.1f + 311, z * 2.1f - 97));
            h += hill.roughness * b * b * (r - 0.5f);
        }
    }
    // The sea: the land falls to a thin shore at the water line, then to the sea bed.
    float d = CoastDistance(x, z);
    float shore = std::max(1.0f, p_.shoreWidth);
    // Both branches give this height at d = 0, so sea and land meet without a step. The sea bed is
    // reached 50 m out, the natural height shoreWidth inland.
    float waterLine = p_.seaLevel + 0.8f;
    if (d < 0) {
        h = Mathf::LerpUnclamped(waterLine, p_.seabed, smooth01(-d / 50.0f));
    } else if (d < shore) {
        h = Mathf::LerpUnclamped(waterLine, h, smooth01(d / shore));
    }
    // Hills ringing the world on the land sides.
    float half = p_.size * 0.5f;
    // z is taken without fabs on purpose of direction: the rim rises towards both x edges and
    // towards +z, but not towards -z.
    float r = std::max(std::fabs(x), z);
    if (r > p_.edgeStart && d > 0) {
        float e = smooth01((r - p_.edgeStart) / std::max(1.0f, half - p_.edgeStart));
        // The second fade starts at 0 on the water line, so the rim does not end in a cliff at the
        // coast. The noise varies the rim between 0.6 and 1.0 of its height.
        h += p_.edgeHeight * e * smooth01(d / shore) * (0.8f + 0.2f * noise(x * 0.5f, z * 0.5f));
    }
    for (const FlatZone& f : p_.flats) {
        float ox = std::max(0.0f, std::fabs(x - f.x) - f.sizeX * 0.5f);
        float oz = std::max(0.0f, std::fabs(z - f.z) - f.sizeZ * 0.5f);
        float out = std::hypot(ox, oz);
        // Inside the rectangle out is 0 and w is 1, so the ground gets exactly the zone's height;
        // 5 m outside with a blend of 10 it is half and half. Where zones overlap, the later one
        // wins.
        float w = 1.0f - smooth01(out / std::max(0.5f, f.blend));
        if (w > 0) h = Mathf::LerpUnclamped(h, f.height, w);
    }
    return h;
}

// Works on copies of the heights and writes y only in the last loop, so distances are measured on
// the positions as they came in. The sequence is average, limit the grade, round off, limit again.
void TerrainShaper::ProfileFromGround(std::vector<PathSample>& s, bool closed) const {
    const size_t n = s.size();
    if (n == 0) return;
    std::vector<double> y(n);
    for (size_t i = 0; i < n; ++i) y[i] = Natural(s[i].position.x, s[i].position.z);
    // Moving average over a window of arc length (samples are about evenly spaced).
    float L = PathShape::Length(s, closed);
    float spacing = n > 1 ? L / float(closed ? n : n - 1) : 1.0f;
    // Half the window, counted in samples: a smoothing length of 60 m at 4 m spacing gives 7 on
    // each side.
    int half = std::max(0, int(p_.profileSmoothing * 0.5f / std::max(0.1f, spacing)));
    std::vector<double> avg(n);
    for (size_t i = 0; i < n; ++i) {
        double sum = 0;
        int cnt = 0;
        for (int k = -half; k <= half; ++k) {
            long j = long(i) + k;
            // A remainder keeps the sign in C++, hence the second addition: j = -2 with n = 100
            // becomes 98. On open lines the window shrinks at the ends, and dividing by cnt keeps
            // the mean right.
            if (closed) j = ((j % long(n)) + long(n)) % long(n);
            else if (j < 0 || j >= long(n)) continue;
            sum += y[size_t(j)];
            ++cnt;
        }
        avg[i] = sum / std::max(1, cnt);
    }
    // Hold the grade: alternate passes pull neighbours within g * distance. Bends
    // climb gentler, as real hairpins do: a road can only be level across if it does
    // not rise much while it turns.
    std::vector<double> grade(n);
    for (size_t i = 0; i < n; ++i) {
        float r = std::fabs(s[i].curvature) > 1e-6f ? 1.0f / std::fabs(s[i].curvature) : 1e6f;
        // A tenth of the grade is allowed up to a radius of 25 m, all of it from 80 m on. With
        // maxGrade 0.08, a radius of 52.5 m gives 0.08 * 0.55 = 0.044.
        grade[i] = std::max(0.01f, p_.maxGrade) * (0.1 + 0.9 * Mathf::Clamp01((r - 25.0f) / 55.0f));
    }
    // Each height is clamped to what its neighbour allows: next to 10 m, with grade 0.05 and 4 m
    // between, it must lie from 9.8 to 10.2. Closed lines are walked twice round per pass, so the
    // limit also carries across the seam.
    auto holdGrade = [&](std::vector<double>& v) {
        for (int pass = 0; pass < 8; ++pass) {
            for (size_t k = 1; k < n + (closed ? n : 0); ++k) {
                size_t i = k % n, j = (k - 1) % n;
                // The stricter of the two samples counts, so a straight cannot bring its steep
                // grade into a bend.
                double g = std::min(grade[i], grade[j]);
                double ds = Vector3::Distance(s[i].position, s[j].position);
                v[i] = std::clamp(v[i], v[j] - g * ds, v[j] + g * ds);
            }
            for (long k = long(n) - 2 + (closed ? long(n) : 0); k >= 0; --k) {
                size_t i = size_t(k) % n, j = size_t(k + 1) % n;
                double g = std::min(grade[i], grade[j]);
                double ds = Vector3::Distance(s[i].position, s[j].position);
                v[i] = std::clamp(v[i], v[j] - g * ds, v[j] + g * ds);
            }
        }
    };
    holdGrade(avg);
    // Round off the crests and dips the grade limit leaves (averaging keeps the grade).
    int roundHalf = std::max(1, int(20.0f / std::max(0.1f, spacing)));
    std::vector<double> round(n);
    for (size_t i = 0; i < n; ++i) {
        double sum = 0;
        int cnt = 0;
        for (int k = -roundHalf; k <= roundHalf; ++k) {
            long j = long(i) + k;
            if (closed) j = ((j % long(n)) + long(n)) % long(n);
            else if (j < 0 || j >= long(n)) continue;
            sum += avg[size_t(j)];
            ++cnt;
        }
        round[i] = sum / std::max(1, cnt);
    }
    avg.swap(round);
    // Averaging near a bend can mix in the steeper slope of the straight beside it, so the limit
    // is applied once more.
    holdGrade(avg);
    for (size_t i = 0; i < n; ++i) s[i].position.y = float(avg[i]);
}

std::shared_ptr<TerrainData> TerrainShaper::Build(const std::vector<RoadData>& roads,
                                                  const std::vector<RiverData>& rivers, Vector3* origin) const {
    // At least two points per side, or the cell size would divide by zero.
    const int N = std::clamp(p_.resolution, 2, 2049);
    const float size = std::max(10.0f, p_.size);
    const float cell = size / float(N - 1);
    const float x0 = -size * 0.5f, z0 = -size * 0.5f;
    auto data = std::make_shared<TerrainData>();
    data->resolutionX = data->resolutionZ = N;
    data->size = Vector3(size, 0, size);
    data->heights.resize(size_t(N) * size_t(N));
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i)
            data->heights[size_t(j) * N + i] = Natural(x0 + float(i) * cell, z0 + float(j) * cell);

    // Each vertex near a road takes the height of the road whose levelled band is nearest.
    // Courses win inside their own levelled band, so a road joining one cannot tilt it.
    std::vector<float> key(size_t(N) * N, 1e30f), rank(size_t(N) * N, 1e30f), roadY(size_t(N) * N, 0.0f);
    // Calls fn for the grid vertices in the segment's bounding box, widened by reach and cut to
    // the grid. It passes the vertex index, the distance from the edge of the flat band (negative
    // inside) and the height at the nearest point of the segment. The box has corners beyond
    // reach, so the later loops check the distance again.
    auto visitSegment = [&](const Vector3& a, const Vector3& b, float flat, float reach,
                            const std::function<void(size_t, float, float)>& fn) {
        float minx = std::min(a.x, b.x) - reach, maxx = std::max(a.x, b.x) + reach;
        float minz = std::min(a.z, b.z) - reach, maxz = std::max(a.z, b.z) + reach;
        int i0 = std::max(0, int(std::floor((minx - x0) / cell))),
            i1 = std::min(N - 1, int(std::ceil((maxx - x0) / cell)));
        int j0 = std::max(0, int(std::floor((minz - z0) / cell))),
            j1 = std::min(N - 1, int(std::ceil((maxz - z0) / cell)));
        float ex = b.x - a.x, ez = b.z - a.z, len2 = ex * ex + ez * ez;
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                float px = x0 + float(i) * cell, pz = z0 + float(j) * cell;
                // A segment of zero length acts as a single point; the lake below relies on this.
                float t = len2 > 0 ? Mathf::Clamp01(((px - a.x) * ex + (pz - a.z) * ez) / len2) : 0;
                float d = std::hypot(a.x + ex * t - px, a.z + ez * t - pz);
                fn(size_t(j) * N + i, d - flat, a.y + (b.y - a.y) * t);
            }
    };
    for (const RoadData& r : roads) {
        float flat = r.width * 0.5f + p_.flatMargin;
        size_t n = r.samples.size();
        size_t segs = r.closed ? n : (n ? n - 1 : 0);
        for (size_t k = 0; k < segs; ++k)
            visitSegment(r.samples[k].position, r.samples[(k + 1) % n].position, flat, flat + p_.blend,
                         [&](size_t v, float kk, float y) {
                             // rank only decides which road wins, while key keeps the true
                             // distance for blending. A vertex 1 m inside a track's band ranks
                             // -1001 and beats a road at -4; outside its band a track competes
                             // like the others.
                             float rk = (r.kind == "track" && kk <= 0) ? kk - 1000.0f : kk;
                             if (rk < rank[v]) rank[v] = rk, key[v] = kk, roadY[v] = y;
                         });
    }
    for (size_t v = 0; v < key.size(); ++v) {
        if (key[v] >= p_.blend) continue;
        float& h = data->heights[v];
        // Full road height inside the band, then a smooth return to the natural ground: at 6 m
        // with a blend of 12 it is half of each.
        h = key[v] <= 0 ? roadY[v] : Mathf::LerpUnclamped(roadY[v], h, smooth01(key[v] / std::max(0.5f, p_.blend)));
    }

    // Rivers and lakes cut through everything, roads too: those cross on bridges.
    std::vector<float> rkey(size_t(N) * N, 1e30f), rbed(size_t(N) * N, 0.0f), rbank(size_t(N) * N, 1.0f);
    for (const RiverData& rv : rivers) {
        size_t n = rv.samples.size();
        auto keep = [&](size_t v, float kk, float) {
            // The river's fixed bed is stored and the samples' own height ignored. The minimum of
            // 1 keeps the division by rbank further down defined.
            if (kk < rkey[v]) rkey[v] = kk, rbed[v] = rv.bed, rbank[v] = std::max(1.0f, rv.bank);
        };
        for (size_t k = 0; k + 1 < n; ++k)
            visitSegment(rv.samples[k].position, rv.samples[k + 1].position, rv.width * 0.5f, rv.width * 0.5f + rv.bank,
                         keep);
        // The lake is a disc around the river's last sample, and it competes with the river by the
        // same distance.
        if (rv.lakeRadius > 0 && n > 0) {
            const Vector3& c = rv.samples.back().position;
            visitSegment(c, c, rv.lakeRadius, rv.lakeRadius + rv.bank, keep);
        }
    }
    for (size_t v = 0; v < rkey.size(); ++v) {
        if (rkey[v] >= rbank[v]) continue;
        // Roads keep their embankment right up to the water's edge, where the bridge starts.
        if (key[v] <= 0 && rkey[v] > 0) continue;
        float& h = data->heights[v];
        float target = rkey[v] <= 0 ? rbed[v] : Mathf::LerpUnclamped(rbed[v], h, smooth01(rkey[v] / rbank[v]));
        // Taking the minimum means water only cuts: ground already below the target, such as the
        // sea bed, is not raised.
        h = std::min(h, target);
    }
    // The grid is centred on x = z = 0, so the origin is its lowest corner; y is 0 because the
    // stored heights are already world heights.
    if (origin) *origin = Vector3(x0, 0, z0);
    return data;
}

}  // namespace sp
