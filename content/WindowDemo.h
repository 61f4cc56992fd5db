#pragma once
// What the window shows until the game's own scenes exist: the runtime's "Demo" scene
// (spinner, falling crates, timed sequence) dressed with something to look at - ground,
// a road loop, boxes, trees, a police car driving round, a hovering helicopter, smoke,
// a chase camera and a small head-up line.
namespace sp {

class WindowDemo {
public:
    // Registers the "Demo" scene and the scenery added to it when it loads.
    static void Register();
};

}  // namespace sp
