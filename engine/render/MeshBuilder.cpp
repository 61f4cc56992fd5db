/*
 * Turns simple shapes into vertices and indices that pile up in common lists until Build hands
 * them over as one Mesh. The shape methods work out points and normals in local space, pass them
 * through vertex(), which bakes in the current transform, then join the returned indices with
 * triangle(), which settles the winding. AddMesh does both steps itself because it has a combined
 * matrix of its own. A transform must therefore be set before the parts it should move, and
 * BeginSubmesh called before the parts that need another material.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace sp {

namespace {
constexpr float kTau = 2.0f * Mathf::PI;

// Inverse transpose of the upper 3x3, as a 4x4 without translation.
Matrix4x4 normalMatrix(const Matrix4x4& m) {
    // Normals need the inverse transpose because uneven scaling tilts surfaces. Under scale (2, 1,
    // 1) the normal (1, 1, 0) becomes (0.5, 1, 0), which is still square to the stretched surface.
    Matrix4x4 r = m;
    r.m[12] = r.m[13] = r.m[14] = 0;
    Matrix4x4 inv = r.inverse();
    // An all-zero inverse is taken to mean there is none, as when an axis is scaled to 0. Normals
    // then pass through unturned instead of all collapsing to zero.
    if (inv == Matrix4x4::zero()) return Matrix4x4::identity();
    return inv.transpose();
}
}  // namespace

// At least one index list must exist at all times, because triangleRaw and BeginSubmesh call
// subs_.back() without checking.
MeshBuilder::MeshBuilder() { subs_.emplace_back(); }

// Works out the normal matrix once per change, not per vertex. Points added earlier keep their
// place, since vertex() stored them already transformed.
void MeshBuilder::SetTransform(const Matrix4x4& m) {
    m_ = m;
    normalM_ = normalMatrix(m);
}

void MeshBuilder::BeginSubmesh() {
    // An empty current list is reused, so calling this twice in a row, or before the first part,
    // doesn't leave an empty submesh that would shift later materials by one.
    if (!subs_.back().empty()) subs_.emplace_back();
}

// Appends to all four arrays together, which keeps their lengths equal, and returns the new index.
// The normal is normalised after the transform because scaling changes its length.
uint32_t MeshBuilder::vertex(const Vector3& p, const Vector3& n, const Vector2& uv, Color32 c) {
    verts_.push_back(m_.MultiplyPoint3x4(p));
    Vector3 wn = normalM_.MultiplyVector(n).normalized();
    normals_.push_back(wn == Vector3::zero() ? Vector3::up() : wn);
    uvs_.push_back(uv);
    colors_.push_back(c);
    return uint32_t(verts_.size() - 1);
}

void MeshBuilder::triangleRaw(uint32_t a, uint32_t b, uint32_t c) {
    auto& s = subs_.back();
    s.push_back(a);
    s.push_back(b);
    s.push_back(c);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outwardLocal) {
    const Vector3 &va = verts_[a], &vb = verts_[b], &vc = verts_[c];
    Vector3 f = Vector3::Cross(vb - va, vc - va);
    if (f.sqrMagnitude() < 1e-16f) return;  // degenerate (poles, zero sizes)
    // f comes from transformed positions, so the local direction must be transformed too before
    // they are compared. A mirroring transform reverses f but not out, and the swap then restores
    // the clockwise order without the shape methods having to know.
    Vector3 out = normalM_.MultiplyVector(outwardLocal);
    if (Vector3::Dot(f, out) < 0) std::swap(b, c);
    triangleRaw(a, b, c);
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Color32 color) {
    // The facing follows from the corner order: listing the corners the other way round turns the
    // quad over. d plays no part in the normal, so it should lie in the plane of the other three.
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    uint32_t i0 = vertex(a, n, {0, 0}, color), i1 = vertex(b, n, {0, 1}, color);
    uint32_t i2 = vertex(c, n, {1, 1}, color), i3 = vertex(d, n, {1, 0}, color);
    triangle(i0, i1, i2, n);
    triangle(i0, i2, i3, n);
}

void MeshBuilder::AddBox(const Vector3& c, const Vector3& size, Color32 color) {
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    // Each face gets its own four corners, 24 vertices in all. A corner shared by three faces
    // could hold only one normal, and the edges would shade as if rounded.
    for (const Vector3& n : normals) {
        // v: the face's up, u: its right seen from outside (Cross(v, u) == n).
        Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        Vector3 u = Vector3::Cross(n, v);
        // The sign of n picks the side. With size (2, 4, 6) the right face is centred at c + (1,
        // 0, 0) and reaches 3 either way along u (forward) and 2 along v (up).
        Vector3 fc = c + Vector3::Scale(n, h);
        Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
        uint32_t i0 = vertex(fc - hu - hv, n, {0, 0}, color);
        uint32_t i1 = vertex(fc - hu + hv, n, {0, 1}, color);
        uint32_t i2 = vertex(fc + hu + hv, n, {1, 1}, color);
        uint32_t i3 = vertex(fc + hu - hv, n, {1, 0}, color);
        triangle(i0, i1, i2, n);
        triangle(i0, i2, i3, n);
    }
}

void MeshBuilder::AddCylinder(const Vector3& c, float radius, float height, int segments, Color32 color, bool caps) {
    segments = std::clamp(segments, 3, 256);
    float hh = height * 0.5f;
    uint32_t base = uint32_t(verts_.size());
    // Runs one step past the last segment, so a second column sits on the first with u = 1 instead
    // of 0. Without it the last panel would squeeze the whole texture backwards, from u = 15/16 to
    // 0 with 16 segments.
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * float(i) / float(segments);
        Vector3 n(std::cos(a), 0, std::sin(a));
        float u = float(i) / float(segments);
        vertex(c + n * radius + Vector3(0, -hh, 0), n, {u, 0}, color);
        vertex(c + n * radius + Vector3(0, hh, 0), n, {u, 1}, color);
    }
    for (int i = 0; i < segments; ++i) {
        // Columns are stored as bottom and top pairs, so column i starts at base + 2i. For i = 3
        // the corners are 6, 7, 8 and 9 past base.
        uint32_t b0 = base + uint32_t(i) * 2, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        float a = kTau * (float(i) + 0.5f) / float(segments);
        // The direction through the middle of the panel, which is square to both of its triangles.
        Vector3 out(std::cos(a), 0, std::sin(a));
        triangle(b0, t0, t1, out);
        triangle(b0, t1, b1, out);
    }
    if (!caps) return;
    // Caps have their own vertices, bottom first, because their normals point along the axis. The
    // texture lies flat across the disc, so no seam column is needed and the modulo joins the last
    // triangle to the first ring vertex.
    for (int side = 0; side < 2; ++side) {
        Vector3 n = side ? Vector3::up() : Vector3::down();
        Vector3 cc = c + n * hh;
        uint32_t center = vertex(cc, n, {0.5f, 0.5f}, color);
        uint32_t ring = uint32_t(verts_.size());
        for (int i = 0; i < segments; ++i) {
            float a = kTau * float(i) / float(segments);
            vertex(cc + Vector3(std::cos(a), 0, std::sin(a)) * radius, n,
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, color);
        }
        for (int i = 0; i < segments; ++i) triangle(center, ring + uint32_t(i), ring + uint32_t((i + 1) % segments), n);
    }
}

void MeshBuilder::AddSphere(const Vector3& c, float radius, int segments, int rings, Color32 color) {
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 2, 256);
    uint32_t base = uint32_t(verts_.size());
    for (int r = 0; r <= rings; ++r) {
        // Latitude climbs from -90 degrees at r = 0 to +90 at r = rings. Each pole is a full row
        // of vertices at practically one point, so that every column keeps its own u.
        float lat = -Mathf::PI * 0.5f + Mathf::PI * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            float lon = kTau * float(s) / float(segments);
            Vector3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            vertex(c + n * radius, n, {float(s) / float(segments), float(r) / float(rings)}, color);
        }
    }
    const uint32_t row = uint32_t(segments) + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 16 segments a row holds 17 vertices, so r = 1, s = 2 gives a = 19, b = 36, cc =
            // 37 and d = 20 past base.
            uint32_t a = base + uint32_t(r) * row + uint32_t(s), b = a + row, cc = b + 1, d = a + 1;
            float lat = -Mathf::PI * 0.5f + Mathf::PI * (float(r) + 0.5f) / float(rings);
            float lon = kTau * (float(s) + 0.5f) / float(segments);
            Vector3 out(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            triangle(a, b, cc, out);
            triangle(a, cc, d, out);
        }
}

void MeshBuilder::AddCone(const Vector3& bc, float radius, float height, int segments, Color32 color, bool base) {
    segments = std::clamp(segments, 3, 256);
    // The angle by which the side normals lean upwards. Radius 0.5 and height 1 give about 0.464
    // radians, so a normal is 0.894 outwards and 0.447 up, square to the side.
    float slope = std::atan2(radius, height);
    for (int i = 0; i < segments; ++i) {
        float a0 = kTau * float(i) / float(segments), a1 = kTau * float(i + 1) / float(segments);
        float am = (a0 + a1) * 0.5f;
        auto sideNormal = [&](float a) {
            return Vector3(std::cos(a) * std::cos(slope), std::sin(slope), std::sin(a) * std::cos(slope));
        };
        uint32_t r0 = vertex(bc + Vector3(std::cos(a0), 0, std::sin(a0)) * radius, sideNormal(a0),
                             {float(i) / float(segments), 0}, color);
        uint32_t r1 = vertex(bc + Vector3(std::cos(a1), 0, std::sin(a1)) * radius, sideNormal(a1),
                             {float(i + 1) / float(segments), 0}, color);
        // The apex is repeated for each segment with the normal of that segment's middle, since
        // one shared tip would have no single direction that suits all sides.
        uint32_t ap =
            vertex(bc + Vector3(0, height, 0), sideNormal(am), {(float(i) + 0.5f) / float(segments), 1}, color);
        triangle(r0, ap, r1, sideNormal(am));
    }
    if (!base) return;
    uint32_t center = vertex(bc, Vector3::down(), {0.5f, 0.5f}, color);
    uint32_t ring = uint32_t(verts_.size());
    for (int i = 0; i < segments; ++i) {
        float a = kTau * float(i) / float(segments);
        vertex(bc + Vector3(std::cos(a), 0, std::sin(a)) * radius, Vector3::down(),
               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, color);
    }
    for (int i = 0; i < segments; ++i)
        triangle(center, ring + uint32_t(i), ring + uint32_t((i + 1) % segments), Vector3::down());
}

void MeshBuilder::AddPlane(const Vector3& c, float width, float depth, int dx, int dz, Color32 color) {
    dx = std::clamp(dx, 1, 1024);
    dz = std::clamp(dz, 1, 1024);
    uint32_t base = uint32_t(verts_.size());
    for (int j = 0; j <= dz; ++j)
        for (int i = 0; i <= dx; ++i) {
            float u = float(i) / float(dx), v = float(j) / float(dz);
            vertex(c + Vector3((u - 0.5f) * width, 0, (v - 0.5f) * depth), Vector3::up(), {u, v}, color);
        }
    // dx cells need dx + 1 vertices per row. In a 2 by 1 plane the second cell uses a = 1, b = 4,
    // cc = 5 and d = 2 past base.
    const uint32_t row = uint32_t(dx) + 1;
    for (int j = 0; j < dz; ++j)
        for (int i = 0; i < dx; ++i) {
            uint32_t a = base + uint32_t(j) * row + uint32_t(i), b = a + row, cc = b + 1, d = a + 1;
            triangle(a, b, cc, Vector3::up());
            triangle(a, cc, d, Vector3::up());
        }
}

void MeshBuilder::AddMesh(const Mesh& mesh, const Matrix4x4& m, Color32 tint) {
    // m is applied first and the builder's transform after it. The points are pushed directly
    // rather than through vertex(), which would apply m_ alone.
    Matrix4x4 full = m_ * m;
    Matrix4x4 nm = normalMatrix(full);
    // A negative determinant means the combined matrix mirrors, which reverses every triangle. The
    // indices are copied without the facing test in triangle(), so the order is corrected by hand
    // below.
    bool mirrored = full.determinant() < 0;
    uint32_t base = uint32_t(verts_.size());
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    for (size_t i = 0; i < v.size(); ++i) {
        verts_.push_back(full.MultiplyPoint3x4(v[i]));
        // An attribute is read only if it has one entry per vertex; otherwise up, a zero uv or
        // white stands in, so the builder's arrays stay in step.
        Vector3 wn = nm.MultiplyVector(n.size() == v.size() ? n[i] : Vector3::up()).normalized();
        normals_.push_back(wn == Vector3::zero() ? Vector3::up() : wn);
        uvs_.push_back(uv.size() == v.size() ? uv[i] : Vector2());
        Color32 c = col.size() == v.size() ? col[i] : Color32(255, 255, 255, 255);
        // Integer scaling that rounds down: 128 under a tint of 128 gives 16384 / 255 = 64, and a
        // tint of 255 leaves a channel unchanged.
        colors_.push_back(Color32(uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255), uint8_t(c.b * tint.b / 255),
                                  uint8_t(c.a * tint.a / 255)));
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        // All source submeshes land in the builder's current one, so their separate materials are
        // not carried over. Triangles with an index out of range are skipped.
        const auto& idx = mesh.GetTriangles(s);
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
            uint32_t a = base + idx[i], b = base + idx[i + 1], c = base + idx[i + 2];
            if (mirrored) std::swap(b, c);
            triangleRaw(a, b, c);
        }
    }
}

void MeshBuilder::AddRoadStrip(const std::vector<Vector3>& pts, float width, float uvLength, Color32 color,
                               bool closed) {
    // Drop repeated points: they have no direction.
    std::vector<Vector3> p;
    // Compares with the last point kept, not the last one read, so a run of tiny steps still
    // yields a point once it has moved more than 0.0001 in total.
    for (const Vector3& q : pts)
        if (p.empty() || (q - p.back()).sqrMagnitude() > 1e-8f) p.push_back(q);
    // A loop may be given with its first point repeated at the end. That copy goes, as the
    // wrap-around below supplies the closing segment.
    if (closed && p.size() > 2 && (p.front() - p.back()).sqrMagnitude() < 1e-8f) p.pop_back();
    if (p.size() < 2) {
        Debug::LogWarning("MeshBuilder: a road strip needs two distinct points");
        return;
    }
    if (uvLength <= 0) uvLength = 1;
    const size_t n = p.size();
    const size_t count = closed ? n + 1 : n;  // closed: the first point again, for the uv seam
    auto flat = [](Vector3 v) {
        v.y = 0;
        return v.normalized();
    };
    float half = width * 0.5f;
    float along = 0;
    uint32_t base = uint32_t(verts_.size());
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vector3 dPrev = hasPrev ? flat(p[i] - p[(i + n - 1) % n]) : Vector3::zero();
        Vector3 dNext = hasNext ? flat(p[(i + 1) % n] - p[i]) : Vector3::zero();
        // At the end of an open strip, or beside a vertical segment, one direction is missing and
        // borrows the other, so an end is cut square to its only segment.
        if (dPrev == Vector3::zero()) dPrev = dNext;
        if (dNext == Vector3::zero()) dNext = dPrev;
        Vector3 t = (dPrev + dNext).normalized();
        // On a full reversal the two directions cancel, so the outgoing one is used.
        if (t == Vector3::zero()) t = dNext == Vector3::zero() ? Vector3::forward() : dNext;
        Vector3 right = Vector3::Cross(Vector3::up(), t).normalized();
        // Mitre: keep the strip's width across sharp bends, within reason.
        float cosHalf = Vector3::Dot(t, dNext == Vector3::zero() ? t : dNext);
        // cosHalf is the cosine of half the turn. A 90 degree bend gives 0.707 and widens the
        // cross-section by 1.414; the floor of 0.5 limits it to 2, reached at 120 degrees.
        float scale = 1.0f / std::max(cosHalf, 0.5f);
        if (k > 0) along += Vector3::Distance(p[i], p[(k - 1) % n]);
        // Unlike t, this keeps the height difference, so the normal leans with the slope: climbing
        // at 45 degrees along +Z gives (0, 0.707, -0.707).
        Vector3 d3 = hasNext ? (p[(i + 1) % n] - p[i]) : (p[i] - p[(i + n - 1) % n]);
        Vector3 up = Vector3::Cross(d3.normalized(), right).normalized();
        if (up.y <= 0) up = Vector3::up();
        float v = along / uvLength;
        vertex(p[i] - right * (half * scale), up, {0, v}, color);
        vertex(p[i] + right * (half * scale), up, {1, v}, color);
    }
    for (size_t k = 0; k + 1 < count; ++k) {
        uint32_t l0 = base + uint32_t(k) * 2, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        triangle(l0, l1, r1, Vector3::up());
        triangle(l0, r1, r0, Vector3::up());
    }
}

void MeshBuilder::AddTerrain(const std::vector<float>& h, int cols, int rows, float cell, const Vector3& origin,
                             const std::function<Color32(float, float)>& colorOf) {
    // Written as !(cell > 0) so that NaN is refused too. Two columns and two rows also keep the
    // slope and uv divisors below from being zero.
    if (cols < 2 || rows < 2 || h.size() < size_t(cols) * size_t(rows) || !(cell > 0)) {
        Debug::LogWarning("MeshBuilder: terrain needs at least 2x2 heights and a positive cell size");
        return;
    }
    // Reads outside the grid repeat the edge height, and a height that is NaN or infinite counts
    // as 0.
    auto H = [&](int x, int z) {
        x = std::clamp(x, 0, cols - 1);
        z = std::clamp(z, 0, rows - 1);
        float v = h[size_t(z) * size_t(cols) + size_t(x)];
        return std::isfinite(v) ? v : 0.0f;
    };
    uint32_t base = uint32_t(verts_.size());
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < cols; ++x) {
            // The divisor counts the neighbours that exist. For heights 0, 1, 4 at cell size 2 the
            // middle slope is 4 / 4 = 1 and the left edge's is 1 / 2 = 0.5.
            float dx = (H(x + 1, z) - H(x - 1, z)) / (cell * float((x > 0) + (x < cols - 1)));
            float dz = (H(x, z + 1) - H(x, z - 1)) / (cell * float((z > 0) + (z < rows - 1)));
            Vector3 n = Vector3(-dx, 1, -dz).normalized();
            float y = H(x, z);
            // The slope passed to colorOf is 0 on level ground, about 0.29 at 45 degrees, and
            // nears 1 on a cliff.
            Color32 c = colorOf ? colorOf(y, 1.0f - n.y) : Color32(255, 255, 255, 255);
            vertex(origin + Vector3(float(x) * cell, y, float(z) * cell), n,
                   {float(x) / float(cols - 1), float(z) / float(rows - 1)}, c);
        }
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < cols; ++x) {
            uint32_t a = base + uint32_t(z) * uint32_t(cols) + uint32_t(x);
            uint32_t b = a + uint32_t(cols), c = b + 1, d = a + 1;
            triangle(a, b, c, Vector3::up());
            triangle(a, c, d, Vector3::up());
        }
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(verts_));
    m->SetNormals(std::move(normals_));
    m->SetUVs(std::move(uvs_));
    m->SetColors(std::move(colors_));
    // A BeginSubmesh with no part after it leaves an empty last list, which is dropped. A lone
    // empty list stays, so an empty builder still gives a mesh with one submesh.
    if (subs_.size() > 1 && subs_.back().empty()) subs_.pop_back();
    m->SetSubMeshCount(int(subs_.size()));
    for (size_t i = 0; i < subs_.size(); ++i) m->SetTriangles(std::move(subs_[i]), int(i));
    // Moved-from vectors have no promised content, so they are cleared before reuse. The current
    // transform is not reset and applies to the next mesh as well.
    verts_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    subs_.assign(1, {});
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size, Color32 color) {
    MeshBuilder b;
    b.AddBox(Vector3::zero(), size, color);
    return b.Build("Box");
}
std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    b.AddCylinder(Vector3::zero(), radius, height, segments);
    return b.Build("Cylinder");
}
std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    b.AddSphere(Vector3::zero(), radius, segments, rings);
    return b.Build("Sphere");
}
std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    MeshBuilder b;
    // AddCone measures from its base, so starting half the height down centres the cone on the
    // origin.
    b.AddCone(Vector3(0, -height * 0.5f, 0), radius, height, segments);
    return b.Build("Cone");
}
std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int divisions) {
    MeshBuilder b;
    b.AddPlane(Vector3::zero(), width, depth, divisions, divisions);
    return b.Build("Plane");
}
std::shared_ptr<Mesh> MeshBuilder::RoadStrip(const std::vector<Vector3>& points, float width, float uvLength,
                                             bool closed) {
    MeshBuilder b;
    b.AddRoadStrip(points, width, uvLength, {255, 255, 255, 255}, closed);
    return b.Build("Road");
}
std::shared_ptr<Mesh> MeshBuilder::Terrain(const std::vector<float>& heights, int columns, int rows, float cellSize,
                                           const Vector3& origin, const std::function<Color32(float, float)>& colorOf) {
    MeshBuilder b;
    b.AddTerrain(heights, columns, rows, cellSize, origin, colorOf);
    return b.Build("Terrain");
}

}  // namespace sp
