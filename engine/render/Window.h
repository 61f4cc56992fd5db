#pragma once
// The desktop window's module (order -100, first in the frame): pumps SDL's events,
// handles the window's own (quit, resize, focus, F11 full screen, F12 screenshot) and
// passes every event on to the input module. Made by Renderer::Create.
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"

namespace sp {

class GlDevice;
class Runtime;

class Window final : public EngineModule {
public:
    Window(Runtime& rt, std::shared_ptr<GlDevice> device);
    ~Window() override;

    int order() const override { return ModuleOrder::Window; }
    void BeginFrame() override;

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    void SetTitle(const std::string& title);
    // Drawable size in pixels.
    int width() const;
    int height() const;
    bool offscreen() const;
    // Swap interval: true waits for the display's refresh.
    bool SetVsync(bool on);

    // Pumps events now (the frame loop does it through BeginFrame).
    void PollEvents();

    // Engine-private event listeners (WindowInternal.h).
    struct Listeners;
    Listeners& listeners() { return *listeners_; }

private:
    void syncScreenSize();

    Runtime& rt_;
    std::shared_ptr<GlDevice> device_;
    std::unique_ptr<Listeners> listeners_;
    bool fullscreen_ = false;
};

}  // namespace sp
