/*
 * Ties a mesh object to the Renderer, which it joins on enable and leaves on disable. The mesh is
 * read through the sibling MeshFilter, and world bounds are computed on demand and kept until the
 * mesh or transform version changes. The first material is shared until material() swaps in a
 * private copy.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace sp {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials[0] = std::move(m);
    // The new material may be in use elsewhere, so the next material() call has to copy it again
    // before handing it out for changes.
    ownMaterial_ = false;
}

Material* MeshRenderer::material() {
    if (materials.empty()) materials.push_back(std::make_shared<Material>());
    if (!ownMaterial_ || !materials[0]) {
        materials[0] = materials[0] ? std::make_shared<Material>(*materials[0]) : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return materials[0].get();
}

Mesh* MeshRenderer::mesh() const {
    // A failed lookup is not remembered, so a filter added later is still found.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_ ? filter_->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    const Transform* t = transform();
    if (!m) return Bounds(t->position(), Vector3::zero());
    if (boundsMesh_ == m && boundsMeshVersion_ == m->version() && boundsTransformVersion_ == t->version())
        return worldBounds_;
    // The world box of a transformed box: centre moved, half-size through |M|.
    const Matrix4x4& M = t->localToWorldMatrix();
    const Bounds& lb = m->bounds();
    Vector3 c = M.MultiplyPoint3x4(lb.center);
    Vector3 e = lb.extents;
    // Absolute values stop negative matrix entries from shrinking the box: half-size (1, 0.5, 2)
    // turned 90 degrees about Y becomes (2, 0.5, 1).
    Vector3 we(std::fabs(M.m[0]) * e.x + std::fabs(M.m[4]) * e.y + std::fabs(M.m[8]) * e.z,
               std::fabs(M.m[1]) * e.x + std::fabs(M.m[5]) * e.y + std::fabs(M.m[9]) * e.z,
               std::fabs(M.m[2]) * e.x + std::fabs(M.m[6]) * e.y + std::fabs(M.m[10]) * e.z);
    worldBounds_.center = c;
    worldBounds_.extents = we;
    boundsMesh_ = m;
    boundsMeshVersion_ = m->version();
    boundsTransformVersion_ = t->version();
    return worldBounds_;
}

void MeshRenderer::OnEnable() {
    if (Renderer* r = Renderer::Of(gameObject()->runtime())) r->Add(this);
}

void MeshRenderer::OnDisable() {
    if (Renderer* r = Renderer::Of(gameObject()->runtime())) r->Remove(this);
}

}  // namespace sp
