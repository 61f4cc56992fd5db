/*
 * Turns the sampled centre lines of roads into drawn strips and the bridge spans into decks that
 * can be driven on. Build makes one mesh per road: withClosure prepares the samples, one height
 * function places surface, paint and kerbs alike, and growing lifts stack those layers. After the
 * roads it calls BuildBridges, which picks the samples of each span out of the road again and
 * fills two meshes side by side, one to draw and one to collide with. The road strips get no
 * collider, so off the bridges the ground itself has to carry the wheels.
 */
#include "content/world/RoadBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/world/Ribbon.h"
#include "content/world/TrackLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"

namespace sp {

namespace {

const Color32 kAsphalt(80, 80, 85), kTrackAsphalt(64, 64, 70), kRoadPaint(235, 235, 230), kKerbRed(200, 40, 35),
    kKerbWhite(240, 240, 240), kDeck(150, 146, 138), kRail(200, 205, 210);

// Closes a loop by repeating its first sample at the end, with s set to the full length instead of
// the start value. On a 900 m loop the last segment then runs up to 900, so dashes and kerb
// blocks, which depend on s, do not jump back at the seam. Open roads come back unchanged.
std::vector<PathSample> withClosure(const RoadData& r) {
    std::vector<PathSample> s = r.samples;
    if (r.closed && !s.empty()) {
        PathSample first = s.front();
        first.s = PathShape::Length(r.samples, true);
        s.push_back(first);
    }
    return s;
}

// Needs at least two samples, as the last index is s.size() - 1; Build skips shorter roads.
void addMarkings(MeshBuilder& b, const RoadData& r, const std::vector<PathSample>& s, float lift,
                 const Ribbon::HeightAt& h) {
    float half = r.width * 0.5f;
    // Dashed centre line, solid edge lines.
    Ribbon::Band(
        b, s, 0, s.size() - 1, -0.12f, 0.12f, lift + 0.015f,
        [](size_t, float at) { return std::fmod(at, 12.0f) < 5.0f ? kRoadPaint : Color32(0, 0, 0, 0); }, nullptr, h);
    for (float side : {-1.0f, 1.0f}) {
        // The edge line lies 0.35 to 0.55 m inside the road's edge. On the left the sign turns the
        // order round, so min and max put the smaller offset first: half = 4 gives -3.65 and
        // -3.45.
        float o0 = side * (half - 0.55f), o1 = side * (half - 0.35f);
        Ribbon::Band(
            b, s, 0, s.size() - 1, std::min(o0, o1), std::max(o0, o1), lift + 0.015f,
            [](size_t, float) { return kRoadPaint; }, nullptr, h);
    }
}

void addTrackDressing(MeshBuilder& b, const WorldData& w, const RoadData& r, const std::vector<PathSample>& s,
                      float lift, const Ribbon::HeightAt& h) {
    float half = r.width * 0.5f;
    // Kerbs along the bends, red and white blocks.
    for (float side : {-1.0f, 1.0f}) {
        float o0 = side * (half - 1.1f), o1 = side * half;
        Ribbon::Band(
            b, s, 0, s.size() - 1, std::min(o0, o1), std::max(o0, o1), lift + 0.02f,
            [&](size_t i, float at) {
                if (s[i].corner < 0) return Color32(0, 0, 0, 0);
                // Blocks are 3 m of arc length: at = 2 gives 0 and white, at = 4 gives 1 and red.
                return (int(at / 3.0f) % 2) ? kKerbRed : kKerbWhite;
            },
            nullptr, h);
    }
    // Chequered finish line where the last node stands.
    const TrackData* t = w.Track(r.trackSpot);
    // Without nodes there is no finish position; this return also leaves out the start line below.
    if (!t || t->nodes.empty()) return;
    float sf = t->nodes.back().s;
    PathSample q = PathShape::At(r.samples, true, sf);
    Vector3 right = PathShape::Right(q), fwd = q.tangent;
    // Whole squares are stretched to fill the width: 10.5 m gives 10 squares of 1.05 m.
    int squares = int(r.width / 1.0f);
    float sz = r.width / float(squares);
    // Sets each corner on the surface by itself, so the squares follow ground that is not level.
    auto on = [&](const PathSample& at, Vector3 p) {
        p.y = h(at, p) + lift + 0.02f;
        return p;
    };
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < squares; ++k) {
            Color32 c = (k + row) % 2 ? Color32(20, 20, 20) : kKerbWhite;
            // Row 0 ends at the finish position and row 1 begins there, so the pattern straddles
            // it.
            Vector3 o = q.position + right * (-half + sz * float(k)) + fwd * (sz * float(row - 1));
            b.AddQuad(on(q, o), on(q, o + fwd * sz), on(q, o + fwd * sz + right * sz), on(q, o + right * sz), c);
        }
    // A white line across the start.
    PathSample st = PathShape::At(r.samples, true, 0);
    Vector3 rs = PathShape::Right(st);
    Vector3 o = st.position - rs * half + st.tangent * 1.5f;
    b.AddQuad(on(st, o), on(st, o + st.tangent * 0.6f), on(st, o + st.tangent * 0.6f + rs * r.width),
              on(st, o + rs * r.width), kRoadPaint);
}

}  // namespace

GameObject* RoadBuilder::Build(const WorldData& w, WorldKit& kit, Transform* parent) {
    GameObject* root = GameObject::Create("Roads", parent);
    root->layer = 9;
    int k = 0;
    for (const RoadData& r : w.roads) {
        if (r.samples.size() < 2) continue;
        // Only ordinary roads advance k, so their lifts run from 0.05 to 0.066 and start over with
        // the sixth. Even the highest lane paint, 0.066 + 0.015 = 0.081, stays under the 0.09 of a
        // track.
        bool track = r.kind == "track";
        // Different roads sit a few millimetres apart so crossings do not flicker.
        float lift = track ? kTrackLift : kRoadLift + 0.004f * float(k++ % 5);
        std::vector<PathSample> s = withClosure(r);
        // The surface lies on the ground the wheels touch; on bridges, on the deck.
        Ribbon::HeightAt h = [&w, &r](const PathSample& q, const Vector3& p) {
            // The sample's s decides, not the point's own place, so a whole cross-section counts
            // as either deck or ground.
            for (const BridgeSpan& b : r.bridges)
                if (q.s >= b.s0 && q.s <= b.s1) return q.position.y;
            return w.GroundHeight(p.x, p.z);
        };
        MeshBuilder b;
        Color32 surface = track ? kTrackAsphalt : kAsphalt;
        Ribbon::Band(
            b, s, 0, s.size() - 1, -r.width * 0.5f, r.width * 0.5f, lift, [surface](size_t, float) { return surface; },
            nullptr, h);
        if (r.markings) addMarkings(b, r, s, lift, h);
        if (track) addTrackDressing(b, w, r, s, lift, h);
        WorldKit::MeshObject(r.name, root->transform(), b.Build(r.name), kit.lit, 9);
    }
    BuildBridges(w, kit, root->transform());
    return root;
}

void RoadBuilder::BuildBridges(const WorldData& w, WorldKit& kit, Transform* parent) {
    int n = 0;
    for (const RoadData& r : w.roads) {
        for (const BridgeSpan& span : r.bridges) {
            // Only samples inside the span are taken, so the deck begins at the first of them, not
            // exactly at s0.
            std::vector<PathSample> s;
            for (const PathSample& q : r.samples)
                if (q.s >= span.s0 && q.s <= span.s1) s.push_back(q);
            if (s.size() < 2) continue;
            GameObject* bridge = GameObject::Create("Bridge " + std::to_string(++n) + " (" + r.name + ")", parent);
            bridge->layer = 9;
            MeshBuilder look;
            auto deck = std::make_shared<CollisionMesh>();
            float half = r.width * 0.5f + 1.8f;
            // The deck the wheels ride on: the road's own height, a bit wider than it.
            Ribbon::Band(
                look, s, 0, s.size() - 1, -half, half, 0.0f, [](size_t, float) { return kDeck; }, deck.get());
            // Its underside and edges.
            for (size_t i = 0; i + 1 < s.size(); ++i) {
                const PathSample &p = s[i], &q = s[i + 1];
                Vector3 rp = PathShape::Right(p) * half, rq = PathShape::Right(q) * half;
                // Underside and edges reach 1.4 m below the road and go to the drawn mesh alone;
                // the collider holds just the deck's top and the railings.
                Vector3 dn(0, -1.4f, 0);
                look.AddQuad(p.position + rp + dn, q.position + rq + dn, q.position - rq + dn, p.position - rp + dn,
                             Color32(110, 108, 104));
                look.AddQuad(p.position + rp, p.position + rp + dn, q.position + rq + dn, q.position + rq,
                             Color32(130, 126, 120));
                look.AddQuad(q.position - rq, q.position - rq + dn, p.position - rp + dn, p.position - rp,
                             Color32(130, 126, 120));
            }
            // Railings that keep cars on the deck.
            for (float side : {-1.0f, 1.0f}) {
                std::vector<Vector3> line;
                for (const PathSample& q : s) line.push_back(q.position + PathShape::Right(q) * (side * (half - 0.2f)));
                Ribbon::Wall(
                    look, line, false, 1.1f, 0.3f, [](size_t, float) { return kRail; }, deck.get());
            }
            // Piers down to the river bed.
            float L = s.back().s - s.front().s;
            // Longer bridges are cut into parts of 24 m or more, with piers only between the
            // parts: 80 m gives 3 parts and piers at one and two thirds, while under 48 m there
            // are none.
            int piers = std::max(1, int(L / 24.0f));
            for (int k = 1; k < piers; ++k) {
                PathSample q = PathShape::At(s, false, s.front().s + L * float(k) / float(piers));
                float ground = w.GroundHeight(q.position.x, q.position.z);
                float top = q.position.y - 1.4f;
                if (top - ground < 1.0f) continue;
                // The box is 1 m taller than the gap and centred half a metre lower, so its foot
                // goes into the ground while its head meets the underside: ground 2 and top 10
                // give a box from 1 to 10. Only yaw is applied, so piers stay upright under a
                // sloping deck.
                Matrix4x4 m = Matrix4x4::TRS(Vector3(q.position.x, (top + ground) * 0.5f - 0.5f, q.position.z),
                                             Quaternion::Euler(0, TrackLayout::Yaw(q.tangent), 0), Vector3::one());
                look.SetTransform(m);
                look.AddBox(Vector3::zero(), {r.width * 0.7f, top - ground + 1.0f, 2.2f}, Color32(140, 136, 128));
                look.ResetTransform();
            }
            bridge->AddComponent<MeshCollider>()->SetMesh(deck);
            WorldKit::MeshObject("Deck", bridge->transform(), look.Build("Bridge"), kit.lit, 15);
        }
    }
}

}  // namespace sp
