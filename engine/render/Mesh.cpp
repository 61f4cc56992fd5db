/*
 * Keeps triangle geometry in parallel arrays, with one index list per submesh, and takes a fresh
 * version number whenever its data is replaced, so caches built from it can tell that it has
 * changed. The setters swap in whole arrays without comparing lengths; IsValid is the step that
 * finds mismatched counts and bad indices. SetVertices also refreshes the bounds, but normals stay
 * as they were until SetNormals or RecalculateNormals runs.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/render/GlDevice.h"

namespace sp {

namespace {
// Versions are unique across all meshes, so a cache keyed on (mesh, version) can never
// mistake a new mesh at a recycled address for the old one.
uint64_t nextVersion() {
    // The increment comes before the return, so the first version handed out is 2. MeshRenderer's
    // cached mesh version starts at 0 and so can't match a real mesh by accident.
    static std::atomic<uint64_t> v{1};
    return ++v;
}
}  // namespace

Mesh::Mesh() : version_(nextVersion()) {}
Mesh::~Mesh() = default;

// gpu_ is left out of the list, so the copy starts with no buffers. A new data member has to be
// added here by hand.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices_(o.vertices_),
      normals_(o.normals_),
      uv_(o.uv_),
      colors_(o.colors_),
      submeshes_(o.submeshes_),
      bounds_(o.bounds_),
      version_(nextVersion()) {}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    version_ = nextVersion();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    version_ = nextVersion();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    version_ = nextVersion();
}
void Mesh::SetColors(std::vector<Color32> c) {
    colors_ = std::move(c);
    version_ = nextVersion();
}
void Mesh::SetColors(const Color32& c) {
    // Sized by the vertices present now, so call it after SetVertices; on a mesh without vertices
    // it leaves no colours.
    colors_.assign(vertices_.size(), c);
    version_ = nextVersion();
}

void Mesh::SetSubMeshCount(int n) {
    if (n < 1) n = 1;
    submeshes_.resize(size_t(n));
    version_ = nextVersion();
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    all.reserve(indexCount());
    for (auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    static const std::vector<uint32_t> none;
    if (submesh < 0 || submesh >= int(submeshes_.size())) return none;
    return submeshes_[size_t(submesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    // Skipped submeshes are filled in as empty lists: setting submesh 2 on a new mesh makes 0 and
    // 1 empty.
    if (submesh >= int(submeshes_.size())) submeshes_.resize(size_t(submesh) + 1);
    indices.resize(indices.size() / 3 * 3);  // whole triangles only
    submeshes_[size_t(submesh)] = std::move(indices);
    version_ = nextVersion();
}

size_t Mesh::indexCount() const {
    size_t n = 0;
    for (auto& s : submeshes_) n += s.size();
    return n;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (auto& s : submeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Left unnormalised on purpose: its length is twice the triangle's area, so larger
            // triangles pull the shared normal harder.
            Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    }
    for (auto& v : n) {
        v = v.normalized();
        // Vertices that no triangle uses, or whose faces cancel out, still get a unit normal.
        if (v == Vector3::zero()) v = Vector3::up();
    }
    normals_ = std::move(n);
    version_ = nextVersion();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (auto& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

bool Mesh::IsValid(std::string* why) const {
    size_t n = vertices_.size();
    auto fail = [&](const std::string& s) {
        if (why) *why = s;
        return false;
    };
    if (!normals_.empty() && normals_.size() != n) return fail("normals count differs from vertex count");
    if (!uv_.empty() && uv_.size() != n) return fail("uv count differs from vertex count");
    if (!colors_.empty() && colors_.size() != n) return fail("colour count differs from vertex count");
    for (auto& s : submeshes_)
        for (uint32_t i : s)
            if (i >= n) return fail("index " + std::to_string(i) + " out of range");
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // Back to one empty submesh, the same state a new mesh has; the name is kept.
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    version_ = nextVersion();
}

}  // namespace sp
