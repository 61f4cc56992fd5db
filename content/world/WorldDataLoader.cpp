/*
 * Reads the world and track JSON into one WorldData and works out what depends on it. Load passes
 * the file texts to FromText, which calls parse; an unreadable world file gives the flat Fallback
 * world, while an unreadable track file costs just the tracks. The order in parse matters: terrain
 * settings, then track and road courses with their heights, then rivers, then the height grid, and
 * after that the things that stand on the ground, such as nodes, water, starts, stars and props.
 * Unusable values are replaced or clamped and unusable entries dropped, with messages gathered in
 * w.problems.
 */
#include "content/world/WorldDataLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "content/world/TerrainShaper.h"
#include "content/world/TrackLayout.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/AtomicFile.h"
#include "engine/math/Mathf.h"

namespace sp {

using json = nlohmann::json;

namespace {

// Spacing in metres asked for along tracks and roads; rivers use a coarser 4 m.
constexpr float kSampleStep = 2.0f;

// Collects what had to be fixed, logging each line once.
struct Problems {
    // A reference, so the WorldData must outlive this collector and stay in place while it is in
    // use.
    WorldData& w;
    void operator()(const std::string& msg) {
        std::string line = "World data: " + msg;
        // The whole line is compared, so the same fault in two differently named roads still gives
        // two messages.
        if (std::find(w.problems.begin(), w.problems.end(), line) != w.problems.end()) return;
        w.problems.push_back(line);
        Debug::LogWarning(line);
    }
};

// A missing key, a wrong type or a value that is not finite gives the default, so callers need no
// checks of their own beyond range.
float worldNum(const json& j, const char* key, float def) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return def;
    float v = it->get<float>();
    return std::isfinite(v) ? v : def;
}
// Fractions are cut towards zero (3.9 gives 3). The range test comes before the cast because
// converting a double that does not fit an int is undefined.
int integer(const json& j, const char* key, int def) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return def;
    double v = it->get<double>();
    if (!std::isfinite(v) || v < -1e9 || v > 1e9) return def;
    return int(v);
}
bool flag(const json& j, const char* key, bool def) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
std::string text(const json& j, const char* key, const std::string& def = "") {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}
// A missing key gives a shared null value, so lookups can be nested and a loop over the result
// simply does nothing. The reference points into j otherwise, so j must outlive it.
const json& member(const json& j, const char* key) {
    static const json empty;
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    return it == j.end() ? empty : *it;
}
// After a false result a and b may be untouched or not finite, so they must not be used.
bool pair2(const json& j, float& a, float& b) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
    a = j[0].get<float>();
    b = j[1].get<float>();
    return std::isfinite(a) && std::isfinite(b);
}

// [[x, z, radius, (y)], ...]
std::vector<PathPoint> readPoints(const json& arr, const std::string& what, Problems& problem) {
    std::vector<PathPoint> pts;
    if (!arr.is_array()) {
        problem(what + " has no point list");
        return pts;
    }
    for (const json& p : arr) {
        PathPoint q;
        if (!pair2(p, q.x, q.z)) {
            problem(what + ": a point is not [x, z, radius]; dropped");
            continue;
        }
        if (p.size() > 2 && p[2].is_number()) q.radius = std::max(0.0f, p[2].get<float>());
        // A height on any one point makes parse treat the whole course as pinned and skip the
        // profile taken from the ground.
        if (p.size() > 3 && p[3].is_number()) q.y = p[3].get<float>();
        // A number too large for a float can arrive as infinity; it becomes a sharp corner with
        // radius 0.
        if (!std::isfinite(q.radius)) q.radius = 0;
        pts.push_back(q);
    }
    return pts;
}

// Samples of every road, bucketed on a coarse grid for nearby queries.
class RoadIndex {
public:
    // Track surfaces count with their run-off, up to the barriers.
    RoadIndex(const std::vector<RoadData>& roads, const std::vector<TrackData>& tracks) : roads_(roads) {
        // Plain roads keep a margin of 0: their trackSpot is 0 and track spots start at 1.
        margin_.assign(roads.size(), 0.0f);
        for (size_t r = 0; r < roads.size(); ++r)
            for (const TrackData& t : tracks)
                if (roads[r].trackSpot == t.spot) margin_[r] = t.runoff;
        for (size_t r = 0; r < roads.size(); ++r)
            for (size_t i = 0; i < roads[r].samples.size(); ++i) {
                const Vector3& p = roads[r].samples[i].position;
                // Each sample goes into the one cell that holds it, so a query has to visit all
                // cells its reach touches.
                cells_[key(cellOf(p.x), cellOf(p.z))].push_back({uint32_t(r), uint32_t(i)});
            }
    }
    // Horizontal distance from p to the nearest road edge (negative: on the road),
    // the road's index out. Looks `reach` metres around.
    float EdgeDistance(const Vector3& p, float reach, int* road = nullptr, int skipTrackSpot = -1) const {
        // This huge value is returned when no sample lies in the cells searched, which callers
        // read as far from any road; `road` is then left unset.
        float best = 1e30f;
        // Whole cells are searched, so samples somewhat beyond `reach` can be found too. The reach
        // counts to the centre line, not to the road edge.
        int c0 = cellOf(p.x - reach), c1 = cellOf(p.x + reach), d0 = cellOf(p.z - reach), d1 = cellOf(p.z + reach);
        for (int cx = c0; cx <= c1; ++cx)
            for (int cz = d0; cz <= d1; ++cz) {
                auto it = cells_.find(key(cx, cz));
                if (it == cells_.end()) continue;
                for (auto [r, i] : it->second) {
                    const RoadData& rd = roads_[r];
                    if (skipTrackSpot >= 0 && rd.trackSpot == skipTrackSpot) continue;
                    const Vector3& q = rd.samples[i].position;
                    // Measured to the nearest sample, not to the line between samples. On a track
                    // 14 m wide with 4 m run-off, a point 15 m from the centre line is 15 - 7 - 4
                    // = 4 m clear.
                    float d = std::hypot(q.x - p.x, q.z - p.z) - rd.width * 0.5f - margin_[r];
                    if (d < best) {
                        best = d;
                        if (road) *road = int(r);
                    }
                }
            }
        return best;
    }

private:
    static constexpr float kCell = 40.0f;
    // Floor, not a plain cast, which would put -10 and 10 into the same cell 0 and make that cell
    // twice as wide.
    static int cellOf(float v) { return int(std::floor(v / kCell)); }
    // The step through uint32_t stops a negative b from filling the upper half with sign bits and
    // spoiling a.
    static int64_t key(int a, int b) { return (int64_t(a) << 32) ^ int64_t(uint32_t(b)); }
    // Held by reference: the road list must not change or move while the index is in use.
    const std::vector<RoadData>& roads_;
    std::vector<float> margin_;
    std::unordered_map<int64_t, std::vector<std::pair<uint32_t, uint32_t>>> cells_;
};

// Small deterministic generator for scatters (independent of the game's Random).
struct Lcg {
    uint32_t s;
    // Seeds 0 and 1 give the same sequence.
    explicit Lcg(uint32_t seed) : s(seed ? seed : 1u) {}
    float next() {
        // The unsigned product wraps at 32 bits by definition, so the sequence is the same on each
        // platform.
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result runs from 0 up to but never reaching
        // 1. Code that scales it to an index relies on that.
        return float(s >> 8) / float(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// Keys that are missing keep the defaults already in t; hills and flats are added to its lists.
void readTerrain(const json& j, TerrainParams& t, Problems& problem) {
    if (!j.is_object()) {
        problem("no \"terrain\" section; using a plain landscape");
        return;
    }
    t.size = std::clamp(worldNum(j, "size", t.size), 200.0f, 20000.0f);
    int res = integer(j, "resolution", t.resolution);
    // A resolution out of range is replaced by 257 rather than clamped to the nearer limit.
    if (res < 17 || res > 1025) {
        problem("terrain resolution " + std::to_string(res) + " out of range 17..1025; using 257");
        res = 257;
    }
    t.resolution = res;
    t.baseHeight = worldNum(j, "baseHeight", t.baseHeight);
    t.seaLevel = worldNum(j, "seaLevel", t.seaLevel);
    t.seabed = worldNum(j, "seabed", t.seabed);
    t.coastZ = worldNum(j, "coastZ", t.coastZ);
    t.coastAmplitude = worldNum(j, "coastAmplitude", t.coastAmplitude);
    t.coastWavelength = worldNum(j, "coastWavelength", t.coastWavelength);
    t.shoreWidth = worldNum(j, "shoreWidth", t.shoreWidth);
    t.edgeStart = worldNum(j, "edgeStart", t.edgeStart);
    t.edgeHeight = worldNum(j, "edgeHeight", t.edgeHeight);
    t.noiseAmplitude = worldNum(j, "noiseAmplitude", t.noiseAmplitude);
    t.noiseScale = worldNum(j, "noiseScale", t.noiseScale);
    // A negative seed wraps to a large unsigned value, which is still a fixed seed.
    t.seed = unsigned(integer(j, "seed", int(t.seed)));
    t.maxGrade = std::clamp(worldNum(j, "maxGrade", t.maxGrade), 0.01f, 0.5f);
    t.profileSmoothing = std::clamp(worldNum(j, "profileSmoothing", t.profileSmoothing), 0.0f, 400.0f);
    t.flatMargin = std::clamp(worldNum(j, "flatMargin", t.flatMargin), 0.0f, 100.0f);
    t.blend = std::clamp(worldNum(j, "blend", t.blend), 1.0f, 200.0f);
    for (const json& h : member(j, "hills")) {
        HillData d;
        d.x = worldNum(h, "x", 0);
        d.z = worldNum(h, "z", 0);
        d.radius = std::max(1.0f, worldNum(h, "radius", d.radius));
        d.height = worldNum(h, "height", d.height);
        d.roughness = std::max(0.0f, worldNum(h, "roughness", 0));
        t.hills.push_back(d);
    }
    for (const json& f : member(j, "flats")) {
        FlatZone z;
        z.name = text(f, "name", "zone");
        z.x = worldNum(f, "x", 0);
        z.z = worldNum(f, "z", 0);
        z.sizeX = std::max(1.0f, worldNum(f, "sizeX", z.sizeX));
        z.sizeZ = std::max(1.0f, worldNum(f, "sizeZ", z.sizeZ));
        z.height = worldNum(f, "height", z.height);
        z.blend = std::max(0.5f, worldNum(f, "blend", z.blend));
        z.surface = text(f, "surface", z.surface);
        t.flats.push_back(z);
    }
}

// Road heights where it meets a road built before it: inside the other road's levelled
// band take its height exactly (that is the ground there), and ease into it over `ease`
// metres either side.
void matchJunctions(RoadData& r, const std::vector<RoadData>& earlier, float band, float ease) {
    // A place on this road that lies on an earlier one: s along this road, and the metres its
    // height must change there.
    struct Pin {
        float s, delta;
    };
    std::vector<Pin> pins;
    // Bounding boxes first: most roads never come near each other.
    struct Box {
        float x0, z0, x1, z1;
    };
    std::vector<Box> boxes;
    for (const RoadData& e : earlier) {
        // Starts inside out, so the first sample sets all four sides.
        Box b{1e30f, 1e30f, -1e30f, -1e30f};
        // Grown by the same half width plus band that the exact test below uses, so a sample
        // outside the box cannot pass that test.
        float m = e.width * 0.5f + band;
        for (const PathSample& q : e.samples) {
            b.x0 = std::min(b.x0, q.position.x - m);
            b.z0 = std::min(b.z0, q.position.z - m);
            b.x1 = std::max(b.x1, q.position.x + m);
            b.z1 = std::max(b.z1, q.position.z + m);
        }
        boxes.push_back(b);
    }
    for (const PathSample& q : r.samples) {
        for (size_t k = 0; k < earlier.size(); ++k) {
            const RoadData& e = earlier[k];
            const Box& b = boxes[k];
            if (e.samples.empty() || q.position.x < b.x0 || q.position.x > b.x1 || q.position.z < b.z0 ||
                q.position.z > b.z1)
                continue;
            float y = 0;
            // Also gives the other road's height at the nearest point, in y.
            float d = PathShape::DistanceTo(e.samples, e.closed, q.position, &y);
            if (d <= e.width * 0.5f + band) {
                pins.push_back({q.s, y - q.position.y});
                // One pin per sample, and the first road in the list wins. Tracks come first
                // there, so a road bends to a track's height and not the other way round.
                break;
            }
        }
    }
    if (pins.empty()) return;
    // Between two pins the correction changes linearly; past the outer ones it fades out.
    for (PathSample& q : r.samples) {
        const Pin* before = nullptr;
        const Pin* after = nullptr;
        // The samples were walked in driving order, so the pins are sorted by s: the last match is
        // the nearest pin behind, the first match the nearest ahead.
        for (const Pin& p : pins) {
            if (p.s <= q.s) before = &p;
            if (p.s >= q.s && !after) after = &p;
        }
        float delta = 0;
        if (before && after) {
            // With pins of +2 m at s = 100 and -2 m at s = 300, a sample at 150 gets 2 - 4 * 50 /
            // 200 = +1. On a pin itself both pointers are the same, the span is 0 and its delta is
            // taken whole.
            float span = after->s - before->s;
            delta = span > 1e-3f ? before->delta + (after->delta - before->delta) * (q.s - before->s) / span
                                 : before->delta;
        } else if (before) {
            // With an ease of 90 m, a pin of 2 m still adds 1 m at 45 m past it and nothing from
            // 90 m on.
            delta = before->delta * std::max(0.0f, 1.0f - (q.s - before->s) / ease);
        } else if (after) {
            delta = after->delta * std::max(0.0f, 1.0f - (after->s - q.s) / ease);
        }
        // Heights change only after all pins are collected, because each delta was measured
        // against the old height.
        q.position.y += delta;
    }
}

// Finds bridges by comparing the road's own height with the finished ground, so it must run after
// the rivers are cut into the grid.
void findBridges(RoadData& r, const WorldData& w) {
    r.bridges.clear();
    bool in = false;
    float s0 = 0;
    // The ground is tested at the centre and a metre beyond each road edge, so water that reaches
    // under one side alone also counts.
    float edge = r.width * 0.5f + 1.0f;
    for (size_t i = 0; i < r.samples.size(); ++i) {
        const PathSample& q = r.samples[i];
        Vector3 side = PathShape::Right(q) * edge;
        float low = std::min({w.GroundHeight(q.position.x, q.position.z),
                              w.GroundHeight(q.position.x + side.x, q.position.z + side.z),
                              w.GroundHeight(q.position.x - side.x, q.position.z - side.z)});
        // Only a river or the sea cuts a road: elsewhere the ground follows the road.
        bool water = low < q.position.y - 0.4f && low < w.terrain.seaLevel + 0.5f;
        if (water && !in) in = true, s0 = q.s;
        if (!water && in) {
            in = false;
            // Each end is drawn out 8 m so that the deck starts and stops on dry land: water first
            // met at s = 100 with the next dry sample at 130 gives a span from 92 to 138.
            r.bridges.push_back({std::max(0.0f, s0 - 8.0f), q.s + 8.0f});
        }
    }
    // The road ends over water, so the span runs to its last sample.
    if (in) r.bridges.push_back({std::max(0.0f, s0 - 8.0f), r.samples.back().s});
}

// The pointer leads into w.roads and is lost when that list grows, so do not keep it while roads
// are still being added.
const RoadData* roadByName(const WorldData& w, const std::string& name) {
    for (const RoadData& r : w.roads)
        if (r.name == name) return &r;
    return nullptr;
}

// {"road": name, "s": metres (negative: from the end), "offset", "reverse"}
bool poseOnRoad(const WorldData& w, const json& j, float lift, Pose& out, Problems& problem, const std::string& what) {
    std::string name = text(j, "road");
    const RoadData* r = roadByName(w, name);
    // `out` is not touched on failure; the caller has to drop its entry or use a pose of its own.
    if (!r || r->samples.empty()) {
        problem(what + ": unknown road '" + name + "'");
        return false;
    }
    // The height comes from the road's samples, not from the ground, so on a bridge the pose is at
    // deck level.
    out = TrackLayout::PoseOnPath(r->samples, r->closed, worldNum(j, "s", 0), worldNum(j, "offset", 0), lift,
                                  flag(j, "reverse", false));
    return true;
}

// A start or respawn pose on a road waits at its edge, clear of both traffic lanes, unless
// it names its own offset from the centre line.
json atShoulder(const WorldData& w, const json& pose) {
    json e = pose;
    if (!e.is_object() || member(pose, "offset").is_number()) return e;
    // An unknown road is passed on without an offset, and poseOnRoad then reports it.
    if (const RoadData* r = roadByName(w, text(pose, "road"))) e["offset"] = WorldDataLoader::StartShoulder(r->width);
    return e;
}

// Reads the course alone. Heights follow in parse, and whatever stands on the ground waits for
// placeTrackExtras, since there is no height grid yet.
void readTrack(const json& j, WorldData& w, Problems& problem) {
    TrackData t;
    t.spot = integer(j, "spot", 0);
    if (t.spot < 1 || t.spot > 99) {
        problem("a track has no valid spot number; dropped");
        return;
    }
    // A track dropped further down never enters the list, so its spot number stays free for a
    // later entry.
    if (w.Track(t.spot)) {
        problem("track spot " + std::to_string(t.spot) + " given twice; the second is dropped");
        return;
    }
    t.name = text(j, "name", "Track " + std::to_string(t.spot));
    t.prefabName = "M" + std::to_string(t.spot) + "-prefab";
    t.width = std::clamp(worldNum(j, "width", t.width), 6.0f, 40.0f);
    t.runoff = std::clamp(worldNum(j, "runoff", t.runoff), 0.5f, 30.0f);
    t.laps = std::max(1, integer(j, "laps", 1));
    t.nodeSpacing = std::clamp(worldNum(j, "nodeSpacing", t.nodeSpacing), 8.0f, 80.0f);
    t.maxNodeTurn = std::clamp(worldNum(j, "maxNodeTurn", t.maxNodeTurn), 5.0f, 60.0f);
    t.barrierStyle = text(j, "barrier", t.barrierStyle);
    t.accessRoad = text(j, "access");
    // Set only when a number is given, so a course at height 0 differs from one that follows the
    // land.
    if (member(j, "height").is_number()) t.fixedHeight = worldNum(j, "height", 0);
    t.points = readPoints(member(j, "points"), t.name, problem);
    std::vector<std::string> warn;
    t.samples = PathShape::Sample(t.points, true, kSampleStep, &t.corners, &warn);
    for (const std::string& s : warn) problem(t.name + ": " + s);
    if (t.samples.size() < 8) {
        problem(t.name + " has too few points for a course; dropped");
        return;
    }
    w.tracks.push_back(std::move(t));
}

// Runs after the grid is built and the roads are final, because it looks up ground heights and
// places things beside named roads.
void placeTrackExtras(TrackData& t, const json& j, WorldData& w, Problems& problem) {
    t.length = PathShape::Length(t.samples, true);
    t.minRadius = 1e9f;
    for (const PathCorner& c : t.corners) t.minRadius = std::min(t.minRadius, c.radius);
    if (t.corners.empty()) t.minRadius = 0;
    t.nodes = TrackLayout::PlaceNodes(t);
    if (t.nodes.size() < 2) problem(t.name + ": course too short for its nodes");
    // Nodes and poses half a metre over the finished ground (or a bridge deck).
    auto lift = [&](Vector3& p, float profileY) {
        float g = w.GroundHeight(p.x, p.z);
        // Ground more than 0.4 m below the profile means the road is on a deck there. With a
        // profile of 6, ground at 5.8 gives 6.3, while a river bed at -6 gives 6.5.
        p.y = (g < profileY - 0.4f ? profileY : g) + 0.5f;
    };
    // Node positions are half a metre above the road, so taking that off gives back the profile
    // height.
    for (TrackNodeData& n : t.nodes) lift(n.position, n.position.y - 0.5f);
    // A second pass, because each direction uses the next node's height and all nodes must be
    // lifted first.
    for (size_t i = 0; i < t.nodes.size(); ++i) {
        Vector3 d = i + 1 < t.nodes.size() ? t.nodes[i + 1].position - t.nodes[i].position
                                           : t.nodes[i].position - t.nodes[i - 1].position;
        t.nodes[i].forward = d.normalized();
    }
    t.spawnStart = TrackLayout::PoseOnPath(t.samples, true, 0, 0, 0.5f);
    lift(t.spawnStart.position, t.spawnStart.position.y - 0.5f);

    const json& rs = member(j, "respawn");
    // Without a usable respawn the car goes to the start line, facing back along the course.
    if (!rs.is_object() || !poseOnRoad(w, atShoulder(w, rs), 0.5f, t.respawn, problem, t.name + " respawn"))
        t.respawn = TrackLayout::PoseOnPath(t.samples, true, 0, 0, 0.5f, true);
    lift(t.respawn.position, t.respawn.position.y - 0.5f);
    const json& fr = member(j, "forceRespawn");
    // `true` copies the respawn pose, so this must stay after the lift above. An object gives a
    // pose of its own, and anything else leaves the track without one.
    if (fr.is_boolean() && fr.get<bool>()) t.forceRespawn = t.respawn;
    else if (fr.is_object()) {
        Pose p;
        if (poseOnRoad(w, fr, 0.5f, p, problem, t.name + " forced respawn")) t.forceRespawn = p;
    }

    const json& pads = member(j, "pads");
    // The pads stand by the access road unless they name another; if that road is unknown, the
    // track's own surface takes its place.
    std::string padRoad = text(pads, "road", t.accessRoad);
    const RoadData* pr = roadByName(w, padRoad);
    if (!pr) {
        problem(t.name + ": no road '" + padRoad + "' for its mission pads; pads put beside the start");
        pr = w.Road(t.name);
    }
    if (pr && !pr->samples.empty()) {
        int count = std::clamp(integer(pads, "count", 3), 1, 12);
        float s = worldNum(pads, "s", 40), spacing = worldNum(pads, "spacing", 14);
        float side = text(pads, "side", "right") == "left" ? -1.0f : 1.0f;
        float offset = worldNum(pads, "offset", pr->width * 0.5f + 10.0f);
        for (int k = 0; k < count; ++k) {
            // By default three pads stand at 40, 54 and 68 m along the road, on a 12 m road 16 m
            // from its centre line. A negative offset puts them on the left.
            Pose p = TrackLayout::PoseOnPath(pr->samples, pr->closed, s + spacing * float(k), offset * side, 0);
            p.position.y = w.GroundHeight(p.position.x, p.position.z);
            t.pads.push_back(p);
        }
    }

    const json& led = member(j, "ledSign");
    float ls = worldNum(led, "s", 48);
    float lside = text(led, "side", "right") == "left" ? -1.0f : 1.0f;
    Pose sign = TrackLayout::PoseOnPath(t.samples, true, ls, lside * (t.BarrierOffset() + 3.0f), 0);
    // Face the drivers coming down the start straight, turned a little towards the road.
    sign.yaw = sign.yaw + 180.0f + lside * 18.0f;
    sign.position.y = w.GroundHeight(sign.position.x, sign.position.z);
    t.ledSign = sign;
}

void readWater(const json& j, WorldData& w, Problems& problem) {
    for (const json& e : member(j, "water")) {
        WaterArea a;
        a.name = text(e, "name", "Water");
        a.deep = flag(e, "deep", true);
        // Shallow areas are drawn unless told otherwise, deep ones are not.
        a.visual = flag(e, "visual", !a.deep);
        if (member(e, "road").is_string()) {
            Pose p;
            if (!poseOnRoad(w, e, 0, p, problem, "water '" + a.name + "'")) continue;
            float depth = std::clamp(worldNum(e, "depth", 0.25f), 0.05f, 0.6f);
            // A ford's water is measured from the road it crosses. With the road at 4 and a depth
            // of 0.25, the surface is at 4.25 and the trigger runs from 3.3 to 4.4.
            a.center = p.position + Vector3(0, depth, 0);
            a.yaw = p.yaw;
            const RoadData* r = roadByName(w, text(e, "road"));
            // Unless sized in the data, the water reaches 4 m past each road edge and 24 m along
            // the road.
            a.size = Vector2(worldNum(e, "width", (r ? r->width : 12) + 8), worldNum(e, "length", 24));
            a.top = a.center.y + 0.15f;
            a.bottom = p.position.y - 0.7f;
        } else {
            a.center = Vector3(worldNum(e, "x", 0), worldNum(e, "surface", w.terrain.seaLevel), worldNum(e, "z", 0));
            a.size = Vector2(std::max(1.0f, worldNum(e, "sizeX", 20)), std::max(1.0f, worldNum(e, "sizeZ", 20)));
            a.yaw = worldNum(e, "yaw", 0);
            if (a.deep) {
                a.top = a.center.y - 0.5f;
                a.bottom = w.terrain.seabed - 10;
            } else {
                // The ground is sampled at the centre alone, and the trigger starts 0.7 m below
                // it.
                float ground = w.GroundHeight(a.center.x, a.center.z);
                a.top = a.center.y + 0.15f;
                a.bottom = ground - 0.7f;
            }
        }
        w.water.push_back(a);
    }
}

// The sea, the rivers and the lakes as deep-water volumes.
void addNaturalWater(WorldData& w) {
    const TerrainParams& t = w.terrain;
    float half = w.halfSize();
    // North of the furthest wave of the coast. The defaults give -880 + 35 + 20 = -825, so the box
    // is 875 m deep and centred at z = -1262.5. It may run on under the beach, as its top is below
    // the water line.
    float north = t.coastZ + 1.4f * std::fabs(t.coastAmplitude) + 20.0f;
    WaterArea sea;
    sea.name = "Sea";
    sea.deep = true;
    sea.center = Vector3(0, t.seaLevel, (-half + north) * 0.5f);
    sea.size = Vector2(t.size, north + half);
    sea.top = t.seaLevel - 0.5f;
    sea.bottom = t.seabed - 10;
    w.water.insert(w.water.begin(), sea);
    for (const RiverData& r : w.rivers) {
        const auto& s = r.samples;
        int k = 0;
        // River samples are about 4 m apart, so each box covers some 60 m. Neighbours share a
        // sample, and the last box takes what is left.
        for (size_t i = 0; i + 1 < s.size(); i += 15, ++k) {
            size_t e = std::min(s.size() - 1, i + 15);
            Vector3 a = s[i].position, b = s[e].position;
            WaterArea seg;
            seg.name = r.name + " " + std::to_string(k + 1);
            seg.deep = true;
            seg.center = Vector3((a.x + b.x) * 0.5f, t.seaLevel, (a.z + b.z) * 0.5f);
            seg.yaw = TrackLayout::Yaw(b - a);
            // The boxes are straight while the river bends, so each is longer by 0.3 of the width
            // to overlap the next. At a width of 60 that is 18 m.
            seg.size = Vector2(r.width, std::hypot(b.x - a.x, b.z - a.z) + r.width * 0.3f);
            seg.top = t.seaLevel - 0.5f;
            seg.bottom = r.bed - 10;
            w.water.push_back(seg);
        }
        if (r.lakeRadius > 0 && !s.empty()) {
            WaterArea lake;
            lake.name = r.name + " Lake";
            lake.deep = true;
            lake.center = Vector3(s.back().position.x, t.seaLevel, s.back().position.z);
            // A square box around a round lake; the corners reach past the shore, half a metre
            // below water level.
            lake.size = Vector2(r.lakeRadius * 2, r.lakeRadius * 2);
            lake.top = t.seaLevel - 0.5f;
            lake.bottom = r.bed - 10;
            w.water.push_back(lake);
        }
    }
}

// Free of roads, tracks, pads and water, and not too steep.
bool placeable(const WorldData& w, const RoadIndex& idx, const Vector3& p, float clearance, float maxSlope) {
    // The 5 m margin keeps the slope samples, taken 3 m to each side, within the grid.
    float half = w.halfSize() - 5;
    if (std::fabs(p.x) > half || std::fabs(p.z) > half) return false;
    // The reach counts to centre lines. The widest track allowed uses 20 + 30 = 50 of the 60 m,
    // which leaves 10 m for the clearance.
    if (idx.EdgeDistance(p, 60.0f) < clearance) return false;
    for (const TrackData& t : w.tracks) {
        for (const Pose& pad : t.pads)
            if (std::hypot(pad.position.x - p.x, pad.position.z - p.z) < 14 + clearance) return false;
    }
    float h = w.GroundHeight(p.x, p.z);
    // Rules out the sea, river beds and the lowest strip of shore by height alone, without asking
    // the water areas.
    if (h < w.terrain.seaLevel + 0.7f) return false;
    float e = 3.0f;
    // Slope over 6 m along each axis: a rise of 3.6 m gives 0.6, about 31 degrees.
    float sx = (w.GroundHeight(p.x + e, p.z) - w.GroundHeight(p.x - e, p.z)) / (2 * e);
    float sz = (w.GroundHeight(p.x, p.z + e) - w.GroundHeight(p.x, p.z - e)) / (2 * e);
    return std::hypot(sx, sz) <= maxSlope;
}

// Comes last in parse because the free-space test needs final roads, the tracks' pads and the
// finished ground.
void readProps(const json& j, WorldData& w, Problems& problem) {
    for (const json& g : member(j, "groups")) {
        PropGroupData d;
        d.name = text(g, "name", "Props");
        d.distance = text(g, "distance", "object");
        w.groups.push_back(d);
    }
    RoadIndex idx(w.roads, w.tracks);
    // The common way into w.props. Without `check` the prop is taken as placed; with it, a spot
    // that is not free is refused and false comes back.
    auto add = [&](PropData p, float clearance, bool check) {
        if (check && !placeable(w, idx, p.position, clearance, 0.6f)) return false;
        // The ground height replaces any height the position had, also one taken from a road.
        p.position.y = w.GroundHeight(p.position.x, p.position.z);
        if (p.group.empty()) p.group = "Props";
        w.props.push_back(p);
        return true;
    };
    for (const json& e : member(j, "props")) {
        PropData p;
        p.type = text(e, "type");
        p.group = text(e, "group");
        p.position = Vector3(worldNum(e, "x", 0), 0, worldNum(e, "z", 0));
        p.yaw = worldNum(e, "yaw", 0);
        if (member(e, "road").is_string()) {
            Pose at;
            if (!poseOnRoad(w, e, 0, at, problem, "prop '" + p.type + "'")) continue;
            p.position = at.position;
            // On a road, "yaw" is a turn relative to the road: 15 on a stretch heading 90 gives
            // 105.
            p.yaw += at.yaw;
        }
        p.scale = std::clamp(worldNum(e, "scale", 1), 0.1f, 20.0f);
        p.variant = integer(e, "variant", 0);
        if (p.type.empty()) {
            problem("a prop has no type; dropped");
            continue;
        }
        add(p, 0, false);
    }
    for (const json& e : member(j, "rows")) {
        float ax, az, bx, bz;
        if (!pair2(member(e, "from"), ax, az) || !pair2(member(e, "to"), bx, bz)) {
            problem("a prop row needs \"from\" and \"to\"; dropped");
            continue;
        }
        int count = std::clamp(integer(e, "count", 2), 1, 500);
        float yaw = TrackLayout::Yaw(Vector3(bx - ax, 0, bz - az)) + worldNum(e, "yaw", 0);
        for (int k = 0; k < count; ++k) {
            // Both ends are included: five props stand at 0, 0.25, 0.5, 0.75 and 1 of the way. A
            // single one goes in the middle, which also avoids dividing by zero.
            float f = count == 1 ? 0.5f : float(k) / float(count - 1);
            PropData p;
            p.type = text(e, "type");
            p.group = text(e, "group");
            p.position = Vector3(ax + (bx - ax) * f, 0, az + (bz - az) * f);
            p.yaw = yaw;
            p.scale = worldNum(e, "scale", 1);
            p.variant = integer(e, "variant", 0) + k;
            // Rows stand exactly where they were written unless "check" asks for the free-space
            // test.
            add(p, worldNum(e, "clearance", 0), flag(e, "check", false));
        }
    }
    for (const json& e : member(j, "roadside")) {
        std::string name = text(e, "road");
        const RoadData* r = roadByName(w, name);
        if (!r) {
            problem("roadside props: unknown road '" + name + "'");
            continue;
        }
        float L = PathShape::Length(r->samples, r->closed);
        // The lower limit of 2 m for `every` also makes sure that the loop below moves forward.
        float from = worldNum(e, "from", 0), to = worldNum(e, "to", L),
              every = std::max(2.0f, worldNum(e, "every", 40));
        // Negative distances count from the end: -50 on a 400 m road means 350.
        if (from < 0) from += L;
        if (to < 0) to += L;
        std::string side = text(e, "side", "both");
        float offset = worldNum(e, "offset", r->width * 0.5f + 4);
        float clearance = worldNum(e, "clearance", 2);
        int k = 0;
        for (float s = from; s <= to; s += every, ++k)
            for (int sd : {-1, 1}) {
                if ((side == "left" && sd > 0) || (side == "right" && sd < 0)) continue;
                Pose q = TrackLayout::PoseOnPath(r->samples, r->closed, s, offset * float(sd), 0);
                PropData p;
                p.type = text(e, "type");
                p.group = text(e, "group");
                p.position = q.position;
                // Buildings turn their fronts to the road.
                p.yaw = q.yaw + (sd > 0 ? -90.0f : 90.0f) + worldNum(e, "yaw", 0);
                p.scale = worldNum(e, "scale", 1);
                // Left gets even and right gets odd numbers, so the pair at k = 3 has variants 6
                // and 7.
                p.variant = k * 2 + (sd > 0);
                // A refused place leaves a gap. The count k goes on regardless, so the variants
                // further along do not shift.
                add(p, clearance, true);
            }
    }
    for (const json& e : member(j, "scatter")) {
        // Each scatter has a generator of its own, so editing one does not move the props of
        // another.
        Lcg rng(uint32_t(integer(e, "seed", 1)));
        int count = std::clamp(integer(e, "count", 10), 0, 5000);
        float x0, z0, x1, z1, cx = 0, cz = 0, cr = 0;
        const json& rect = member(e, "rect");
        const json& circ = member(e, "circle");
        // Tested before the rectangle, so a valid circle wins when both are given.
        bool isCircle = circ.is_array() && circ.size() >= 3 && pair2(circ, cx, cz) && circ[2].is_number();
        if (isCircle) {
            cr = circ[2].get<float>();
            x0 = cx - cr, x1 = cx + cr, z0 = cz - cr, z1 = cz + cr;
        } else if (rect.is_array() && rect.size() >= 4 && pair2(rect, x0, z0) && rect[2].is_number() &&
                   rect[3].is_number()) {
            x1 = rect[2].get<float>();
            z1 = rect[3].get<float>();
        } else {
            problem("a scatter needs \"rect\" [x0, z0, x1, z1] or \"circle\" [x, z, r]; dropped");
            continue;
        }
        float clearance = worldNum(e, "clearance", 4), maxSlope = worldNum(e, "maxSlope", 0.6f);
        float s0 = worldNum(e, "scaleMin", 0.8f), s1 = worldNum(e, "scaleMax", 1.25f);
        bool avoidFlats = flag(e, "avoidFlats", true);
        int placed = 0;
        // Twelve tries per prop at most: a crowded or steep area ends up with fewer props instead
        // of looping forever.
        for (int tries = 0; placed < count && tries < count * 12; ++tries) {
            Vector3 p(rng.range(x0, x1), 0, rng.range(z0, z1));
            // All random values of a try are drawn before any test can reject it. Each try thus
            // uses the same count of numbers, and a changed rule does not alter the values of
            // later tries.
            float yaw = rng.range(0, 360), sc = rng.range(s0, s1);
            int variant = int(rng.next() * 8);
            // Points come from the square around the circle, and those in the corners, about a
            // fifth, are thrown away.
            if (isCircle && std::hypot(p.x - cx, p.z - cz) > cr) continue;
            // Levelled zones are avoided with 8 m to spare on each side, unless the scatter turns
            // this off.
            if (avoidFlats) {
                bool inFlat = false;
                for (const FlatZone& f : w.terrain.flats)
                    if (std::fabs(p.x - f.x) < f.sizeX * 0.5f + 8 && std::fabs(p.z - f.z) < f.sizeZ * 0.5f + 8)
                        inFlat = true;
                if (inFlat) continue;
            }
            if (!placeable(w, idx, p, clearance, maxSlope)) continue;
            PropData d;
            d.type = text(e, "type");
            d.group = text(e, "group");
            d.position = p;
            d.yaw = yaw;
            d.scale = sc;
            d.variant = variant;
            // No second check here: placeable has just passed this position.
            add(d, 0, false);
            ++placed;
        }
    }
}

WorldData parse(const json& wj, const json& tj, const std::string& source) {
    WorldData w;
    w.sourceDir = source;
    Problems problem{w};
    readTerrain(member(wj, "terrain"), w.terrain, problem);
    // The shaper copies the terrain settings, so they must be complete before this line.
    TerrainShaper shaper(w.terrain);

    // Tracks first: their surfaces are the first roads and win where others join them.
    for (const json& t : member(tj, "tracks")) readTrack(t, w, problem);
    // Sorted before their surfaces become roads, so both lists hold the tracks in spot order.
    std::sort(w.tracks.begin(), w.tracks.end(), [](const TrackData& a, const TrackData& b) { return a.spot < b.spot; });
    for (TrackData& t : w.tracks) {
        bool pinned = std::any_of(t.points.begin(), t.points.end(), [](const PathPoint& p) { return bool(p.y); });
        // A fixed height wins over heights on single points, and those win over the profile taken
        // from the ground.
        if (t.fixedHeight)
            for (PathSample& q : t.samples) q.position.y = *t.fixedHeight;
        else if (!pinned) shaper.ProfileFromGround(t.samples, true);
        RoadData r;
        r.name = t.name;
        r.kind = "track";
        r.width = t.width;
        r.closed = true;
        r.markings = false;
        r.points = t.points;
        r.samples = t.samples;
        r.corners = t.corners;
        r.fixedHeight = t.fixedHeight;
        r.trackSpot = t.spot;
        w.roads.push_back(std::move(r));
    }
    for (const json& e : member(wj, "roads")) {
        RoadData r;
        r.name = text(e, "name", "Road " + std::to_string(w.roads.size() + 1));
        // Track surfaces are already in the list, so a road cannot take a track's name; lookups by
        // name would otherwise be unclear.
        if (roadByName(w, r.name)) {
            problem("road '" + r.name + "' given twice; the second is dropped");
            continue;
        }
        r.kind = text(e, "kind", "road");
        r.width = std::clamp(worldNum(e, "width", 12), 3.0f, 40.0f);
        r.closed = flag(e, "closed", false);
        r.markings = flag(e, "markings", r.kind == "road");
        if (member(e, "height").is_number()) r.fixedHeight = worldNum(e, "height", 0);
        r.points = readPoints(member(e, "points"), "road '" + r.name + "'", problem);
        std::vector<std::string> warn;
        r.samples = PathShape::Sample(r.points, r.closed, kSampleStep, &r.corners, &warn);
        for (const std::string& s : warn) problem("road '" + r.name + "': " + s);
        if (r.samples.size() < 2) {
            problem("road '" + r.name + "' has fewer than two points; dropped");
            continue;
        }
        bool pinned = std::any_of(r.points.begin(), r.points.end(), [](const PathPoint& p) { return bool(p.y); });
        if (r.fixedHeight)
            for (PathSample& q : r.samples) q.position.y = *r.fixedHeight;
        else if (!pinned) shaper.ProfileFromGround(r.samples, r.closed);
        // The band is the margin of land levelled beside a road, so within it the other road sets
        // the ground. Roads with a fixed height are left out, as matching would tilt them.
        if (!r.fixedHeight) matchJunctions(r, w.roads, w.terrain.flatMargin, 90.0f);
        w.roads.push_back(std::move(r));
    }
    // Keeps a course and its driven surface on the same heights.
    for (TrackData& t : w.tracks)
        if (const RoadData* r = w.Road(t.name)) t.samples = r->samples;

    for (const json& e : member(wj, "rivers")) {
        RiverData r;
        r.name = text(e, "name", "River");
        r.width = std::clamp(worldNum(e, "width", r.width), 4.0f, 400.0f);
        r.bed = worldNum(e, "bed", r.bed);
        r.bank = std::clamp(worldNum(e, "bank", r.bank), 1.0f, 200.0f);
        r.lakeRadius = std::max(0.0f, worldNum(e, "lakeRadius", 0));
        r.points = readPoints(member(e, "points"), "river '" + r.name + "'", problem);
        r.samples = PathShape::Sample(r.points, false, 4.0f);
        if (r.samples.size() < 2) {
            problem("river '" + r.name + "' has fewer than two points; dropped");
            continue;
        }
        // Rivers lie at sea level along their whole length, which lets one water height serve the
        // sea, the rivers and the lakes.
        for (PathSample& q : r.samples) q.position.y = w.terrain.seaLevel;
        w.rivers.push_back(std::move(r));
    }

    // GroundHeight returns 0 until this has run, so nothing above may ask for a ground height and
    // all that does must stay below.
    w.heights = shaper.Build(w.roads, w.rivers, &w.terrainOrigin);
    for (RoadData& r : w.roads) findBridges(r, w);

    std::map<int, const json*> trackJson;
    // The first pass kept no respawn, pads or sign, so the entries are looked up again by spot.
    // Each track's spot came from this same list, so the lookup finds an entry.
    for (const json& t : member(tj, "tracks")) trackJson[integer(t, "spot", 0)] = &t;
    for (TrackData& t : w.tracks) placeTrackExtras(t, *trackJson[t.spot], w, problem);

    addNaturalWater(w);
    readWater(wj, w, problem);

    const json& lim = member(wj, "limits");
    w.limits.activeBeyond = worldNum(lim, "activeBeyond", w.limits.activeBeyond);
    w.limits.fenceAt = worldNum(lim, "fenceAt", w.limits.fenceAt);
    w.limits.pushFrom = worldNum(lim, "pushFrom", w.limits.pushFrom);
    w.limits.force = worldNum(lim, "force", w.limits.force);

    for (const json& given : member(wj, "playerStarts")) {
        Pose p;
        if (poseOnRoad(w, atShoulder(w, given), 0.5f, p, problem, "player start")) {
            float g = w.GroundHeight(p.position.x, p.position.z);
            // The pose is half a metre above the road, so this matches the 0.4 m rule for tracks:
            // with the road at 6 the start moves to the ground if that is above 5.6, and otherwise
            // stays at 6.5.
            if (g > p.position.y - 0.9f) p.position.y = g + 0.5f;  // not on a bridge deck
            w.playerStarts.push_back(p);
        }
    }
    // Guarantees at least one start, so later code can take the first without a test.
    if (w.playerStarts.empty()) {
        problem("no player start on a road; the car starts at the origin");
        Pose p;
        p.position = Vector3(0, w.GroundHeight(0, 0) + 0.5f, 0);
        w.playerStarts.push_back(p);
    }
    for (const json& e : member(wj, "stars")) {
        StarData s;
        // A star without an id gets the count of stars so far plus one, which can still collide
        // with an id written in the data.
        s.id = integer(e, "id", int(w.stars.size()) + 1);
        if (std::any_of(w.stars.begin(), w.stars.end(), [&](const StarData& o) { return o.id == s.id; })) {
            problem("bonus star id " + std::to_string(s.id) + " given twice; the second is dropped");
            continue;
        }
        float x = worldNum(e, "x", 0), z = worldNum(e, "z", 0);
        if (member(e, "road").is_string()) {
            Pose p;
            if (!poseOnRoad(w, e, 0, p, problem, "bonus star " + std::to_string(s.id))) continue;
            x = p.position.x;
            z = p.position.z;
        }
        s.position = Vector3(x, w.GroundHeight(x, z) + worldNum(e, "above", 1.4f), z);
        s.where = text(e, "where");
        w.stars.push_back(s);
    }
    readProps(wj, w, problem);
    // Set at the very end; the fallback world keeps it false, which is how callers can tell the
    // two apart.
    w.loaded = true;
    return w;
}

}  // namespace

float WorldDataLoader::LaneOffset(float roadWidth) { return std::max(1.5f, roadWidth * 0.25f); }

// On a 12 m road this gives 3 + 2.32 = 5.32 m from the centre line, still on the tarmac, which
// ends at 6.
float WorldDataLoader::StartShoulder(float roadWidth) {
    // Half a traffic car (1.8 m wide) and half the police car (1.84 m) from the lane's
    // middle, and half a metre of air between them.
    return LaneOffset(roadWidth) + 0.9f + 0.92f + 0.5f;
}

std::string WorldDataLoader::DefaultDir() { return Application::dataPath() + "/world"; }

// Always gives a world that can be driven: level land at the base height, one start, no roads and
// no tracks.
WorldData WorldDataLoader::Fallback(const std::string& why) {
    WorldData w;
    w.problems.push_back("World data: " + why);
    w.terrain.hills.clear();
    w.terrain.flats.clear();
    TerrainParams& t = w.terrain;
    t.resolution = 33;
    t.noiseAmplitude = 0;
    t.coastZ = -1e6f;  // no sea
    // Far beyond the terrain, so the ring of hills never begins.
    t.edgeStart = 1e6f;
    // After the settings above, because the shaper takes a copy of them.
    TerrainShaper shaper(t);
    w.heights = shaper.Build({}, {}, &w.terrainOrigin);
    Pose p;
    p.position = Vector3(0, t.baseHeight + 0.5f, 0);
    w.playerStarts.push_back(p);
    w.loaded = false;
    return w;
}

WorldData WorldDataLoader::FromText(const std::string& worldJson, const std::string& tracksJson,
                                    const std::string& sourceName) {
    // With exceptions turned off a syntax error gives a discarded value, which the next line
    // tests.
    json wj = json::parse(worldJson, nullptr, false);
    if (wj.is_discarded() || !wj.is_object()) {
        std::string why = "world file " + sourceName + " is not valid JSON; driving on a flat fallback world";
        Debug::LogError(why);
        return Fallback(why);
    }
    json tj = json::parse(tracksJson, nullptr, false);
    if (tj.is_discarded() || !tj.is_object()) {
        Debug::LogError("World data: track file of " + sourceName + " is not valid JSON; the world has no tracks");
        // An empty object lets parse go on and build the landscape and roads without tracks.
        tj = json::object();
    }
    WorldData w = parse(wj, tj, sourceName);
    if (w.tracks.empty()) {
        std::string line = "World data: no drift track could be built";
        // Added by hand, since the problem collector existed only inside parse.
        w.problems.push_back(line);
        Debug::LogWarning(line);
    }
    return w;
}

WorldData WorldDataLoader::Load(const std::string& dir) {
    auto world = AtomicFile::Read(dir + "/world.json", 16u << 20);
    if (!world) {
        std::string why = "cannot read " + dir + "/world.json; driving on a flat fallback world";
        Debug::LogError(why);
        return Fallback(why);
    }
    auto tracks = AtomicFile::Read(dir + "/tracks.json", 16u << 20);
    if (!tracks) Debug::LogError("World data: cannot read " + dir + "/tracks.json; the world has no tracks");
    // An unreadable track file is passed on as an empty object, which parses to no tracks.
    WorldData w = FromText(*world, tracks ? *tracks : std::string("{}"), dir);
    // Set again here because FromText may have returned the fallback world, which has no source.
    w.sourceDir = dir;
    return w;
}

}  // namespace sp
