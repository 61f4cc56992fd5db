/*
 * The material is looked up afresh on each call and returned as a borrowed pointer; the slot may
 * be null.
 */
#include "menus/CarInfo.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace sp {

Material* CarInfo::BodyMaterial() const {
    MeshRenderer* r = BodyRenderer.get();
    if (!r || matIndex < 0 || matIndex >= int(r->materials.size())) return nullptr;
    return r->materials[size_t(matIndex)].get();
}

}  // namespace sp
