/*
 * Checks a mesh before storing it and, when indices or coordinates are bad, stores a repaired
 * copy, leaving the shared original untouched. A changed mesh or convex flag is passed on through
 * shapeChanged().
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace sp {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    if (mesh) {
        size_t nv = mesh->vertices.size();
        // Rounds down to whole triples: 8 indices give 6, and the 2 left over mark the mesh as
        // bad.
        size_t full = mesh->triangles.size() / 3 * 3;
        bool bad = full != mesh->triangles.size();
        for (size_t i = 0; i < full && !bad; ++i) {
            int v = mesh->triangles[i];
            bad = v < 0 || size_t(v) >= nv;
        }
        for (const Vector3& v : mesh->vertices)
            bad = bad || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z);
        if (bad) {
            // Keep the good triangles; a broken mesh must not take the game down.
            auto clean = std::make_shared<CollisionMesh>();
            clean->vertices = mesh->vertices;
            // Non-finite vertices move to the origin instead of being erased, since erasing would
            // shift the positions that triangle indices refer to.
            for (auto& v : clean->vertices)
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) v = Vector3::zero();
            // UVs are matched to vertices by index, so a set of another size is left out.
            if (mesh->uv.size() == nv) clean->uv = mesh->uv;
            size_t dropped = 0;
            for (size_t i = 0; i < full; i += 3) {
                int a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
                if (a < 0 || b < 0 || c < 0 || size_t(a) >= nv || size_t(b) >= nv || size_t(c) >= nv) {
                    ++dropped;
                    continue;
                }
                clean->triangles.insert(clean->triangles.end(), {a, b, c});
            }
            Debug::LogWarning("MeshCollider on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                              "': dropped " + std::to_string(dropped) + " bad triangle(s) and " +
                              std::to_string(mesh->triangles.size() - full) + " stray index(es)");
            mesh = clean;
        }
    }
    // A null mesh skips the checks and clears the current one.
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::SetConvex(bool on) {
    // Setting the same value again does not trigger shapeChanged().
    if (convex_ == on) return;
    convex_ = on;
    shapeChanged();
}

}  // namespace sp
