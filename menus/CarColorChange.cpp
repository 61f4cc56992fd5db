#include "menus/CarColorChange.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace sp {

namespace {
Material* materialOf(MeshRenderer* r, int index) {
    if (!r || index < 0 || index >= int(r->materials.size())) return nullptr;
    return r->materials[size_t(index)].get();
}
}  // namespace

void CarColorChange::body(const std::shared_ptr<Texture>& t) {
    // A preset with no texture set leaves the body as it is.
    if (Material* m = materialOf(Car.get(), matIndex); m && t) m->mainTexture = t;
}

void CarColorChange::tires(const std::shared_ptr<Texture>& t) {
    if (!t) return;
    for (const Ref<MeshRenderer>* r : {&TireFL, &TireFR, &TireRL, &TireRR})
        if (Material* m = materialOf(r->get(), 0)) m->mainTexture = t;
}

}  // namespace sp
