#pragma once
// The "Gameplay" open world as plain data, read from data/world/*.json by
// WorldDataLoader: landscape parameters and the finished height grid, roads, rivers,
// water areas, props, the eight drift tracks, bonus stars, player start positions and
// the world limits. Builders turn it into scene objects; the driver bot and the tests
// read it directly.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/world/PathShape.h"
#include "content/world/TrackData.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TerrainData.h"

namespace sp {

struct HillData {
    float x = 0, z = 0;
    float radius = 100;  // smooth bump, zero beyond the radius
    float height = 10;
    float roughness = 0;  // extra ridged relief, metres (mountains)
};

// An area levelled to one height (docks, parking, village square...), with a soft edge.
struct FlatZone {
    std::string name;
    float x = 0, z = 0;  // centre
    float sizeX = 100, sizeZ = 100;
    float height = 5;
    float blend = 40;               // metres over which the zone fades into the land around
    std::string surface = "grass";  // "grass", "concrete", "asphalt" or "paving"
};

struct TerrainParams {
    float size = 3400;     // square, centred on the origin
    int resolution = 257;  // samples per side
    float baseHeight = 6;
    float seaLevel = 0;
    float seabed = -9;
    float coastZ = -880;        // the sea lies south of this line...
    float coastAmplitude = 25;  // ...which waves by this much
    float coastWavelength = 520;
    float shoreWidth = 70;   // land rising from the water line to the base height
    float edgeStart = 1450;  // hills ringing the world from here outwards (not over the sea)
    float edgeHeight = 120;
    float noiseAmplitude = 2.5;
    float noiseScale = 170;
    unsigned seed = 7;
    float maxGrade = 0.10f;       // steepest road slope
    float profileSmoothing = 60;  // metres of ground averaged into a road's height
    float flatMargin = 20;        // levelled land beside each road edge
    float blend = 24;             // then fading into the land
    std::vector<HillData> hills;
    std::vector<FlatZone> flats;
};

struct BridgeSpan {
    float s0 = 0, s1 = 0;  // metres along the road
};

struct RoadData {
    std::string name;
    std::string kind = "road";  // "road", "lane" (no markings), "track"
    float width = 12;
    bool closed = false;
    bool markings = true;
    std::optional<float> fixedHeight;
    std::vector<PathPoint> points;
    std::vector<PathSample> samples;
    std::vector<PathCorner> corners;
    float length = 0;
    std::vector<BridgeSpan> bridges;  // where the road crosses water on a deck
    int trackSpot = 0;                // the drift track this surface belongs to, 0 for roads
};

struct RiverData {
    std::string name;
    float width = 60;
    float bed = -6;
    float bank = 24;
    float lakeRadius = 0;  // a lake around the last point
    std::vector<PathPoint> points;
    std::vector<PathSample> samples;
};

// Water the car can reach. Deep water is a trigger on layer 4 that fails the car;
// shallow water is a trigger (tag "ShallowWater") where its wheels throw spray.
struct WaterArea {
    std::string name;
    bool deep = true;
    Vector3 center;  // y: the water surface
    Vector2 size;    // x across, y along the yaw direction
    float yaw = 0;
    float bottom = -30;   // trigger from here...
    float top = -0.5f;    // ...up to here
    bool visual = false;  // draw a surface (sea and rivers draw their own)
};

struct PropGroupData {
    std::string name;
    // Distance activation class: "object", "mini", "track", "mission" or "none".
    std::string distance = "object";
};

struct PropData {
    std::string type;
    std::string group;
    Vector3 position;  // y on the ground when built
    float yaw = 0;
    float scale = 1;
    int variant = 0;  // colour / shape choice
};

struct StarData {
    int id = 1;
    Vector3 position;  // centre of the star, above the ground
    std::string where;
};

struct LimitData {
    float activeBeyond = 1250;  // the warning fence shows past this distance on x or z
    float fenceAt = 1340;
    float pushFrom = 1360;  // push-back volumes from here to the world edge
    float force = 30;       // m/s^2 towards the centre
};

struct WorldData {
    bool loaded = false;
    std::string sourceDir;
    std::vector<std::string> problems;  // what the loader had to fix or drop

    TerrainParams terrain;
    std::shared_ptr<TerrainData> heights;  // finished grid (roads levelled, rivers cut)
    Vector3 terrainOrigin;                 // world position of sample (0, 0)

    std::vector<RoadData> roads;  // every driven surface, tracks included
    std::vector<RiverData> rivers;
    std::vector<WaterArea> water;
    std::vector<PropGroupData> groups;
    std::vector<PropData> props;
    std::vector<TrackData> tracks;  // by spot number 1..8 in order
    std::vector<StarData> stars;
    std::vector<Pose> playerStarts;
    LimitData limits;

    float halfSize() const { return terrain.size * 0.5f; }
    const TrackData* Track(int spot) const {
        for (const TrackData& t : tracks)
            if (t.spot == spot) return &t;
        return nullptr;
    }
    const RoadData* Road(const std::string& name) const {
        for (const RoadData& r : roads)
            if (r.name == name) return &r;
        return nullptr;
    }
    // Height of the finished ground (no decks) at a world position.
    float GroundHeight(float x, float z) const {
        return heights ? heights->SampleLocal(x - terrainOrigin.x, z - terrainOrigin.z) : 0.0f;
    }
};

}  // namespace sp
