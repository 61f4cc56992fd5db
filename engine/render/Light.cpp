/*
 * Registers a light with its runtime's renderer while the component is enabled; with no renderer
 * both hooks do nothing.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace sp {

void Light::OnEnable() {
    if (Renderer* r = Renderer::Of(gameObject()->runtime())) r->Add(this);
}

void Light::OnDisable() {
    if (Renderer* r = Renderer::Of(gameObject()->runtime())) r->Remove(this);
}

}  // namespace sp
