#pragma once
// Gamepad controls in the layout of SDL's game-controller database: South is the
// bottom face button (A on most pads), Back the select/view button.
#include <optional>
#include <string_view>

namespace sp {

// Sticks read -1..1 with up and right positive; triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class GamepadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

constexpr int kGamepadAxisCount = int(GamepadAxis::Count);
constexpr int kGamepadButtonCount = int(GamepadButton::Count);

const char* GamepadAxisName(GamepadAxis a);
const char* GamepadButtonName(GamepadButton b);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace sp
