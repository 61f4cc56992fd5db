#pragma once
// The game's set-up of a runtime, the same for the window, the autoplay, the benchmarks,
// the demos and the tests: the input, audio and UI modules, the texture and skin loaders,
// and the game's frame rate. Scenes are registered by the caller (GameScenes::Register,
// or one scene). A window's renderer is opened by GameWindow before or after; the modules
// run in their own order whatever the order they were installed in.
//
// ResetStaticState puts the game's process-wide state back as a fresh process has it: the
// Config record, the spawn and lap listeners, the handling switch, the menu's pending load
// and garage flag, the garage clock, the ad kits' flags and the last race's result. Tests
// and benchmarks that make several runtimes in one process call it between them, before
// the next runtime makes its objects.
namespace sp {

class Runtime;

class GameBoot {
public:
    GameBoot() = delete;
    static constexpr int FrameRate = 45;

    static void Install(Runtime& rt);
    static void ResetStaticState();
};

}  // namespace sp
