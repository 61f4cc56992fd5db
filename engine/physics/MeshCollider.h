#pragma once
// A triangle mesh. Static meshes collide on their exact triangles and give texture
// coordinates to ray hits. A mesh on a rigid body, or one marked convex, collides as the
// convex hull of its vertices (exact triangles cannot be dynamic).
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace sp {

class MeshCollider final : public Collider {
public:
    ColliderShape shapeKind() const override { return ColliderShape::Mesh; }
    // Bad triangles (indices out of range, incomplete triples) are dropped with a log line.
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    bool convex() const { return convex_; }
    void SetConvex(bool on);

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace sp
