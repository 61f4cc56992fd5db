#pragma once
// Procedural geometry: boxes, cylinders, spheres, cones, planes, road strips along a
// polyline and terrain from a heightfield, in one growing mesh with vertex colours so a
// whole model (or a block of scenery) draws in one call.
//
// Parts go through the current transform (SetTransform), so a wheel is a cylinder
// turned on its side and a roof is a box moved up. Triangles come out clockwise seen
// from outside (the renderer's front faces) whatever the transform.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace sp {

class MeshBuilder {
public:
    MeshBuilder();

    void SetTransform(const Matrix4x4& m);
    void SetTransform(const Vector3& pos, const Quaternion& rot = Quaternion::identity(),
                      const Vector3& scale = Vector3::one()) {
        SetTransform(Matrix4x4::TRS(pos, rot, scale));
    }
    void ResetTransform() { SetTransform(Matrix4x4::identity()); }
    // Later parts go into a new submesh (drawn with the renderer's next material).
    void BeginSubmesh();

    // --- parts (sizes in metres, centred unless said otherwise) ---
    void AddBox(const Vector3& center, const Vector3& size, Color32 color = {255, 255, 255, 255});
    // Along local Y; caps optional. Sides are smooth, caps flat.
    void AddCylinder(const Vector3& center, float radius, float height, int segments = 16,
                     Color32 color = {255, 255, 255, 255}, bool caps = true);
    void AddSphere(const Vector3& center, float radius, int segments = 16, int rings = 10,
                   Color32 color = {255, 255, 255, 255});
    // Base centred at `baseCenter`, apex `height` above it along local Y.
    void AddCone(const Vector3& baseCenter, float radius, float height, int segments = 16,
                 Color32 color = {255, 255, 255, 255}, bool base = true);
    // Flat in XZ facing +Y, uv 0..1 over the whole plane.
    void AddPlane(const Vector3& center, float width, float depth, int divisionsX = 1, int divisionsZ = 1,
                  Color32 color = {255, 255, 255, 255});
    // Four corners in clockwise order seen from the front; uv (0,0) (0,1) (1,1) (1,0).
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 Color32 color = {255, 255, 255, 255});
    // Another mesh through `m` (and the current transform), its colours multiplied by tint.
    void AddMesh(const Mesh& mesh, const Matrix4x4& m, Color32 tint = {255, 255, 255, 255});

    // A flat strip `width` wide following the points (y is kept), facing up.
    // u runs 0 (left) to 1 (right); v is metres along the strip / uvLength.
    void AddRoadStrip(const std::vector<Vector3>& points, float width, float uvLength = 10.0f,
                      Color32 color = {255, 255, 255, 255}, bool closed = false);
    // Heights row by row: heights[z * columns + x], vertex (x * cell, h, z * cell) + origin.
    // colorOf(height, slope 0..1) colours each vertex (default: white).
    void AddTerrain(const std::vector<float>& heights, int columns, int rows, float cellSize,
                    const Vector3& origin = Vector3::zero(),
                    const std::function<Color32(float height, float slope)>& colorOf = {});

    int vertexCount() const { return int(verts_.size()); }
    // Takes what was built (the builder is empty again).
    std::shared_ptr<Mesh> Build(const std::string& name = "Mesh");

    // --- ready-made meshes, centred at the origin ---
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one(), Color32 color = {255, 255, 255, 255});
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int divisions = 1);
    static std::shared_ptr<Mesh> RoadStrip(const std::vector<Vector3>& points, float width, float uvLength = 10.0f,
                                           bool closed = false);
    static std::shared_ptr<Mesh> Terrain(const std::vector<float>& heights, int columns, int rows, float cellSize,
                                         const Vector3& origin = Vector3::zero(),
                                         const std::function<Color32(float, float)>& colorOf = {});

private:
    uint32_t vertex(const Vector3& localPos, const Vector3& localNormal, const Vector2& uv, Color32 c);
    // Adds a triangle, turned so that it faces `outward` (a local direction).
    void triangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outwardWorld);
    void triangleRaw(uint32_t a, uint32_t b, uint32_t c);

    Matrix4x4 m_ = Matrix4x4::identity();
    Matrix4x4 normalM_ = Matrix4x4::identity();
    std::vector<Vector3> verts_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color32> colors_;
    std::vector<std::vector<uint32_t>> subs_;
};

}  // namespace sp
