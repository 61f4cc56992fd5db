/*
 * Turns loaded world data into scene objects: start anchors, mission pads with their trigger, ring
 * and beam, name boards, bonus stars, the limit fence with its push zones, and player starts. The
 * main Build makes them in that order and gathers them in the WorldMarkers it returns. Where a
 * mission brings its own anchor and its spot has no track, PadPose and RespawnPose work out from
 * its start pose what a track would otherwise supply. The returned stars point into the WorldData
 * passed in, so that data must stay alive and unmoved while they are used.
 */
#include "content/world/WorldMarkersBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "platform/ledsign/LedSign.h"

namespace sp {

namespace {

// Pads are coloured by the group of five missions they belong to.
const Color32 kGroupColors[] = {{60, 210, 90}, {240, 220, 40}, {250, 140, 30}, {230, 50, 40}, {170, 70, 220}};

// Compares the normal of a, c1, c2 with `outward` and swaps c1 and d when it points the other way,
// which reverses the winding. Callers can then list corners round the edge in either direction.
void quadFacing(MeshBuilder& b, Vector3 a, Vector3 c1, Vector3 c2, Vector3 d, const Vector3& outward, Color32 col) {
    if (Vector3::Dot(Vector3::Cross(c1 - a, c2 - a), outward) < 0) std::swap(c1, d);
    b.AddQuad(a, c1, c2, d, col);
}

// Builds a solid five-pointed star, 0.36 thick and centred on the origin, from ten rim points:
// even ones at radius 1.2, odd ones at 0.5. Point 0 is the top tip (0, 1.2); point 1, at 36
// degrees, is the notch near (0.29, 0.40).
void starShape(MeshBuilder& b, float yaw, Color32 face, Color32 side) {
    Quaternion q = Quaternion::Euler(0, yaw, 0);
    const float R = 1.2f, r = 0.5f, t = 0.18f;
    Vector3 pts[10];
    for (int k = 0; k < 10; ++k) {
        float a = Mathf::PI * 2 * float(k) / 10.0f;
        float rad = k % 2 ? r : R;
        pts[k] = Vector3(std::sin(a) * rad, std::cos(a) * rad, 0);
    }
    Vector3 fwd = q * Vector3::forward();
    for (int k = 0; k < 10; ++k) {
        Vector3 p0 = q * pts[k], p1 = q * pts[(k + 1) % 10];
        Vector3 f0 = p0 + fwd * t, f1 = p1 + fwd * t, k0 = p0 - fwd * t, k1 = p1 - fwd * t;
        Vector3 cf = fwd * t, cb = fwd * -t;
        // Repeating the last corner makes the quad a triangle, a wedge from the face centre to one
        // rim edge.
        quadFacing(b, cf, f0, f1, f1, fwd, face);
        quadFacing(b, cb, k0, k1, k1, fwd * -1.0f, face);
        // The star is centred on the origin, so the middle of a rim edge also serves as its
        // outward direction.
        Vector3 mid = (p0 + p1) * 0.5f;
        quadFacing(b, f0, f1, k1, k0, mid, side);
    }
}

}  // namespace

// Two stars crossed at 90 degrees, so the shape still reads as a star when one of them is seen
// edge-on.
std::shared_ptr<Mesh> WorldMarkersBuilder::StarMesh() {
    MeshBuilder b;
    starShape(b, 0, Color32(255, 212, 40), Color32(220, 160, 20));
    starShape(b, 90, Color32(255, 212, 40), Color32(220, 160, 20));
    return b.Build("BonusStar");
}

// Mission ids follow list order from 1: the spot at index 0 belongs to mission 1. The other
// MissionPlace fields keep their defaults.
WorldMarkers WorldMarkersBuilder::Build(const WorldData& w, WorldKit& kit, Transform* parent,
                                        const std::vector<int>& missionSpotIds) {
    std::vector<MissionPlace> places;
    for (size_t i = 0; i < missionSpotIds.size(); ++i) {
        MissionPlace p;
        p.missionId = int(i) + 1;
        p.spotId = missionSpotIds[i];
        places.push_back(p);
    }
    return Build(w, kit, parent, places);
}

// The pad lies 9 to the right of the start and keeps its heading. The height is looked up again at
// the shifted point, so the start's own height doesn't matter.
Pose WorldMarkersBuilder::PadPose(const WorldData& w, const Pose& start) {
    Pose p = start;
    p.position += start.rotation() * Vector3::right() * 9.0f;
    p.position.y = w.GroundHeight(p.position.x, p.position.z);
    return p;
}

// 20 behind the start with the same heading, lifted 0.3 above the ground found there.
Pose WorldMarkersBuilder::RespawnPose(const WorldData& w, const Pose& start) {
    Pose p = start;
    p.position -= start.forward() * 20.0f;
    p.position.y = w.GroundHeight(p.position.x, p.position.z) + 0.3f;
    return p;
}

WorldMarkers WorldMarkersBuilder::Build(const WorldData& w, WorldKit& kit, Transform* parent,
                                        const std::vector<MissionPlace>& places) {
    WorldMarkers out;

    // Start anchors.
    out.missions = GameObject::Create("Missions", parent);
    for (const TrackData& t : w.tracks) {
        GameObject* a = GameObject::Create("StartMission" + std::to_string(t.spot), out.missions->transform());
        // The anchor sits on the middle pad (index 2 of 5), or on the respawn point when the track
        // has no pads.
        Vector3 c = t.pads.empty() ? t.respawn.position : t.pads[t.pads.size() / 2].position;
        a->transform()->SetPosition(c);
        GameObject* ss = GameObject::Create("SpawnStart", a->transform());
        ss->transform()->SetPositionAndRotation(t.spawnStart.position, t.spawnStart.rotation());
        GameObject* rs = GameObject::Create("ReSpawn", a->transform());
        rs->transform()->SetPositionAndRotation(t.respawn.position, t.respawn.rotation());
        out.startAnchors.push_back(a);
    }
    // Missions with an anchor of their own.
    for (const MissionPlace& pl : places) {
        // A spot with a track already got its anchor in the loop above. The pad loop further down
        // makes the same test, so keep the two in step.
        if (!pl.hasAnchor || w.Track(pl.spotId)) continue;
        Pose start = pl.start;
        start.position.y = w.GroundHeight(start.position.x, start.position.z) + 0.3f;
        GameObject* a = GameObject::Create("StartMission" + std::to_string(pl.spotId), out.missions->transform());
        a->transform()->SetPosition(start.position);
        GameObject* ss = GameObject::Create("SpawnStart", a->transform());
        ss->transform()->SetPositionAndRotation(start.position, start.rotation());
        Pose back = RespawnPose(w, start);
        GameObject* rs = GameObject::Create("ReSpawn", a->transform());
        rs->transform()->SetPositionAndRotation(back.position, back.rotation());
        out.startAnchors.push_back(a);
        out.ownAnchors.push_back({a, pl.spotId});
        // The mission's name on a board behind its pad.
        Pose pad = PadPose(w, start);
        // 6 beyond the pad, which puts the board 15 to the right of the start.
        Vector3 at = pad.position + start.rotation() * Vector3::right() * 6.0f;
        at.y = w.GroundHeight(at.x, at.z);
        float yaw = start.yaw - 90.0f;  // facing back across the pad to the road
        LedSign* sign = LedSign::CreateSignProp(pl.name + " Sign", out.missions->transform(), at,
                                                Quaternion::Euler(0, yaw, 0), 7.0f, 2.2f);
        sign->SetText(pl.name);
    }

    // Mission pads: the i-th catalogue mission takes the next free pad of its spot.
    out.missionSpots = GameObject::Create("MissionSpots", parent);
    // Number of pads already handed out, by spot id.
    std::map<int, int> used;
    MeshBuilder plaza;
    for (const TrackData& t : w.tracks) {
        if (t.pads.empty()) continue;
        // A paved strip under the pads and the track's name on an LED board behind them.
        const Pose& first = t.pads.front();
        const Pose& last = t.pads.back();
        Vector3 mid = (first.position + last.position) * 0.5f;
        // The extra 12 carries the paving 6 past the first and last pad centres; a single pad gets
        // a strip 12 long. The strip is turned by the first pad's yaw, so it fits pads laid out in
        // line along that heading.
        float len = Vector3::Distance(first.position, last.position) + 12.0f;
        plaza.SetTransform(mid + Vector3(0, 0.07f, 0), Quaternion::Euler(0, first.yaw, 0));
        plaza.AddPlane(Vector3::zero(), 11.0f, len, 1, 1, Color32(185, 180, 170));
        plaza.ResetTransform();
        // The board stands beyond the pads, facing back across them to the road.
        Vector3 away = mid - t.respawn.position;
        away.y = 0;
        Vector3 side = Quaternion::Euler(0, first.yaw, 0) * Vector3::right();
        // Pads may lie on either side of the road, so the sideways direction is flipped if it
        // points back towards the respawn point.
        if (Vector3::Dot(side, away) < 0) side = side * -1.0f;
        Vector3 at = mid + side * 9.0f;
        at.y = w.GroundHeight(at.x, at.z);
        // Yaw that looks along -side: for side (1, 0, 0) this gives -90 degrees.
        float yaw = Mathf::Rad2Deg * std::atan2(-side.x, -side.z);
        LedSign* sign = LedSign::CreateSignProp(t.name + " Sign", out.missionSpots->transform(), at,
                                                Quaternion::Euler(0, yaw, 0), 7.0f, 2.2f);
        sign->SetText(t.name);
    }
    // The strips of the different tracks share one mesh; with no pads anywhere, no object is made.
    if (plaza.vertexCount() > 0)
        WorldKit::MeshObject("Plazas", out.missionSpots->transform(), plaza.Build("Plazas"), kit.lit, 9);

    // Ring and beam meshes are shared between the pads. Their vertices are white so that the
    // material colour set per pad shows through.
    std::shared_ptr<Mesh> ring, column;
    {
        MeshBuilder b;
        b.AddCylinder({0, 0.06f, 0}, 3.0f, 0.12f, 20, Color32(255, 255, 255));
        ring = b.Build("PadRing");
        MeshBuilder c;
        c.AddCylinder({0, 7.0f, 0}, 2.2f, 14.0f, 14, Color32(255, 255, 255), false);
        column = c.Build("PadBeam");
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const MissionPlace& pl = places[i];
        int spot = pl.spotId;
        const TrackData* t = w.Track(spot);
        MissionSpotInfo info;
        info.missionId = pl.missionId;
        info.spotId = spot;
        GameObject* g = GameObject::Create("Misssion" + std::to_string(pl.missionId), out.missionSpots->transform());
        Pose pose;
        if (pl.hasAnchor && !t) {
            Pose start = pl.start;
            start.position.y = w.GroundHeight(start.position.x, start.position.z);
            pose = PadPose(w, start);
        } else if (t && !t->pads.empty()) {
            // Places are served in list order. With 5 pads, the sixth mission has k = 5: it starts
            // from the last pad (index 4) and moves 14 forward, the seventh 28.
            int k = used[spot]++;
            pose = t->pads[size_t(std::min(k, int(t->pads.size()) - 1))];
            if (k >= int(t->pads.size())) {
                // More missions than pads: line the extra ones up beyond the last pad.
                pose.position += pose.forward() * (14.0f * float(k - int(t->pads.size()) + 1));
                pose.position.y = w.GroundHeight(pose.position.x, pose.position.z);
            }
        } else {
            Debug::LogWarning("World: mission " + std::to_string(pl.missionId) + " uses spot " + std::to_string(spot) +
                              " that has no track; its pad stands at the first player start");
            // A track without pads ends up here too. With no player starts either, the default
            // pose is used.
            pose = w.playerStarts.empty() ? Pose{} : w.playerStarts.front();
        }
        g->transform()->SetPositionAndRotation(pose.position, pose.rotation());
        auto* box = g->AddComponent<BoxCollider>();
        // Raised by half its height, so the trigger reaches from the pad's level to 4 above it.
        // Its 6 by 6 base matches the ring's diameter.
        box->SetCenter(Vector3(0, 2.0f, 0));
        box->SetSize(Vector3(6.0f, 4.0f, 6.0f));
        box->SetIsTrigger(true);
        // The colour follows the place's position in the list, not its mission id: index 7 gives 7
        // / 5 = 1, yellow. From index 20 on it stays at the last colour. A non-empty group
        // overrides this below.
        Color32 col = kGroupColors[std::min<size_t>(i / 5, std::size(kGroupColors) - 1)];
        if (pl.group == "Police") col = Color32(40, 110, 255);
        else if (pl.group == "Helicopter") col = Color32(40, 220, 230);
        else if (!pl.group.empty()) col = Color32(230, 230, 230);
        GameObject* marker = GameObject::Create("Marker", g->transform());
        GameObject* r = WorldKit::MeshObject("Ring", marker->transform(), ring, kit.unlit, 0);
        r->GetComponent<MeshRenderer>()->material()->color = Color(col);
        GameObject* beam = WorldKit::MeshObject("Beam", marker->transform(), column, kit.beam, 0);
        Color bc = Color(col);
        // The pad colour brings its own alpha; the kit's value is put back to keep the beam
        // see-through.
        bc.a = kit.beam->color.a;
        beam->GetComponent<MeshRenderer>()->material()->color = bc;
        info.trigger = g;
        out.spots.push_back(info);
    }

    // Bonus stars.
    out.mainStars = GameObject::Create("MainStars", parent);
    std::shared_ptr<Mesh> star = StarMesh();
    for (const StarData& s : w.stars) {
        GameObject* g =
            WorldKit::MeshObject("Star" + std::to_string(s.id), out.mainStars->transform(), star, kit.lit, 0);
        g->transform()->SetPosition(s.position);
        auto* sc = g->AddComponent<SphereCollider>();
        // Much wider than the star's 1.2 tips, so passing close by is enough to touch it.
        sc->SetRadius(2.5f);
        sc->SetIsTrigger(true);
        // Keeps the address of the entry in w.stars, not a copy.
        out.stars.push_back({g, &s});
    }

    // World limits.
    out.limits = GameObject::Create("WorldLimits", parent);
    const LimitData& L = w.limits;
    float half = w.halfSize();
    MeshBuilder fence;
    float f = L.fenceAt;
    for (int k = 0; k < 4; ++k) {
        Quaternion q = Quaternion::Euler(0, 90.0f * float(k), 0);
        // Whole 6-wide panels along a side of length 2 * fenceAt: 300 gives 100 panels, with
        // centres from -297 to 297.
        int n = int(f * 2 / 6.0f);
        for (int i = 0; i < n; ++i) {
            Vector3 local(-f + 6.0f * (float(i) + 0.5f), 0, f);
            Vector3 p = q * local;
            // Over water the panel stands on sea level instead of the bed below it.
            float ground = std::max(w.terrain.seaLevel, w.GroundHeight(p.x, p.z));
            Color32 c = i % 2 ? Color32(230, 40, 35) : Color32(245, 245, 245);
            fence.SetTransform(Vector3(p.x, ground, p.z), q);
            fence.AddBox({0, 1.5f, 0}, {6.0f, 3.0f, 0.3f}, c);
        }
    }
    fence.ResetTransform();
    out.limitFence = WorldKit::MeshObject("LimitFence", out.limits->transform(), fence.Build("LimitFence"), kit.lit, 0);
    // X and Z give the push direction, towards the middle of the world, so the zone itself is
    // placed on the opposite sign: East pushes along -X and sits at +X.
    struct Side {
        const char* name;
        float X, Z;
    } sides[] = {{"East", -1, 0}, {"West", 1, 0}, {"North", 0, -1}, {"South", 0, 1}};
    // The zone runs from pushFrom to 60 past the world's edge and is at least 10 deep. With a half
    // size of 500 and pushFrom 450 the depth is 110 and the centre 505, covering 450 to 560.
    float depth = std::max(10.0f, half - L.pushFrom + 60.0f);
    for (const Side& sd : sides) {
        GameObject* g = GameObject::Create(std::string("PushBack ") + sd.name, out.limits->transform());
        float c = L.pushFrom + depth * 0.5f;
        // Centred at height 100 and 400 tall, the zone spans -100 to 300.
        g->transform()->SetPosition(Vector3(-sd.X * c, 100.0f, -sd.Z * c));
        auto* box = g->AddComponent<BoxCollider>();
        float across = w.terrain.size + 200.0f;
        box->SetSize(sd.X != 0 ? Vector3(depth, 400.0f, across) : Vector3(across, 400.0f, depth));
        box->SetIsTrigger(true);
        // The box is just a trigger; direction and force are stored with it for the code that does
        // the pushing.
        out.pushZones.push_back({g, sd.X, sd.Z, L.force});
    }

    // Player start positions.
    out.playerStarts = GameObject::Create("PlayerStarts", parent);
    int n = 0;
    for (const Pose& p : w.playerStarts) {
        // Names count from 1 while startPositions counts from 0, in the order of w.playerStarts.
        GameObject* g = GameObject::Create("Start" + std::to_string(++n), out.playerStarts->transform());
        g->transform()->SetPositionAndRotation(p.position, p.rotation());
        out.startPositions.push_back(g->transform());
    }
    return out;
}

}  // namespace sp
