#pragma once
// Triangles for a MeshCollider, in the object's local space. Shared between colliders.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<Vector2> uv;     // optional, one per vertex; gives RaycastHit::textureCoord
};

}  // namespace sp
