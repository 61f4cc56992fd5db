/*
 * Turns the plain data of each drift track into a scene object in two stages. Prepare asks the
 * world for ground heights and stores them beside a copy of the track, and Build makes the game
 * objects from that record, so it needs no WorldData. Register joins the two: it prepares each
 * track at once and gives the registry a factory whose prefab calls Build later. The factories
 * share the prepared data and the kit through shared pointers, which keep both alive for them.
 */
#include "content/world/TrackPrefabBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/world/PropBuilder.h"
#include "content/world/Ribbon.h"
#include "content/world/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "platform/ledsign/LedSign.h"

namespace sp {

namespace {

// Colours a and b alternate on the straights and on the inside of bends, bend1 and bend2 on the
// outside of bends. Height counts from the ground up.
struct BarrierLook {
    Color32 a, b, bend1, bend2;
    float height, thickness;
};

// A style not listed here gets the concrete look.
BarrierLook lookOf(const std::string& style) {
    if (style == "tyres") return {{30, 30, 32}, {235, 235, 235}, {30, 30, 32}, {230, 40, 35}, 0.9f, 1.0f};
    if (style == "rail") return {{196, 200, 206}, {170, 174, 180}, {240, 200, 30}, {30, 30, 30}, 0.8f, 0.35f};
    if (style == "logs") return {{120, 82, 48}, {100, 68, 40}, {240, 200, 30}, {30, 30, 30}, 0.8f, 0.6f};
    return {{235, 235, 235}, {205, 45, 40}, {240, 200, 30}, {30, 30, 30}, 0.95f, 0.6f};  // concrete
}

// The side (+1 right, -1 left) of the inside of the bend a sample lies on.
int insideSide(const PathSample& q) { return q.curvature > 0 ? 1 : -1; }

}  // namespace

// Needs the finished height grid and the placed nodes, as the arch stands at the last node.
TrackPrefabData TrackPrefabBuilder::Prepare(const WorldData& w, const TrackData& t) {
    TrackPrefabData d;
    d.track = t;
    auto onGround = [&](std::vector<Vector3> pts) {
        // The foot is sunk a quarter metre so that uneven ground shows no gap under the wall.
        // Build adds the same 0.25 to the wall height, which keeps the top at look.height above
        // the ground.
        for (Vector3& p : pts) p.y = w.GroundHeight(p.x, p.z) - 0.25f;
        return pts;
    };
    d.barrierRight = onGround(TrackLayout::BarrierLine(t, 1));
    d.barrierLeft = onGround(TrackLayout::BarrierLine(t, -1));
    // Cones along the inside of each bend, a little off the road edge.
    float off = t.width * 0.5f + std::min(2.5f, t.runoff * 0.6f);
    for (const PathCorner& c : t.corners) {
        float len = c.sEnd - c.sStart;
        // A 40 m bend gives n = 4, so five cones 10 m apart; a short bend still gets three.
        int n = std::max(2, int(len / 9.0f));
        for (int k = 0; k <= n; ++k) {
            float s = c.sStart + len * float(k) / float(n);
            int side = c.turnDegrees > 0 ? 1 : -1;  // right-hand bends have their inside on the right
            // With the default width 14 and run-off 4 the cones stand 7 + 2.4 = 9.4 m from the
            // centre line, inside the barrier at 11 m.
            Pose p = TrackLayout::PoseOnPath(t.samples, true, s, float(side) * off, 0);
            p.position.y = w.GroundHeight(p.position.x, p.position.z);
            d.cones.push_back(p);
        }
    }
    // Two cones either side of the start line.
    for (int side : {-1, 1}) {
        Pose p = TrackLayout::PoseOnPath(t.samples, true, 1.8f, float(side) * (t.width * 0.5f + 0.8f), 0);
        p.position.y = w.GroundHeight(p.position.x, p.position.z);
        d.cones.push_back(p);
    }
    // A track without nodes gets its arch at the start line.
    float sf = t.nodes.empty() ? 0 : t.nodes.back().s;
    d.arch = TrackLayout::PoseOnPath(t.samples, true, sf, 0, 0);
    d.arch.position.y = w.GroundHeight(d.arch.position.x, d.arch.position.z);
    return d;
}

GameObject* TrackPrefabBuilder::Build(const TrackPrefabData& d, WorldKit& kit, const TrackPrefabHook& hook) {
    const TrackData& t = d.track;
    TrackPrefabParts parts;
    GameObject* root = GameObject::Create(t.prefabName);
    parts.root = root;

    GameObject* path = GameObject::Create("trackPath", root->transform());
    parts.trackPath = path->transform();
    for (const TrackNodeData& n : t.nodes) {
        GameObject* node = GameObject::Create(std::to_string(n.number), path->transform());
        node->transform()->SetPositionAndRotation(n.position, n.rotation());
        parts.nodes.push_back(node->transform());
    }

    // Barriers: plain blocks on the straights, chevrons on the outside of the bends.
    BarrierLook look = lookOf(t.barrierStyle);
    MeshBuilder walls;
    auto wallCollision = std::make_shared<CollisionMesh>();
    for (int side : {-1, 1}) {
        const std::vector<Vector3>& line = side > 0 ? d.barrierRight : d.barrierLeft;
        Ribbon::Wall(
            walls, line, true, look.height + 0.25f, look.thickness,
            [&](size_t i, float s) {
                // The wall's point index is used as a sample index, so the barrier line has to run
                // in step with the samples; the clamp covers an index past the last one.
                const PathSample& q = t.samples[std::min(i, t.samples.size() - 1)];
                bool outside = q.corner >= 0 && insideSide(q) != side;
                // Stripes are 3 m long: s = 7 gives stripe 2, which is even and takes look.b or
                // look.bend2.
                bool odd = int(s / 3.0f) % 2;
                if (outside) return odd ? look.bend1 : look.bend2;
                return odd ? look.a : look.b;
            },
            wallCollision.get());
    }
    // By now the loop has put both sides into one mesh and one collision mesh.
    GameObject* barriers =
        WorldKit::MeshObject("Barriers", root->transform(), walls.Build(t.name + " barriers"), kit.lit, kBarrierLayer);
    barriers->AddComponent<MeshCollider>()->SetMesh(wallCollision);
    parts.barriers = barriers;

    GameObject* cones = GameObject::Create("Cones", root->transform());
    for (const Pose& p : d.cones)
        parts.cones.push_back(PropBuilder::MakeMovable(kit, "cone", 0, cones->transform(), p.position, p.yaw));

    parts.ledSign = LedSign::CreateSignProp("LedSign", root->transform(), t.ledSign.position, t.ledSign.rotation());
    parts.ledSign->SetText(t.name);

    // Finish gantry: posts beyond the barriers, a chequered banner across.
    MeshBuilder arch;
    float span = t.BarrierOffset() + 1.5f, top = 6.5f;
    for (float x : {-span, span}) arch.AddBox({x, top * 0.5f, 0}, {0.5f, top, 0.5f}, Color32(60, 62, 68));
    arch.AddBox({0, top, 0}, {span * 2 + 0.5f, 0.5f, 0.5f}, Color32(60, 62, 68));
    // On a default track span is 12.5, so the 25 m hold 16 squares of 1.5 m, and the metre left
    // over stays open at the +X end.
    int squares = int(span * 2 / 1.5f);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < squares; ++k) {
            Color32 c = (k + row) % 2 ? Color32(20, 20, 20) : Color32(245, 245, 245);
            float x = -span + 0.75f + 1.5f * float(k);
            arch.AddBox({x, top - 0.55f - 0.75f * float(row), 0}, {1.5f, 0.75f, 0.12f}, c);
        }
    GameObject* archGo = WorldKit::MeshObject("FinishArch", root->transform(), arch.Build("FinishArch"), kit.lit, 0);
    // The gantry is modelled around its own origin with x across the road; this pose carries it to
    // the finish.
    archGo->transform()->SetPositionAndRotation(d.arch.position, d.arch.rotation());

    GameObject* smoke = GameObject::Create("CrashedSmokes", root->transform());
    smoke->transform()->SetPositionAndRotation(t.spawnStart.position, Quaternion::Euler(-90, 0, 0));
    smoke->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
    smoke->SetActive(false);
    parts.crashedSmokes = smoke;

    if (t.forceRespawn) {
        GameObject* fr = GameObject::Create("ForceRespawn", root->transform());
        fr->transform()->SetPositionAndRotation(t.forceRespawn->position, t.forceRespawn->rotation());
        parts.forceRespawn = fr->transform();
    }
    // The hook runs last, when the parts are complete. They are a local record, so a hook that
    // needs them later has to copy them.
    if (hook) hook(parts, t);
    return root;
}

void TrackPrefabBuilder::Register(ResourceRegistry& resources, const WorldData& w, std::shared_ptr<WorldKit> kit,
                                  TrackPrefabHook hook) {
    for (const TrackData& t : w.tracks) {
        // Heights are read here, at registration, so the world must be finished by then; the
        // lambdas below keep no reference to it.
        auto data = std::make_shared<TrackPrefabData>(Prepare(w, t));
        std::string name = t.prefabName;
        resources.Register<Prefab>(ResourcePath(t.spot), [data, kit, hook, name] {
            // The captures are by value and the data is shared, so each new object reuses one
            // prepared record instead of copying the samples.
            return std::make_shared<Prefab>(Prefab{name, [data, kit, hook] { return Build(*data, *kit, hook); }});
        });
    }
}

}  // namespace sp
