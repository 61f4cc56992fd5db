/*
 * Connects the SDL window to the runtime: each frame it applies a pending full screen wish, then
 * drains SDL's queue into the runtime's size, focus and quit state. After that handling, each
 * event goes to the input code and then to the listeners. Full screen is held twice:
 * screen().fullScreen is what the game wants and fullscreen_ is what is in force, and
 * SetFullscreen brings them together. The functions in detail reach the GL device through the
 * Renderer and the listeners through the Window module.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/SdlEventSink.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowInternal.h"

namespace sp {

// Ids start at 1 because AddSdlEventListener returns 0 for failure. The map is ordered by id, so
// listeners run in the order they were added.
struct Window::Listeners {
    int next = 1;
    std::map<int, std::function<void(const SDL_Event&)>> fns;
};

Window::Window(Runtime& rt, std::shared_ptr<GlDevice> device)
    : rt_(rt), device_(std::move(device)), listeners_(std::make_unique<Listeners>()) {
    // Taking the state from the real window makes both full screen values agree, so the first
    // BeginFrame doesn't switch modes by mistake.
    fullscreen_ = (SDL_GetWindowFlags(device_->window()) & SDL_WINDOW_FULLSCREEN) != 0;
    rt_.screen().fullScreen = fullscreen_;
    syncScreenSize();
    if (!device_->offscreen())
        rt_.app().clipboardSink = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
}

// Drops the sink set in the constructor, so the runtime doesn't call SDL's clipboard through it
// once this module is gone.
Window::~Window() { rt_.app().clipboardSink = nullptr; }

int Window::width() const {
    int w, h;
    device_->DrawableSize(w, h);
    return w;
}

int Window::height() const {
    int w, h;
    device_->DrawableSize(w, h);
    return h;
}

bool Window::offscreen() const { return device_->offscreen(); }

void Window::syncScreenSize() {
    // The offscreen frame keeps the size it was made with.
    if (device_->offscreen()) return;
    // The drawable size is in pixels and can differ from the window size on high-density displays.
    int w, h;
    device_->DrawableSize(w, h);
    rt_.screen().width = w;
    rt_.screen().height = h;
}

// The wish is recorded even when called directly, or the next BeginFrame would see a difference
// and undo the switch. Offscreen, just the state changes.
void Window::SetFullscreen(bool on) {
    rt_.screen().fullScreen = on;
    if (on == fullscreen_) return;
    if (device_->offscreen()) {
        fullscreen_ = on;
        return;
    }
    if (SDL_SetWindowFullscreen(device_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("full screen could not be switched: ") + SDL_GetError());
        // Withdraws the wish; otherwise BeginFrame would find the two values different and try
        // again each frame.
        rt_.screen().fullScreen = fullscreen_;
        return;
    }
    fullscreen_ = on;
    syncScreenSize();
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(device_->window(), title.c_str()); }

bool Window::SetVsync(bool on) {
    // SDL sets the swap interval for the current context, so this one must be made current first.
    device_->MakeCurrent();
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Window::BeginFrame() {
    // Screen::SetFullScreen only records the wish; apply it here.
    if (rt_.screen().fullScreen != fullscreen_) SetFullscreen(rt_.screen().fullScreen);
    PollEvents();
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: rt_.app().quitRequested = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: syncScreenSize(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // Checking the old state means a repeated notice from SDL doesn't
                        // broadcast the same focus change twice.
                        if (!rt_.app().focused) {
                            rt_.app().focused = true;
                            rt_.BroadcastApplicationFocus(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (rt_.app().focused) {
                            rt_.app().focused = false;
                            rt_.BroadcastApplicationFocus(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_CLOSE: rt_.app().quitRequested = true; break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                // This leaves just the switch: held-key repeats don't toggle full screen or take
                // more screenshots, but they still reach the input code and the listeners.
                if (e.key.repeat) break;
                if (e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
                if (e.key.keysym.scancode == SDL_SCANCODE_F12)
                    if (Renderer* r = Renderer::Of(rt_)) r->RequestScreenshot(r->ScreenshotPathNow());
                break;
            default: break;
        }
        detail::InputHandleSdlEvent(e);
        // Since the loop runs over a copy, a listener removed by another one during this event is
        // still called for it, and one added now first hears the next event.
        if (!listeners_->fns.empty()) {
            // Copy: a listener may remove itself.
            auto fns = listeners_->fns;
            for (auto& [id, fn] : fns) fn(e);
        }
    }
}

// ---- engine-private access ------------------------------------------------------------

namespace detail {

SDL_Window* SdlWindow(Runtime& rt) {
    Renderer* r = Renderer::Of(rt);
    return r && r->device() ? r->device()->window() : nullptr;
}

void* GlContext(Runtime& rt) {
    Renderer* r = Renderer::Of(rt);
    return r && r->device() ? r->device()->context() : nullptr;
}

void MakeGlCurrent(Runtime& rt) {
    if (Renderer* r = Renderer::Of(rt); r && r->device()) r->device()->MakeCurrent();
}

unsigned GlTextureId(Runtime& rt, const Texture& tex) {
    Renderer* r = Renderer::Of(rt);
    if (!r || !r->device()) return 0;
    // A GL texture name has meaning in its own context, so that context is made current before the
    // lookup.
    r->device()->MakeCurrent();
    return r->device()->TextureName(&tex);
}

int AddSdlEventListener(Runtime& rt, std::function<void(const SDL_Event&)> fn) {
    Window* w = rt.module<Window>();
    // An empty function is refused here because calling it during dispatch would throw.
    if (!w || !fn) return 0;
    auto& l = w->listeners();
    int id = l.next++;
    l.fns[id] = std::move(fn);
    return id;
}

void RemoveSdlEventListener(Runtime& rt, int id) {
    Window* w = rt.module<Window>();
    if (!w) return;
    // Erasing an id that is unknown or already removed does nothing, so 0 from a failed add may be
    // passed.
    w->listeners().fns.erase(id);
}

}  // namespace detail

}  // namespace sp
