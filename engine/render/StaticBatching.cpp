/*
 * Bakes the opaque, visible meshes below a root into a few larger ones. Each submesh is sorted
 * into a group by its Look, and its vertices and colour go into that group's MeshBuilder. Once all
 * renderers are gathered, every non-empty group becomes a child object of the root, and only then
 * are the source renderers hidden.
 */
#include "engine/render/StaticBatching.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace sp {

namespace {

// What must match for two parts to share a merged mesh; colour is not in it.
struct Look {
    std::string shader;
    // Compared by address: two separate textures with equal pixels still give two groups.
    const Texture* tex;
    const Cubemap* cube;
    float st[4];
    float emission[3];
    float reflectivity;
    bool doubleSided;
    int queue;
    int layer;  // cameras cull by layer: parts of different layers stay apart
    // A material value missing here does not split groups, so parts differing in it would all be
    // drawn with the first part's value.
    auto tie() const {
        return std::tie(layer, shader, tex, cube, st[0], st[1], st[2], st[3], emission[0], emission[1], emission[2],
                        reflectivity, doubleSided, queue);
    }
    bool operator<(const Look& o) const { return tie() < o.tie(); }
};

Look lookOf(const Material& m, int layer) {
    return {m.shader(),
            m.mainTexture.get(),
            m.cubemap.get(),
            {m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y},
            {m.emissionColor.r, m.emissionColor.g, m.emissionColor.b},
            m.reflectivity,
            m.doubleSided,
            m.effectiveRenderQueue(),
            layer};
}

}  // namespace

int StaticBatching::Combine(GameObject* root) {
    if (!root) return 0;
    struct Group {
        std::shared_ptr<Material> material;
        MeshBuilder builder;
    };
    std::map<Look, Group> groups;
    std::vector<MeshRenderer*> merged;
    // Vertices are baked in the root's local space because the merged objects become its children.
    const Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        Mesh* mesh = r->mesh();
        // Renderers hidden by an earlier call fail the visible test, so they are not merged twice.
        if (!mesh || !r->visible || !r->isActiveAndEnabled() || !mesh->IsValid()) continue;
        if (r->gameObject()->name.rfind("Combined Mesh", 0) == 0) continue;
        bool anyBlended = false;
        for (auto& m : r->materials)
            if (m && m->isTransparent()) anyBlended = true;
        // Visibility is switched per renderer, so one blended material keeps its opaque submeshes
        // out too.
        if (anyBlended) continue;
        const Matrix4x4 m = toRoot * r->transform()->localToWorldMatrix();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            std::shared_ptr<Material> mat;
            // Submeshes beyond the list reuse the last material: with 2 materials, submesh 3 takes
            // material 1.
            if (!r->materials.empty()) mat = r->materials[size_t(std::min<int>(s, int(r->materials.size()) - 1))];
            if (!mat) mat = std::make_shared<Material>();
            Group& g = groups[lookOf(*mat, r->gameObject()->layer)];
            if (!g.material) {
                // A copy, so turning it white leaves the source material alone; the colour travels
                // in the vertices instead.
                g.material = std::make_shared<Material>(*mat);
                g.material->color = Color::white();
                g.material->name = mat->name + " (combined)";
            }
            // One submesh at a time: a single-submesh copy carries the indices.
            Mesh one(*mesh);
            // Emptying the other index lists stops their triangles from landing in this group as
            // well.
            for (int k = 0; k < one.subMeshCount(); ++k)
                if (k != s) one.SetTriangles({}, k);
            g.builder.AddMesh(one, m, Color32(mat->color));
        }
        merged.push_back(r);
    }
    int made = 0;
    for (auto& [look, g] : groups) {
        if (g.builder.vertexCount() == 0) continue;
        GameObject* go = GameObject::Create("Combined Mesh " + std::to_string(made), root->transform());
        go->layer = look.layer;
        go->AddComponent<MeshFilter>(g.builder.Build("Combined Mesh " + std::to_string(made)));
        go->AddComponent<MeshRenderer>(g.material);
        ++made;
    }
    for (MeshRenderer* r : merged) r->visible = false;
    return made;
}

}  // namespace sp
