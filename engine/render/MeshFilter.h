#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace sp {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}
    std::shared_ptr<Mesh> mesh;
    // The same mesh; kept for code that tells shared from own meshes apart.
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
};

}  // namespace sp
