#pragma once
// The car controller's global handling preset, as start-up chooses it: 3 is the drift
// preset, 5 the grippy road preset. The controller lives below the game; the content
// layer connects `apply` to it when it builds the game, so core needs no vehicle header.
#include <functional>

namespace sp {

class HandlingPresetSwitch {
public:
    HandlingPresetSwitch() = delete;

    static constexpr int Drift = 3;
    static constexpr int Road = 5;

    // Forwards to the controller when one is connected.
    static void Select(int preset);

    inline static std::function<void(int)> apply;
};

}  // namespace sp
