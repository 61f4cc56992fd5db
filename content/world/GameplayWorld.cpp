/*
 * Turns loaded world data into scene objects, and derives the traffic roads and minimap lines from
 * the same data. A build creates the environment, terrain, roads, water and props first, then the
 * markers and track prefabs, and only then runs the caller's hooks over the finished objects.
 * Mission places come from the global catalogue, which is filled on first use, unless the caller
 * supplies its own spot list. Traffic and minimap lines read only the world data, so they need no
 * prior build.
 */
#include "content/world/GameplayWorld.h"

#include "content/world/PropBuilder.h"
#include "content/world/RoadBuilder.h"
#include "content/world/TerrainBuilder.h"
#include "content/world/WaterBuilder.h"
#include "content/world/WorldDataLoader.h"
#include "core/Config.h"
#include "core/InitMissions.h"
#include "core/MissionCatalogue.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "platform/minimap/MiniMap.h"
#include "platform/traffic/TrafficRoad.h"

namespace sp {

WorldData GameplayWorld::Load(const std::string& dir) {
    return WorldDataLoader::Load(dir.empty() ? WorldDataLoader::DefaultDir() : dir);
}

// A null catalogue entry yields spot 0 instead of being skipped, so index i here still matches
// index i in the catalogue.
std::vector<int> GameplayWorld::CatalogueSpots() {
    if (Config::AllMissions.empty()) MissionCatalogue::BuildAll();
    std::vector<int> spots;
    for (const auto& m : Config::AllMissions) spots.push_back(m ? m->spotId : 0);
    return spots;
}

std::vector<MissionPlace> GameplayWorld::CataloguePlaces() {
    if (Config::AllMissions.empty()) MissionCatalogue::BuildAll();
    std::vector<MissionPlace> places;
    for (const auto& m : Config::AllMissions) {
        // Pushed even when the entry is null, with its default values, to keep places and
        // catalogue aligned by index.
        MissionPlace p;
        if (m) {
            p.missionId = m->Id;
            p.spotId = m->spotId;
            p.hasAnchor = m->hasStartAnchor;
            p.start.position = m->startPosition;
            p.start.yaw = m->startYaw;
            p.group = m->group;
            p.name = m->line1;
        }
        places.push_back(p);
    }
    return places;
}

Light* GameplayWorld::SetUpEnvironment() {
    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetRotation(Quaternion::Euler(52, -35, 0));
    Light* sun = sunGo->AddComponent<Light>();
    sun->color = Color(1.0f, 0.96f, 0.88f, 1.0f);
    sun->intensity = 0.85f;
    RenderSettings::SetSun(sun);
    RenderSettingsState& rs = RenderSettings::current();
    rs.ambientLight = Color(0.42f, 0.44f, 0.50f, 1.0f);
    rs.skyColor = Color(0.30f, 0.52f, 0.86f, 1.0f);
    rs.horizonColor = Color(0.74f, 0.82f, 0.90f, 1.0f);
    rs.groundColor = Color(0.40f, 0.42f, 0.36f, 1.0f);
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    // Takes the horizon colour so distant ground fades into the sky without a visible edge; it
    // must follow the horizonColor assignment. With linear fog, nothing is tinted up to 350, half
    // at 875 and fully from 1400.
    rs.fogColor = rs.horizonColor;
    rs.fogStartDistance = 350.0f;
    rs.fogEndDistance = 1400.0f;
    return sun;
}

// Both ends of a bridge span count as deck, and there the sample's own height is used, since the
// ground lookup would give the terrain below.
float GameplayWorld::DrivenHeight(const WorldData& w, const RoadData& r, const PathSample& q) {
    for (const BridgeSpan& b : r.bridges)
        if (q.s >= b.s0 && q.s <= b.s1) return q.position.y;
    return w.GroundHeight(q.position.x, q.position.z);
}

std::vector<TrafficRoad> GameplayWorld::TrafficRoads(const WorldData& w) {
    std::vector<TrafficRoad> out;
    // True when a point lies closer to a course's centre line than its barriers; each course is
    // treated as a closed loop.
    auto onTrack = [&](const Vector3& p) {
        for (const TrackData& t : w.tracks)
            if (PathShape::DistanceTo(t.samples, true, p) < t.BarrierOffset()) return true;
        return false;
    };
    for (const RoadData& r : w.roads) {
        if (r.kind == "track" || r.samples.size() < 2) continue;
        // Roads that lead onto a course stop at its barriers: the pieces in between carry traffic.
        std::vector<std::vector<Vector3>> pieces(1);
        bool cut = false;
        for (size_t i = 0; i < r.samples.size(); i += 2) {
            // Every second sample is enough, but the step must still land on the road's end: with
            // 6 samples the loop takes 0, 2 and then 5 in place of 4.
            const PathSample& q = r.samples[i == r.samples.size() - 2 ? i + 1 : i];
            Vector3 p(q.position.x, DrivenHeight(w, r, q), q.position.z);
            if (onTrack(p)) {
                cut = true;
                // Starts a new piece only if the current one has points, so a run of samples on a
                // course makes one gap, not a string of empty pieces.
                if (!pieces.back().empty()) pieces.emplace_back();
                continue;
            }
            pieces.back().push_back(p);
        }
        for (auto& pts : pieces) {
            if (pts.size() < 2) continue;
            // A loop that was cut is no longer a loop: left closed, each piece would join its ends
            // straight across the course.
            TrafficRoad t(std::move(pts), r.closed && !cut);
            t.laneOffset = WorldDataLoader::LaneOffset(r.width);
            out.push_back(std::move(t));
        }
    }
    return out;
}

std::vector<MiniMapPolyline> GameplayWorld::MapLines(const WorldData& w) {
    std::vector<MiniMapPolyline> out;
    for (const RoadData& r : w.roads) {
        MiniMapPolyline m;
        for (size_t i = 0; i < r.samples.size(); i += 3)
            m.points.push_back(Vector2(r.samples[i].position.x, r.samples[i].position.z));
        // Stepping by three can miss the end of an open road: 8 samples give 0, 3 and 6, so 7 is
        // added here. A closed road needs no such point, as its outline joins back to the start.
        if (!r.closed && !r.samples.empty())
            m.points.push_back(Vector2(r.samples.back().position.x, r.samples.back().position.z));
        m.width = r.width;
        m.closed = r.closed;
        m.track = r.kind == "track";
        out.push_back(std::move(m));
    }
    return out;
}

GameplayWorldObjects GameplayWorld::Build(const WorldData& w, const WorldHooks& hooks) {
    Runtime& rt = Runtime::Current();
    GameplayWorldObjects out;
    out.kit = WorldKit::Make();
    // If the caller already has a build running, this call joins it and leaves ending it to the
    // caller; new components then wait for that outer end.
    bool outer = !rt.building();
    if (outer) rt.BeginBuild();

    if (hooks.environment) out.sun = SetUpEnvironment();
    out.root = GameObject::Create("World");
    out.terrain = TerrainBuilder::Build(w, *out.kit, out.root->transform());
    out.roads = RoadBuilder::Build(w, *out.kit, out.root->transform());
    out.water = WaterBuilder::Build(w, *out.kit, out.root->transform(), &out.waterVolumes);
    out.props = PropBuilder::Build(w, *out.kit, out.root->transform(), &out.propGroups);

    std::vector<MissionPlace> places;
    if (hooks.missionSpotIds.empty()) {
        places = CataloguePlaces();
    } else {
        for (size_t i = 0; i < hooks.missionSpotIds.size(); ++i) {
            MissionPlace p;
            // Ids count from 1 in list order, so the first spot in the list becomes mission 1.
            p.missionId = int(i) + 1;
            p.spotId = hooks.missionSpotIds[i];
            places.push_back(p);
        }
    }
    // Missions with their own start anchor don't depend on a track at their spot, so they are
    // exempt. A missing track only logs a warning and the build goes on.
    for (const MissionPlace& p : places)
        if (!p.hasAnchor && !w.Track(p.spotId))
            Debug::LogWarning("World: the mission catalogue uses spot " + std::to_string(p.spotId) +
                              " but the world has no track there");
    out.markers = WorldMarkersBuilder::Build(w, *out.kit, nullptr, places);

    TrackPrefabBuilder::Register(rt.resources(), w, out.kit, hooks.onTrackPrefab);

    // Each hook is optional and tested first, because calling an empty std::function throws.
    if (hooks.onMissions) hooks.onMissions(out.markers.missions, out.markers.startAnchors);
    // Anchors and tracks are paired by index, so both lists must keep the same order; the loop
    // stops at the shorter one.
    if (hooks.onStartAnchor)
        for (size_t i = 0; i < out.markers.startAnchors.size() && i < w.tracks.size(); ++i)
            hooks.onStartAnchor(out.markers.startAnchors[i], w.tracks[i]);
    if (hooks.onMissionAnchor)
        for (auto& [anchor, spot] : out.markers.ownAnchors) hooks.onMissionAnchor(anchor, spot);
    if (hooks.onMissionSpot)
        for (const MissionSpotInfo& s : out.markers.spots) hooks.onMissionSpot(s);
    if (hooks.onWater)
        for (auto& [g, a] : out.waterVolumes) hooks.onWater(g, *a);
    if (hooks.onMainStars) hooks.onMainStars(out.markers.mainStars);
    if (hooks.onBonusStar)
        for (auto& [g, s] : out.markers.stars) hooks.onBonusStar(g, *s);
    if (hooks.onLimitFence) hooks.onLimitFence(out.markers.limitFence, w.limits);
    if (hooks.onPushZone)
        for (const PushZoneInfo& z : out.markers.pushZones) hooks.onPushZone(z);
    if (hooks.onPropGroup)
        for (auto& [g, d] : out.propGroups) hooks.onPropGroup(g, *d);

    // Must come after the hooks, so that the components they attach still belong to this build.
    if (outer) rt.EndBuild();
    return out;
}

}  // namespace sp
