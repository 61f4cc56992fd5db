#pragma once
// Whether the on-screen pads and sticks are drawn. A desktop player who drives with keys or a
// gamepad never sees them; they come up for good once a finger touches the screen or a touch
// layout is picked in the options (saved in the preference "touchpads").
namespace sp {

struct TouchLayout {
    static constexpr const char* PrefKey = "touchpads";
    // The player chose a touch layout: draw the pads from now on.
    static void Choose();
    static bool Wanted();
    // Wanted(), or a finger on the screen this frame (a touch screen: chosen from now on). The
    // mouse acting as a touch on a desktop does not count.
    static bool Update();
};

}  // namespace sp
