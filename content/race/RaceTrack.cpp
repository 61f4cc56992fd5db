/*
 * Reads track definitions from JSON and turns one of them into a complete race scene. Parse checks
 * and clamps the raw values, All caches the result and falls back to a built-in oval, and Shape
 * turns the few control points into an evenly spaced closed centre line with heights, tangents and
 * a route. Build then hangs everything on that one shape: road, walls, gates, grid, pickups,
 * traffic and scenery take their place from a centre point plus an offset along its right-hand
 * vector. Positions along the lap are fractions, which IndexAt maps to centre points.
 * Random-looking details come from fixed seeds, so a track looks the same on each build.
 */
#include "content/race/RaceTrack.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "race/NosPickup.h"
#include "race/Obstacles.h"
#include "race/RaceLayers.h"
#include "race/StartPoints.h"
#include "race/TrackMarshal.h"
#include "race/TrafficBarge.h"
#include "race/WaypointGroup.h"

namespace sp {

namespace {

using json = nlohmann::json;

// Makes a new material on each call; objects that should share one are given the same pointer.
std::shared_ptr<Material> litTrack(const Color& c, const char* shader = "lit") {
    auto m = std::make_shared<Material>(shader);
    m->color = c;
    return m;
}

// The position and rotation are in world space even when a parent is given, while the scale is
// local. Only drawing components are added, so a placed object has no collider until the caller
// adds one.
GameObject* place(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                  const Vector3& pos, const Quaternion& rot = Quaternion::identity(),
                  const Vector3& scale = Vector3::one(), Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPositionAndRotation(pos, rot);
    g->transform()->SetLocalScale(scale);
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(mat));
    return g;
}

// Copies the drawn vertices and triangles unchanged, so cars touch exactly what is seen. The copy
// is in mesh space, and Build puts the road and the walls at the origin, where that equals world
// space.
std::shared_ptr<CollisionMesh> trackCollisionOf(const Mesh& m) {
    auto c = std::make_shared<CollisionMesh>();
    c->vertices = m.vertices();
    for (uint32_t i : m.triangles()) c->triangles.push_back(int(i));
    return c;
}

// Catmull-Rom spline between p1 and p2, with p0 and p3 only shaping the bend. At t = 0 the terms
// reduce to p1 and at t = 1 to p2, so the curve passes through the control points and neighbouring
// pieces meet.
Vector3 catmull(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2 * p1) + (-1 * p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                   (-1 * p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

// Gives 24 points: five on each straight and seven on each end. The arcs leave out their first and
// last angle because the straights already hold those points, and a repeat would make a
// zero-length piece. With straight 420 and radius 135 the list begins at (135, -210); the rotation
// by one makes (135, -105) the first point, which Shape takes as the start of the lap.
std::vector<Vector3> stadium(float straight, float radius) {
    std::vector<Vector3> pts;
    const float h = straight / 2;
    // Up the right-hand straight, round the far end, down the left, round the near end.
    for (int i = 0; i <= 4; ++i) pts.push_back({radius, 0, -h + straight * float(i) / 4});
    for (int i = 1; i < 8; ++i) {
        float a = Mathf::PI * float(i) / 8;
        pts.push_back({radius * std::cos(a), 0, h + radius * std::sin(a)});
    }
    for (int i = 0; i <= 4; ++i) pts.push_back({-radius, 0, h - straight * float(i) / 4});
    for (int i = 1; i < 8; ++i) {
        float a = Mathf::PI + Mathf::PI * float(i) / 8;
        pts.push_back({radius * std::cos(a), 0, -h + radius * std::sin(a)});
    }
    // Start the lap a third of the way up the right-hand straight.
    std::rotate(pts.begin(), pts.begin() + 1, pts.end());
    return pts;
}

// Used by All when the file yields no tracks. The fields not set here keep the defaults of
// TrackDef, so this track depends on no data file.
TrackDef builtInOval() {
    TrackDef d;
    d.name = "SpeedBowl";
    d.title = "Speed Bowl";
    d.character = "fast oval";
    d.controlPoints = stadium(420, 135);
    d.width = 28;
    return d;
}

// themeOf fills this by position, so a change in the order of the fields must be matched in each
// of its braced lists.
struct Theme {
    Color sky, horizon, ground, grass, road, wallA, wallB, sun, ambient;
    float sunPitch, sunYaw, fog;
};

// An unknown name is not an error: it falls through to the last set of values. "day", the default
// in Parse, has no branch of its own and gets there the same way.
Theme themeOf(const std::string& name) {
    if (name == "sunset")
        return {{0.36f, 0.30f, 0.55f},
                {0.98f, 0.62f, 0.40f},
                {0.30f, 0.24f, 0.22f},
                {0.38f, 0.44f, 0.26f},
                {0.22f, 0.21f, 0.24f},
                {0.95f, 0.55f, 0.10f},
                {0.15f, 0.15f, 0.18f},
                {1.0f, 0.78f, 0.55f},
                {0.45f, 0.38f, 0.42f},
                22,
                250,
                0.0022f};
    if (name == "desert")
        return {{0.30f, 0.52f, 0.85f},
                {0.92f, 0.82f, 0.64f},
                {0.66f, 0.50f, 0.32f},
                {0.80f, 0.62f, 0.40f},
                {0.30f, 0.27f, 0.25f},
                {0.90f, 0.18f, 0.12f},
                {0.96f, 0.96f, 0.96f},
                {1.0f, 0.95f, 0.82f},
                {0.52f, 0.47f, 0.42f},
                55,
                30,
                0.0016f};
    if (name == "dusk")
        return {{0.12f, 0.18f, 0.40f},
                {0.50f, 0.45f, 0.62f},
                {0.18f, 0.22f, 0.18f},
                {0.20f, 0.36f, 0.22f},
                {0.20f, 0.20f, 0.24f},
                {0.20f, 0.70f, 0.95f},
                {0.92f, 0.92f, 0.95f},
                {0.85f, 0.82f, 1.0f},
                {0.40f, 0.42f, 0.52f},
                35,
                120,
                0.0020f};
    return {{0.25f, 0.47f, 0.85f},
            {0.74f, 0.83f, 0.92f},
            {0.36f, 0.42f, 0.34f},
            {0.32f, 0.55f, 0.28f},
            {0.25f, 0.25f, 0.27f},
            {0.85f, 0.12f, 0.10f},
            {0.96f, 0.96f, 0.96f},
            {1.0f, 0.96f, 0.88f},
            {0.48f, 0.50f, 0.56f},
            50,
            -30,
            0.0016f};
}

std::shared_ptr<Texture2D> stripedRoad(const Color& base) {
    auto t = std::make_shared<Texture2D>(32, 64);
    // A fixed start value makes the grain repeatable. The unsigned multiply and add below wrap on
    // overflow, which is well defined and keeps the sequence going.
    uint32_t s = 99;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            s = s * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly, so the quotient stays below 1 and the noise
            // lies in 0 to 0.05: the road colour is only ever lightened.
            float n = float(s >> 8) / 16777216.0f * 0.05f;
            bool edge = x < 2 || x >= 30;
            // The two middle columns are painted for rows 0-15 and 32-47 and left as road for the
            // rows between, which gives two dashes with equal gaps per texture.
            bool dash = (x == 15 || x == 16) && (y % 32) < 16;
            Color c = edge   ? Color(0.92f, 0.92f, 0.90f)
                      : dash ? Color(0.95f, 0.85f, 0.25f)
                             : Color(base.r + n, base.g + n, base.b + n);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> grassTexture(const Color& base) {
    auto t = std::make_shared<Texture2D>(64, 64);
    uint32_t s = 4242;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            s = s * 1664525u + 1013904223u;
            // Centred on zero, from -0.05 to 0.05, so the grass is both darkened and lightened and
            // keeps its average colour; blue varies half as much.
            float n = float(s >> 8) / 16777216.0f * 0.10f - 0.05f;
            t->SetPixel(x, y, Color(base.r + n, base.g + n, base.b + n * 0.5f));
        }
    t->Apply();
    return t;
}

}  // namespace

int TrackShape::IndexAt(float fraction) const {
    if (centre.empty()) return 0;
    // The wrap lets callers pass any lap fraction: 1.25 means the same place as 0.25, and 1.0 is
    // the start again.
    float target = Mathf::Repeat(fraction, 1.0f) * length;
    // Needs `along` in ascending order, as Shape fills it. It finds the first point at or after
    // the target, so it rounds forward: with points 2 m apart, 10.5 m gives index 6, at 12 m. A
    // target beyond the last point is held at the last index, not wrapped to 0.
    auto it = std::lower_bound(along.begin(), along.end(), target);
    size_t i = size_t(it - along.begin());
    return int(std::min(i, centre.size() - 1));
}

// All or nothing: one malformed track throws, and the catch empties the whole list, including
// tracks already read. `error` may be null and is written only when something was thrown. A track
// must have a name and either a stadium or a list of points; the rest has defaults.
std::vector<TrackDef> RaceTrack::Parse(const std::string& text, std::string* error) {
    std::vector<TrackDef> out;
    try {
        json j = json::parse(text);
        for (const json& t : j.at("tracks")) {
            TrackDef d;
            d.name = t.at("name").get<std::string>();
            d.title = t.value("title", d.name);
            d.character = t.value("character", "");
            if (t.contains("stadium")) {
                d.controlPoints =
                    stadium(t["stadium"].at("straight").get<float>(), t["stadium"].at("radius").get<float>());
            } else {
                // Each point is an x, z pair. The height stays 0 here because Shape works it out
                // from the hills and jumps.
                for (const json& p : t.at("points"))
                    d.controlPoints.push_back({p.at(0).get<float>(), 0, p.at(1).get<float>()});
            }
            // The spline in Shape takes four neighbouring points at a time; with fewer, the
            // wrapped indices would name the same point twice. A stadium has 24 and passes this
            // check.
            if (d.controlPoints.size() < 4) throw std::runtime_error("track " + d.name + " needs at least 4 points");
            d.width = std::clamp(t.value("width", 24.0f), 12.0f, 60.0f);
            d.theme = t.value("theme", "day");
            if (t.contains("hills")) {
                d.hillAmplitude = std::clamp(t["hills"].value("amplitude", 0.0f), 0.0f, 20.0f);
                d.hillWaves = std::clamp(t["hills"].value("waves", 0), 0, 12);
            }
            // The place is a lap fraction and is not clamped. The length is held to at least 6, so
            // Shape can divide by it.
            if (t.contains("jumps"))
                for (const json& jp : t["jumps"])
                    d.jumps.push_back({jp.value("at", 0.0f), std::clamp(jp.value("length", 20.0f), 6.0f, 60.0f),
                                       std::clamp(jp.value("height", 4.0f), 0.5f, 10.0f)});
            if (t.contains("pickups")) d.pickups = t["pickups"].get<std::vector<float>>();
            if (t.contains("obstacles")) d.obstacles = t["obstacles"].get<std::vector<float>>();
            d.traffic = std::clamp(t.value("traffic", 0), 0, 6);
            out.push_back(std::move(d));
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        out.clear();
    }
    return out;
}

const std::vector<TrackDef>& RaceTrack::All() {
    // The lambda runs once, on the first call, so later changes to the file are not seen until the
    // program restarts. The list is never empty, because the oval is added when nothing was read.
    static std::vector<TrackDef> tracks = [] {
        std::string path = Application::dataPath() + "/race/tracks.json";
        std::ifstream f(path, std::ios::binary);
        // This text stands if the file does not open; Parse overwrites it when the content is at
        // fault.
        std::string err = "cannot open the file";
        std::vector<TrackDef> r;
        if (f) {
            std::stringstream ss;
            ss << f.rdbuf();
            r = Parse(ss.str(), &err);
        }
        if (r.empty()) {
            Debug::LogError("RaceTrack: " + path + ": " + err + "; racing on the built-in oval");
            r.push_back(builtInOval());
        }
        return r;
    }();
    return tracks;
}

// The match is exact, and the first of several equal names wins. The pointer leads into the static
// list of All, so the caller must not free it; an unknown name gives null.
const TrackDef* RaceTrack::Find(const std::string& name) {
    for (const TrackDef& d : All())
        if (d.name == name) return &d;
    return nullptr;
}

TrackShape RaceTrack::Shape(const TrackDef& def) {
    TrackShape s;
    const auto& cp = def.controlPoints;
    const size_t n = cp.size();
    std::vector<Vector3> fine;
    // Sixteen samples for each control point, with indices wrapped so that the last piece joins
    // the first. Adding n before taking 1 away keeps the unsigned index from going below zero at i
    // = 0.
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 16; ++k)
            fine.push_back(catmull(cp[(i + n - 1) % n], cp[i], cp[(i + 1) % n], cp[(i + 2) % n], float(k) / 16));
    // Resample every ~2 m.
    float total = 0;
    for (size_t i = 0; i < fine.size(); ++i) total += Vector3::Distance(fine[i], fine[(i + 1) % fine.size()]);
    // The step is stretched to fit a whole number of points: 2001 m gives 1000 points 2.001 m
    // apart, and the gap from the last point back to the first is like the others. Very short
    // loops still get 8 points.
    const int count = std::max(8, int(total / 2));
    const float step = total / float(count);
    // Kept across samples: the wanted distances only grow, so the walk never has to go back and
    // the fine points are passed once.
    size_t seg = 0;
    float segStart = 0;
    for (int i = 0; i < count; ++i) {
        float want = step * float(i);
        for (;;) {
            float len = Vector3::Distance(fine[seg], fine[(seg + 1) % fine.size()]);
            // The second test stops the walk at the closing piece if rounding leaves the wanted
            // distance a hair past the end; otherwise the index would run off the list.
            if (segStart + len >= want || seg + 1 >= fine.size()) {
                float t = len > 0 ? (want - segStart) / len : 0;
                s.centre.push_back(Vector3::Lerp(fine[seg], fine[(seg + 1) % fine.size()], t));
                break;
            }
            segStart += len;
            ++seg;
        }
        s.along.push_back(want);
    }
    s.length = total;
    // Heights: rolling hills and jump kickers (a ramp up to the crest, then a drop).
    for (size_t i = 0; i < s.centre.size(); ++i) {
        float a = s.along[i];
        float y = 0;
        // Half of 1 - cos runs from 0 to 1 and back, so the road starts and ends the lap at height
        // 0 and the loop closes without a step. With amplitude 6 and 2 waves it peaks at 6 m a
        // quarter and three quarters of the way round.
        if (def.hillWaves > 0)
            y += def.hillAmplitude * 0.5f * (1 - std::cos(2 * Mathf::PI * float(def.hillWaves) * a / total));
        for (const TrackJump& j : def.jumps) {
            // Up the ramp to the crest, then down a long eased landing: a fast car flies and
            // comes down on the landing nearly level, a slow one rolls down it. (A short,
            // steep drop pitched a car down the drop and dug its nose into the road at the
            // foot, where it stuck.)
            float crest = j.at * total;
            // Distance from the foot of the ramp. With a 1000 m lap, a jump at 0.5 and a length of
            // 20, the ramp runs from 480 to 500 m. Ramp and landing both give the full height at
            // the crest, so they meet there. The height is added to the hills and to other jumps.
            float d = a - (crest - j.length);
            float drop = j.length * kLandingShare;
            if (d >= 0 && d <= j.length) y += j.height * Mathf::SmoothStep(0, 1, d / j.length);
            else if (d > j.length && d < j.length + drop)
                y += j.height * (1 - Mathf::SmoothStep(0, 1, (d - j.length) / drop));
        }
        s.centre[i].y = y;
    }
    for (size_t i = 0; i < s.centre.size(); ++i) {
        // The direction is taken from the point before to the point after, which smooths it over
        // two steps. It is flattened because the walls, grid and props take their sideways vectors
        // from it and must stay level on a slope.
        Vector3 d = s.centre[(i + 1) % s.centre.size()] - s.centre[(i + s.centre.size() - 1) % s.centre.size()];
        d.y = 0;
        s.tangent.push_back(d.sqrMagnitude() > 0 ? d.normalized() : Vector3::forward());
    }
    const int routeCount = std::max(4, int(total / kRouteSpacing));
    for (int i = 0; i < routeCount; ++i) {
        float at = float(i) / float(routeCount) * total;
        // No waypoint on a kicker's ramp or drop: a car put back there would face the drop.
        bool onJump = false;
        for (const TrackJump& j : def.jumps) {
            float crest = j.at * total;
            // The blocked stretch runs from the foot of the ramp to 4 m past the end of the
            // landing.
            if (at > crest - j.length && at < crest + j.length * kLandingShare + 4) onJump = true;
        }
        // The first point is kept even on a jump, since the route has to begin on the finish line.
        // Skipped points are not replaced, so the route can be shorter than routeCount and have a
        // wider gap over a jump.
        if (!onJump || i == 0) s.route.push_back(s.centre[size_t(s.IndexAt(at / total))]);
    }
    return s;
}

// Only adds objects and sets the render settings; it does not remove what an earlier call created.
// The shape is worked out first because everything below reads it.
void RaceTrack::Build(const TrackDef& def) {
    const TrackShape shape = Shape(def);
    const Theme th = themeOf(def.theme);
    const float halfW = def.width / 2;

    // ----- sky, sun, fog
    RenderSettings::SetAmbientLight(th.ambient);
    auto& rs = RenderSettings::current();
    rs.skyColor = th.sky;
    rs.horizonColor = th.horizon;
    rs.groundColor = th.ground;
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    RenderSettings::SetFogDensity(th.fog);
    // The same colour as the horizon, so distant ground fades into the sky.
    RenderSettings::SetFogColor(th.horizon);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(th.sunPitch, th.sunYaw, 0));
    Light* light = sun->AddComponent<Light>();
    light->color = th.sun;
    light->intensity = 0.95f;

    // ----- the ground round the track (below the road, so the road wins the hover ray)
    Vector3 lo(1e9f, 0, 1e9f), hi(-1e9f, 0, -1e9f);
    // Finds the extent of the loop in x and z. The margin is then added on both sides: a loop 270
    // m wide gets 1070 m of ground.
    for (const Vector3& p : shape.centre) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    const float margin = 400;
    const float sizeX = hi.x - lo.x + 2 * margin, sizeZ = hi.z - lo.z + 2 * margin;
    const Vector3 mid((lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2);
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = race::kLayerGround;
    // The terrain is placed by its low corner and the grass plane by its middle, so the two cover
    // the same rectangle at the same height.
    ground->transform()->SetPosition(Vector3(mid.x - sizeX / 2, -0.6f, mid.z - sizeZ / 2));
    ground->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(sizeX, sizeZ, 3));
    auto grass = litTrack(Color::white());
    grass->mainTexture = grassTexture(th.grass);
    grass->mainTextureScale = Vector2(sizeX / 20, sizeZ / 20);
    place("Grass", MeshBuilder::Plane(sizeX, sizeZ, 8), grass, Vector3(mid.x, -0.6f, mid.z));

    // ----- the road: drawn and stood on
    auto roadMat = litTrack(Color::white());
    roadMat->mainTexture = stripedRoad(th.road);
    auto roadMesh = MeshBuilder::RoadStrip(shape.centre, def.width, 12.0f, true);
    GameObject* road = place("Road", roadMesh, roadMat, Vector3::zero());
    road->layer = race::kLayerGround;
    road->AddComponent<MeshCollider>()->SetMesh(trackCollisionOf(*roadMesh));

    // ----- walls: striped, both sides, one mesh each colour; cars slide along them
    {
        MeshBuilder wb;
        const size_t n = shape.centre.size();
        const float wallH = 1.6f;
        const Color32 a = Color32::FromColor(th.wallA), b = Color32::FromColor(th.wallB);
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            // Up crossed with the direction of travel points to the driver's right: travel along
            // +z gives +x. The same expression is used for sideways offsets throughout Build.
            const Vector3 ri = Vector3::Cross(Vector3::up(), shape.tangent[i]).normalized();
            const Vector3 rj = Vector3::Cross(Vector3::up(), shape.tangent[j]).normalized();
            // The colour changes every three centre points: 0-2 take wallB, 3-5 take wallA, and so
            // on, for stripes of about 6 m.
            const Color32 c = (i / 3) % 2 ? a : b;
            for (float side : {-1.0f, 1.0f}) {
                Vector3 p0 = shape.centre[i] + ri * (side * (halfW + 0.4f));
                Vector3 p1 = shape.centre[j] + rj * (side * (halfW + 0.4f));
                Vector3 up(0, wallH, 0);
                // On level road the wall's foot, at -0.8, lies below the ground at -0.6, so no
                // slit shows under it.
                Vector3 low(0, -0.8f, 0);
                // Facing the road.
                if (side < 0) wb.AddQuad(p0 + low, p0 + up, p1 + up, p1 + low, c);
                else wb.AddQuad(p1 + low, p1 + up, p0 + up, p0 + low, c);
            }
        }
        auto wallMesh = wb.Build("Walls");
        auto wallMat = litTrack(Color::white());
        wallMat->doubleSided = true;
        GameObject* walls = place("Walls", wallMesh, wallMat, Vector3::zero());
        walls->layer = race::kLayerWall;
        walls->AddComponent<MeshCollider>()->SetMesh(trackCollisionOf(*wallMesh));
    }

    // ----- the route: numbered waypoint triggers, the first on the finish line
    GameObject* wg = GameObject::Create("WaypointGroup");
    WaypointGroup* group = wg->AddComponent<WaypointGroup>();
    group->radius = halfW + 2;
    group->gateDepth = 4;
    for (const Vector3& p : shape.route) group->waypointList.push_back(p + Vector3(0, 0.5f, 0));
    // Must come after the list is filled and before the aim points are moved below: the gates are
    // made from the centre positions, and only the targets of the AI drivers shift.
    group->AddWaypointColliders();
    // The gates stand across the road on the centre line; the AI drivers aim at the route
    // points, a few ahead, and so cut every bend: on a bend each aim point moves outward by
    // about the cut (a chord's sagitta), so the drivers run near the middle of the road
    // instead of along the inner wall.
    {
        const size_t n = shape.centre.size();
        const int span = 10;  // centre points either side, ~20 m
        for (Vector3& aim : group->waypointList) {
            size_t k = 0;
            float best = 1e30f;
            // Searches for the centre point nearest to this waypoint, ignoring height because the
            // waypoint was raised by half a metre.
            for (size_t i = 0; i < n; ++i) {
                Vector3 d = shape.centre[i] - aim;
                d.y = 0;
                if (d.sqrMagnitude() < best) {
                    best = d.sqrMagnitude();
                    k = i;
                }
            }
            const Vector3 before = shape.tangent[(k + n - span) % n], after = shape.tangent[(k + span) % n];
            const float turn = Vector3::SignedAngle(before, after, Vector3::up()) * Mathf::Deg2Rad;
            // Radians per metre: the two tangents are 20 points apart, about 40 m, which is 4
            // times span. On a bend of radius 135 m the turn is about 0.3 rad and the curvature
            // about 0.0074.
            const float curvature = turn / (4.0f * float(span));
            const float chord = 2.5f * kRouteSpacing;
            // The sagitta of a chord is its square times the curvature over 8. The clamp keeps the
            // aim on the road in tight bends: at a width of 28 the shift is at most 8.4 m. A
            // left-hand bend makes the value negative and moves the aim to the right.
            const float off = std::clamp(chord * chord * curvature / 8, -0.6f * halfW, 0.6f * halfW);
            const Vector3 right = Vector3::Cross(Vector3::up(), shape.tangent[k]).normalized();
            aim -= right * off;  // a right-hand bend's outside is on the left
        }
    }

    // ----- the start grid: past the finish line's gate and short of the second waypoint
    // (the AI drivers aim at it first), two by two, the player last
    StartPoints* grid = GameObject::Create("StartPoints")->AddComponent<StartPoints>();
    // Metres past the finish line, paired by index with gridSide, which is a share of the full
    // road width: on a 28 m road the outer cars stand 7 m from the middle.
    const float gridAt[5] = {21, 21, 14, 14, 7};
    const float gridSide[5] = {-0.25f, 0.25f, -0.25f, 0.25f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        // IndexAt wants a lap fraction, so metres are divided by the length. It rounds forward, so
        // a car can stand up to one point further on than the table says.
        int k = shape.IndexAt(gridAt[i] / shape.length);
        Vector3 t = shape.tangent[size_t(k)];
        Vector3 r = Vector3::Cross(Vector3::up(), t).normalized();
        StartPlacement sp;
        sp.position = shape.centre[size_t(k)] + r * (gridSide[i] * def.width) + Vector3(0, 0.8f, 0);
        sp.rotation = Quaternion::LookRotation(t);
        grid->points.push_back(sp);
    }

    // ----- the finish gantry and grid boxes
    {
        Vector3 p = shape.centre[0];
        Vector3 t = shape.tangent[0];
        Quaternion rot = Quaternion::LookRotation(t);
        auto white = litTrack(Color(0.95f, 0.95f, 0.95f));
        auto dark = litTrack(Color(0.1f, 0.1f, 0.12f));
        auto box = MeshBuilder::Box();
        Vector3 r = Vector3::Cross(Vector3::up(), t).normalized();
        // Eight tiles fill the width in alternating colours. On a 28 m road each is 3.5 m wide and
        // the first is centred 12.25 m left of the middle.
        for (int k = 0; k < 8; ++k)
            place("FinishLine", box, (k % 2) ? white : dark,
                  p + r * (-halfW + def.width * (float(k) + 0.5f) / 8) + Vector3(0, 0.03f, 0), rot,
                  Vector3(def.width / 8, 0.02f, 2.0f));
        place("GantryL", box, dark, p - r * (halfW + 1.2f) + Vector3(0, 4, 0), rot, Vector3(0.8f, 8, 0.8f));
        place("GantryR", box, dark, p + r * (halfW + 1.2f) + Vector3(0, 4, 0), rot, Vector3(0.8f, 8, 0.8f));
        // The posts' centres are the road width plus 2.4 m apart and each is 0.8 m thick, so the
        // beam, 3.2 m longer than the road is wide, ends flush with their outer sides.
        place("GantryTop", box, litTrack(th.wallA), p + Vector3(0, 8, 0), rot, Vector3(def.width + 3.2f, 1.6f, 0.8f));
        // Grid positions are 0.8 above the road, so taking off 0.77 leaves the boxes 0.03 above
        // it, thin as paint but clear of the surface.
        for (const StartPlacement& g : grid->points)
            place("GridBox", box, white, g.position - Vector3(0, 0.77f, 0), g.rotation, Vector3(3.2f, 0.02f, 5.4f));
    }

    // ----- boost pickups and prop stacks
    auto nosMat = litTrack(Color(0.2f, 0.9f, 1.0f), "unlit");
    auto nosMesh = MeshBuilder::Box(Vector3(1.6f, 1.6f, 1.6f));
    for (float f : def.pickups) {
        int k = shape.IndexAt(f);
        GameObject* p = place("NosPickup", nosMesh, nosMat, shape.centre[size_t(k)] + Vector3(0, 1.4f, 0),
                              Quaternion::Euler(45, 45, 0));
        SphereCollider* s = p->AddComponent<SphereCollider>();
        s->SetRadius(halfW * 0.8f);  // a wide gate: the whole lane
        // A trigger reports contact without blocking, so cars drive through.
        s->SetIsTrigger(true);
        p->AddComponent<NosPickup>();
    }
    auto crateMat = litTrack(Color(0.75f, 0.52f, 0.26f));
    auto crate = MeshBuilder::Box();
    for (float f : def.obstacles) {
        int k = shape.IndexAt(f);
        Vector3 c = shape.centre[size_t(k)];
        Vector3 t = shape.tangent[size_t(k)];
        Vector3 r = Vector3::Cross(Vector3::up(), t).normalized();
        GameObject* stack = GameObject::Create("Obstacles");
        stack->transform()->SetPosition(c);
        BoxCollider* zone = stack->AddComponent<BoxCollider>();
        // Sized in the stack's own axes; the rotation set below turns the long side across the
        // road. It reaches from 1 m under the road to 3 m above it.
        zone->SetSize(Vector3(def.width, 4, 4));
        zone->SetCenter(Vector3(0, 1, 0));
        zone->SetIsTrigger(true);
        stack->transform()->SetRotation(Quaternion::LookRotation(t));
        Obstacles* obs = stack->AddComponent<Obstacles>();
        for (int i = 0; i < 6; ++i) {
            // Two rows of three: i % 3 gives -4.5, 0 or 4.5 m sideways, and i / 3 lifts the second
            // row by 1.05 m. The crates' centres are 1.5 m past the middle of the zone, so a car
            // enters the zone 3.5 m before reaching them.
            Vector3 at = c + r * ((float(i % 3) - 1) * 4.5f) + Vector3(0, 0.5f + float(i / 3) * 1.05f, 0) + t * 1.5f;
            GameObject* b = place("Crate", crate, crateMat, at, Quaternion::LookRotation(t), Vector3::one(), nullptr);
            b->tag = "Props";
            b->AddComponent<BoxCollider>();
            Rigidbody* rb = b->AddComponent<Rigidbody>();
            rb->SetMass(30);
            // A kinematic body ignores gravity and hits, so the stack stands still as long as this
            // is set. The bodies are handed to Obstacles through its rigids list.
            rb->SetIsKinematic(true);
            obs->rigids.push_back(rb);
            b->transform()->SetParent(stack->transform());
        }
    }

    // ----- traffic: slow barges on the inner lane
    if (def.traffic > 0) {
        GameObject* traffic = GameObject::Create("Traffic");
        auto bargeMat = litTrack(Color(0.35f, 0.38f, 0.45f));
        auto stripe = litTrack(Color(1.0f, 0.8f, 0.1f));
        std::vector<Vector3> lane;
        // Takes as many evenly spaced points as the route has, and not the route's own points,
        // which have gaps at jumps. The lane lies left of the middle, 7.7 m on a 28 m road.
        for (size_t i = 0; i < shape.route.size(); ++i) {
            size_t k = size_t(shape.IndexAt(float(i) / float(shape.route.size())));
            Vector3 r = Vector3::Cross(Vector3::up(), shape.tangent[k]).normalized();
            lane.push_back(shape.centre[k] - r * (halfW * 0.55f) + Vector3(0, 0.9f, 0));
        }
        for (int i = 0; i < def.traffic; ++i) {
            GameObject* barge = place("Barge", MeshBuilder::Box(Vector3(3.2f, 1.6f, 8)), bargeMat, lane[0],
                                      Quaternion::identity(), Vector3::one(), traffic->transform());
            // The stripe is 0.1 larger than the hull in width and length, so it stands out from
            // the sides. The local position replaces the world position given to place and ties
            // the stripe to the barge's centre.
            place("Stripe", MeshBuilder::Box(Vector3(3.3f, 0.3f, 8.1f)), stripe, lane[0], Quaternion::identity(),
                  Vector3::one(), barge->transform())
                ->transform()
                ->SetLocalPosition(Vector3(0, 0.3f, 0));
            barge->tag = "TrafficCar";
            barge->layer = race::kLayerWall;
            barge->AddComponent<BoxCollider>()->SetSize(Vector3(3.2f, 1.6f, 8));
            Rigidbody* rb = barge->AddComponent<Rigidbody>();
            // The barge is not driven by forces, and a hit from a car cannot push it off its lane.
            rb->SetIsKinematic(true);
            TrafficBarge* tb = barge->AddComponent<TrafficBarge>();
            tb->path = lane;
            tb->speed = 16 + 4 * float(i);
            // Spreads the barges between 0.3 and 0.8 of the lap, away from the start grid: two
            // barges get 0.3 and 0.55. The speeds rise by 4 from 16, so the gaps change during the
            // race.
            tb->distance = shape.length * (0.3f + 0.5f * float(i) / float(def.traffic));
        }
    }

    // ----- scenery: light towers and stands outside the walls, trees further out
    {
        auto pole = litTrack(Color(0.55f, 0.57f, 0.62f));
        auto lamp = litTrack(Color(1.0f, 0.95f, 0.7f), "unlit");
        auto stand = litTrack(Color(0.62f, 0.64f, 0.70f));
        auto crowd = litTrack(Color(0.80f, 0.35f, 0.30f));
        auto trunk = litTrack(Color(0.40f, 0.28f, 0.18f));
        auto leaves = litTrack(Color(th.grass.r * 0.6f, th.grass.g * 0.8f, th.grass.b * 0.6f));
        auto poleMesh = MeshBuilder::Box(Vector3(0.5f, 14, 0.5f));
        auto lampMesh = MeshBuilder::Box(Vector3(2.4f, 0.8f, 0.8f));
        auto coneMesh = MeshBuilder::Cone(3.2f, 9.0f, 8);
        auto trunkMesh = MeshBuilder::Box(Vector3(0.6f, 2.4f, 0.6f));
        const size_t n = shape.centre.size();
        // About 24 towers whatever the length of the track: 848 points give a step of 35 and 25
        // towers. The lower limit of 1 keeps the loop moving when there are fewer than 24 points.
        const size_t every = std::max<size_t>(1, n / 24);
        for (size_t i = 0; i < n; i += every) {
            const Vector3 t = shape.tangent[i];
            const Vector3 r = Vector3::Cross(Vector3::up(), t).normalized();
            // Alternates the sides, beginning on the left. The towers stand 5 m beyond the road's
            // edge, outside the walls at 0.4 m.
            const float side = (i / every) % 2 ? 1.0f : -1.0f;
            Vector3 base = shape.centre[i] + r * (side * (halfW + 5));
            base.y = std::max(shape.centre[i].y, 0.0f);
            place("LightTower", poleMesh, pole, base + Vector3(0, 7, 0));
            place("Lamp", lampMesh, lamp, base + Vector3(0, 14, 0), Quaternion::LookRotation(t));
        }
        // A grandstand along the start straight, on the outside.
        {
            const Vector3 t = shape.tangent[0];
            const Vector3 r = Vector3::Cross(Vector3::up(), t).normalized();
            const Vector3 c = shape.centre[size_t(shape.IndexAt(20 / shape.length))] + r * (halfW + 12);
            Quaternion rot = Quaternion::LookRotation(t);
            // Four overlapping steps, each 3 m further out and 1.2 m higher than the one before.
            // They are 70 m long and centred about 20 m past the finish line, so they cover both
            // the line and the grid.
            for (int k = 0; k < 4; ++k)
                place(k % 2 ? "Crowd" : "Stand", MeshBuilder::Box(Vector3(6, 1.2f, 70)), k % 2 ? crowd : stand,
                      c + r * (float(k) * 3.0f) + Vector3(0, 0.6f + float(k) * 1.2f, 0), rot);
        }
        // Trees on a loose ring well outside the track.
        uint32_t s = 1234;
        for (int i = 0; i < 70; ++i) {
            s = s * 1664525u + 1013904223u;
            size_t k = size_t(s >> 8) % n;
            s = s * 1664525u + 1013904223u;
            float off = halfW + 22 + float(s >> 8) / 16777216.0f * 90;
            s = s * 1664525u + 1013904223u;
            float side = (s >> 31) ? 1.0f : -1.0f;
            Vector3 r = Vector3::Cross(Vector3::up(), shape.tangent[k]).normalized();
            Vector3 p = shape.centre[k] + r * (side * off);
            p.y = -0.6f;
            // Not on another part of the track.
            bool clear = true;
            // Looks at every fourth centre point, about 8 m apart, in plan only. A tree closer
            // than 10 m to the road's edge at one of them is dropped and not drawn again, so there
            // can be fewer than 70.
            for (size_t q = 0; q < n && clear; q += 4) {
                Vector3 d = shape.centre[q] - p;
                d.y = 0;
                if (d.magnitude() < halfW + 10) clear = false;
            }
            if (!clear) continue;
            place("Trunk", trunkMesh, trunk, p + Vector3(0, 1.2f, 0));
            place("Tree", coneMesh, leaves, p + Vector3(0, 2.4f, 0));
        }
    }

    // ----- the marshal who puts lost cars back on the road
    TrackMarshal* marshal = GameObject::Create("TrackMarshal")->AddComponent<TrackMarshal>();
    // The same centre points the road was built from, so the marshal's idea of the road matches
    // the drawn one. RaceTrace also reads this list for its road file.
    marshal->centreLine = shape.centre;
    marshal->halfWidth = halfW;
}

}  // namespace sp
