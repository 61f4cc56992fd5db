#pragma once
// Draws the mesh of the object's MeshFilter, submesh i with material i (the last
// material serves the submeshes beyond the list).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace sp {

class Mesh;
class MeshFilter;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { materials.push_back(std::move(m)); }

    std::vector<std::shared_ptr<Material>> materials;
    // Whole object drawn or not (e.g. blinking markers); the component stays enabled.
    bool visible = true;

    // The first material, shared with other renderers.
    std::shared_ptr<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material, made on first use, so changes
    // (colour, alpha) touch this object only. Never null.
    Material* material();

    // World-space box around the drawn mesh.
    Bounds bounds() const;
    Mesh* mesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    mutable Ref<MeshFilter> filter_;
    int slot_ = -1;  // place in the renderer's list, for constant-time removal
    bool ownMaterial_ = false;
    // World bounds cache, refreshed when the transform or the mesh changes.
    mutable uint32_t boundsTransformVersion_ = 0;
    mutable uint64_t boundsMeshVersion_ = 0;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable Bounds worldBounds_;
};

}  // namespace sp
