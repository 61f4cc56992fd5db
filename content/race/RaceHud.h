#pragma once
// The race scene's interface: the HUD (position, laps, clocks, percentage, boost gauge,
// drift figure, grid count, pause and menu buttons), the result panels with the result
// board and leaderboard, the message stacks with their templates, and the sounds.
namespace sp {

class RaceHud {
public:
    static constexpr const char* kMenuScene = "RaceMenu";
    // Builds PlayerCanvas, NotificationManager_1 and SoundManager into the scene being built.
    static void Build();
};

}  // namespace sp
