#pragma once
// Triangles to draw: positions with optional normals, texture coordinates and vertex
// colours, and index lists (one per submesh, each drawn with its own material).
// Triangles wind CLOCKWISE seen from their front, so Cross(b - a, c - a) points out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

namespace detail {
struct GpuHandle;
}

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string n) : Mesh() { name = std::move(n); }
    ~Mesh();
    // Copies the geometry, not the graphics-card buffers.
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color32>& colors() const { return colors_; }
    int vertexCount() const { return int(vertices_.size()); }

    // Setting vertices recomputes the bounds. Normals, uv and colours must be empty or
    // have one entry per vertex; the renderer fills what is missing (up, 0, white).
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color32> c);
    void SetColors(const Color32& c);

    int subMeshCount() const { return int(submeshes_.size()); }
    void SetSubMeshCount(int n);
    // Indices of all submeshes, in order.
    std::vector<uint32_t> triangles() const;
    const std::vector<uint32_t>& GetTriangles(int submesh) const;
    void SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
    size_t indexCount() const;

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Checks that every index is in range and every attribute has the right length.
    bool IsValid(std::string* why = nullptr) const;
    void Clear();

    uint64_t version() const { return version_; }

private:
    friend class GlDevice;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<std::vector<uint32_t>> submeshes_{std::vector<uint32_t>{}};
    Bounds bounds_;
    uint64_t version_;
    mutable std::shared_ptr<detail::GpuHandle> gpu_;
};

}  // namespace sp
