#pragma once
// Low-poly looks of the world's props, made of MeshBuilder parts with vertex colours.
// Still props are merged per area into a few meshes (buildings, scenery, small things)
// plus collision boxes; movable props (cones, barrels, bins, benches) are separate
// objects sharing one mesh per kind, so the renderer instances them.
#include <memory>
#include <string>

#include "content/world/WorldData.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace sp {

// Where the parts of still props go.
struct PropSinks {
    MeshBuilder* buildings = nullptr;  // houses, church, cranes...: render layer 15
    MeshBuilder* scenery = nullptr;    // trees, rocks, containers: render layer 14
    MeshBuilder* small = nullptr;      // lamps, bushes, quays: default layer
    CollisionMesh* solid = nullptr;    // hitting these counts as a crash
    CollisionMesh* soft = nullptr;     // tagged "Props": no crash counted
};

struct MovableProp {
    std::shared_ptr<Mesh> mesh;
    Vector3 boxCenter;  // collider, in the prop's space
    Vector3 boxSize;
    float mass = 20;
};

class PropModels {
public:
    // Adds a still prop; false (nothing added) for an unknown or movable type.
    static bool AddStatic(const PropData& p, PropSinks& s);
    // Cones, barrels, bins, benches and parked cars: their own objects, tagged "RigidKine".
    static bool IsMovable(const std::string& type);
    // The shared look of a movable prop (not parked cars, which come from ModelBuilder).
    static MovableProp Movable(const std::string& type);
    static bool IsKnown(const std::string& type);

    // A box in a collision mesh, through `m`.
    static void AddCollisionBox(CollisionMesh& mesh, const Matrix4x4& m, const Vector3& center, const Vector3& size);
    // A gable roof over a w x d footprint at height y0, ridge along local Z.
    static void AddRoof(MeshBuilder& b, float y0, float w, float d, float h, Color32 color);
    static Color32 Shade(Color32 c, float f);
};

}  // namespace sp
