#pragma once
// Engine-private: the native window and GL context, for the UI backend (Dear ImGui's
// SDL2 + OpenGL3 backends) and other engine code that must talk to SDL or GL directly.
// Only engine .cpp files include this.
#include <functional>

struct SDL_Window;
union SDL_Event;

namespace sp {
class Runtime;
class Texture;
}  // namespace sp

namespace sp::detail {

// Null when the runtime has no window (None mode or no renderer).
SDL_Window* SdlWindow(Runtime& rt);
// The SDL_GLContext (a void*), current on the main thread while the renderer lives.
void* GlContext(Runtime& rt);
// Makes the runtime's GL context current (several runtimes may each have one in tests).
void MakeGlCurrent(Runtime& rt);
// GL texture name of a texture, uploading pending changes first; 0 when not drawing.
unsigned GlTextureId(Runtime& rt, const Texture& tex);
// Listeners see every SDL event the window pumps, after the window handled it.
int AddSdlEventListener(Runtime& rt, std::function<void(const SDL_Event&)> fn);
void RemoveSdlEventListener(Runtime& rt, int id);

}  // namespace sp::detail
