#include "app/GameWindow.h"

#include <string>

#include "app/Options.h"
#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"

namespace sp {

Renderer* GameWindow::Open(Runtime& rt, const Options& o, bool offscreen) {
    RendererOptions wo;
    wo.mode = offscreen ? RenderMode::Offscreen : RenderMode::Window;
    wo.width = o.width > 0 ? o.width : 1280;
    wo.height = o.height > 0 ? o.height : 720;
    wo.fullscreen = o.fullscreen && !o.windowed;
    std::string err;
    Renderer* renderer = Renderer::Create(rt, wo, &err);
    if (!renderer) Debug::LogWarning("no window: " + err);
    return renderer;
}

}  // namespace sp
