#pragma once
// The game's window (or, with no display, an offscreen surface) as the command line asks for
// it: size (1280 x 720 unless --size), full screen unless --windowed.
namespace sp {

class Renderer;
class Runtime;
struct Options;

struct GameWindow {
    // Null when no window can be made; the reason is logged and the log file closed.
    static Renderer* Open(Runtime& rt, const Options& o, bool offscreen);
};

}  // namespace sp
