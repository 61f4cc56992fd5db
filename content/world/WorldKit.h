#pragma once
// The few materials and shared meshes the world is drawn with. One kit per built world;
// track prefabs keep a reference so the cones they make share the same mesh and draw
// in one instanced call.
#include <map>
#include <memory>
#include <string>

#include "content/world/PropModels.h"
#include "engine/render/Material.h"

namespace sp {

class GameObject;
class Transform;

class WorldKit {
public:
    static std::shared_ptr<WorldKit> Make();

    std::shared_ptr<Material> lit;      // white, vertex colours carry the look
    std::shared_ptr<Material> unlit;    // markers that glow
    std::shared_ptr<Material> water;    // the sea, rivers, the lake
    std::shared_ptr<Material> shallow;  // see-through shallow water
    std::shared_ptr<Material> beam;     // see-through light columns over mission pads

    const MovableProp& Movable(const std::string& type);

    // An object drawing `mesh`, on `layer`.
    static GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                                  std::shared_ptr<Material> material, int layer = 0);

private:
    std::map<std::string, MovableProp> movables_;
};

}  // namespace sp
