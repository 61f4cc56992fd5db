/*
 * Turns the parsed options and the saved display preferences into renderer settings, then tries to
 * create the renderer. A failure is logged as a warning and handed back as null.
 */
#include "app/GameWindow.h"

#include <algorithm>
#include <string>

#include "app/Options.h"
#include "content/DesktopOptions.h"
#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"
#include "engine/render/Renderer.h"

namespace sp {

Renderer* GameWindow::Open(Runtime& rt, const Options& o, bool offscreen) {
    RendererOptions wo;
    wo.mode = offscreen ? RenderMode::Offscreen : RenderMode::Window;
    // The command line first, then the options' saved choice.
    const bool saved = !offscreen && o.width <= 0;
    // The clamp touches saved values only: a stored width of 100 opens at 640, while a
    // command-line width passes unchanged.
    wo.width = o.width > 0 ? o.width
               : saved     ? std::clamp(PlayerPrefs::GetInt(DesktopSettings::WidthKey, 1280), 640, 7680)
                           : 1280;
    wo.height = o.height > 0 ? o.height
                : saved      ? std::clamp(PlayerPrefs::GetInt(DesktopSettings::HeightKey, 720), 480, 4320)
                             : 720;
    // Windowed wins over both the full screen option and the saved choice.
    wo.fullscreen =
        !o.windowed && (o.fullscreen || (!offscreen && PlayerPrefs::GetInt(DesktopSettings::FullscreenKey, 0) == 1));
    std::string err;
    Renderer* renderer = Renderer::Create(rt, wo, &err);
    if (!renderer) Debug::LogWarning("no window: " + err);
    return renderer;
}

}  // namespace sp
