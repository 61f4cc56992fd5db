/*
 * Creates the materials the world is drawn with, keeps one model per movable prop type, and makes
 * the objects that show a mesh. Use Make to get a kit: one constructed directly has null
 * materials.
 */
#include "content/world/WorldKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace sp {

std::shared_ptr<WorldKit> WorldKit::Make() {
    auto k = std::make_shared<WorldKit>();
    k->lit = std::make_shared<Material>("lit");
    k->lit->name = "World";
    k->unlit = std::make_shared<Material>("unlit");
    k->unlit->name = "WorldGlow";
    k->water = std::make_shared<Material>("reflective");
    k->water->name = "Water";
    k->water->color = Color(0.16f, 0.36f, 0.55f, 1.0f);
    k->water->reflectivity = 0.35f;
    k->shallow = std::make_shared<Material>("transparent");
    k->shallow->name = "ShallowWater";
    k->shallow->color = Color(0.30f, 0.55f, 0.75f, 0.55f);
    k->beam = std::make_shared<Material>("transparent");
    k->beam->name = "PadBeam";
    k->beam->color = Color(1.0f, 1.0f, 1.0f, 0.28f);
    return k;
}

const MovableProp& WorldKit::Movable(const std::string& type) {
    // The model is built on the first request for a type and then reused. A std::map does not move
    // its elements when others are added, so the returned reference stays valid for as long as the
    // kit lives.
    auto it = movables_.find(type);
    if (it != movables_.end()) return it->second;
    return movables_[type] = PropModels::Movable(type);
}

GameObject* WorldKit::MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                                 std::shared_ptr<Material> material, int layer) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = layer;
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(material));
    return g;
}

}  // namespace sp
