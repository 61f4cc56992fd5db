/*
 * Sweeps a cross-section along a line and appends the resulting quads to a MeshBuilder, with
 * matching triangles in a CollisionMesh when one is passed. Band works from path samples and their
 * right vectors; Wall gets bare points and derives the side directions itself. Both ask the colour
 * callback, if given, once per segment, and alpha 0 drops that segment from picture and collision
 * alike.
 */
#include "content/world/Ribbon.h"

#include <algorithm>

namespace sp {

namespace {
// Adds in int and caps at 255, so 240 becomes 255 instead of wrapping to 9.
Color32 lighter(Color32 c) {
    auto ch = [](uint8_t v) { return uint8_t(std::min(255, int(v) + 25)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
}  // namespace

void Ribbon::CollisionQuad(CollisionMesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // Read before the insert, since the indices count from the vertices already there: with 8
    // present the triangles are 8, 9, 10 and 8, 10, 11.
    int base = int(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    for (int t : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(base + t);
}

void Ribbon::Band(MeshBuilder& b, const std::vector<PathSample>& line, size_t first, size_t last, float o0, float o1,
                  float lift, const ColorAt& colorAt, CollisionMesh* collision, const HeightAt& heightAt) {
    // Also keeps size() - 1 from wrapping round on an empty line.
    if (line.size() < 2) return;
    last = std::min(last, line.size() - 1);
    for (size_t i = first; i < last; ++i) {
        // The index counts from first, but s is the sample's own, so dashes keep their phase when
        // a band starts midway.
        Color32 c = colorAt ? colorAt(i - first, line[i].s) : Color32(255, 255, 255);
        if (c.a == 0) continue;
        const PathSample &p = line[i], &q = line[i + 1];
        Vector3 rp = PathShape::Right(p), rq = PathShape::Right(q);
        Vector3 up(0, lift, 0);
        // Left to right seen from above, travelling along +tangent: clockwise from above.
        Vector3 a = p.position + rp * o0 + up, d = p.position + rp * o1 + up;
        Vector3 bb = q.position + rq * o0 + up, cc = q.position + rq * o1 + up;
        // heightAt replaces y outright, so lift is added again; each corner is asked with the
        // sample of its own end.
        if (heightAt) {
            a.y = heightAt(p, a) + lift;
            d.y = heightAt(p, d) + lift;
            bb.y = heightAt(q, bb) + lift;
            cc.y = heightAt(q, cc) + lift;
        }
        b.AddQuad(a, bb, cc, d, Color32(c.r, c.g, c.b, 255));
        if (collision) CollisionQuad(*collision, a, bb, cc, d);
    }
}

void Ribbon::Wall(MeshBuilder& b, const std::vector<Vector3>& pts, bool closed, float height, float thickness,
                  const ColorAt& colorAt, CollisionMesh* collision) {
    const size_t n = pts.size();
    if (n < 2) return;
    // Right-hand direction at a point, from the chord between its neighbours, so adjoining
    // segments share their corners and leave no gap. An open end uses its single segment;
    // coincident neighbours fall back to forward.
    auto sideAt = [&](size_t i) {
        Vector3 prev = i > 0 ? pts[i - 1] : (closed ? pts[n - 1] : pts[i]);
        Vector3 next = i + 1 < n ? pts[i + 1] : (closed ? pts[0] : pts[i]);
        Vector3 d = next - prev;
        d.y = 0;
        d = d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3::forward();
        return Vector3(d.z, 0, -d.x);
    };
    size_t segs = closed ? n : n - 1;
    float s = 0;
    float half = thickness * 0.5f;
    for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        Vector3 ri = sideAt(i) * half, rj = sideAt(j) * half;
        Vector3 up(0, height, 0);
        Color32 c = colorAt ? colorAt(i, s) : Color32(200, 200, 200);
        // Advanced before the skip, so s still measures the whole wall after a gap.
        s += Vector3::Distance(pts[i], pts[j]);
        if (c.a == 0) continue;
        Color32 top = lighter(c);
        Vector3 li = pts[i] - ri, lj = pts[j] - rj, Ri = pts[i] + ri, Rj = pts[j] + rj;
        // Right face (outwards along +right), left face, top.
        b.AddQuad(Ri, Ri + up, Rj + up, Rj, c);
        b.AddQuad(lj, lj + up, li + up, li, c);
        b.AddQuad(li + up, lj + up, Rj + up, Ri + up, top);
        if (collision) {
            CollisionQuad(*collision, Ri, Ri + up, Rj + up, Rj);
            CollisionQuad(*collision, lj, lj + up, li + up, li);
            CollisionQuad(*collision, li + up, lj + up, Rj + up, Ri + up);
        }
    }
}

}  // namespace sp
