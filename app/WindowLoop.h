#pragma once
// The windowed frame loop (and its offscreen twin for screenshots without a display).
#include <optional>

namespace sp {

struct Options;

class WindowLoop {
public:
    // A desktop display is there, or SDL's offscreen video driver was asked for.
    static bool CanOpenWindow();
    // Opens the window (offscreen: a hidden surface with no display) and runs the game
    // until quit, or for --frames N frames, saving --screenshot FILE of the last frame.
    // The window runs at the real clock; offscreen runs use a fixed simulated frame time.
    // nullopt when no GL window could be had (the caller falls back to headless).
    static std::optional<int> Run(const Options& o, bool offscreen);
};

}  // namespace sp
