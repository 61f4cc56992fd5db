#pragma once
// Geometry that follows a line: flat bands beside a centre line (road markings, kerbs,
// decks) and low walls along a line (barriers, railings), into a MeshBuilder and
// optionally a collision mesh.
#include <functional>
#include <vector>

#include "content/world/PathShape.h"
#include "engine/math/Color32.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/MeshBuilder.h"

namespace sp {

class Ribbon {
public:
    using ColorAt = std::function<Color32(size_t segment, float s)>;
    // Height of a band vertex at `p` beside sample `q` (default: the sample's own height).
    using HeightAt = std::function<float(const PathSample& q, const Vector3& p)>;

    // A band from `offset0` to `offset1` metres right of the centre line (negative: left),
    // `lift` above it, over samples [first, last]. Segments where colorAt gives alpha 0
    // are skipped (dashes).
    static void Band(MeshBuilder& b, const std::vector<PathSample>& line, size_t first, size_t last, float offset0,
                     float offset1, float lift, const ColorAt& colorAt, CollisionMesh* collision = nullptr,
                     const HeightAt& heightAt = {});
    // A wall `height` tall and `thickness` thick standing on the points (their y is the
    // foot), open at the ends. Its collision keeps the two long faces and the top.
    static void Wall(MeshBuilder& b, const std::vector<Vector3>& points, bool closed, float height, float thickness,
                     const ColorAt& colorAt, CollisionMesh* collision = nullptr);
    // Both triangles of a quad into a collision mesh.
    static void CollisionQuad(CollisionMesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
};

}  // namespace sp
