/*
 * Converts gamepad axes and buttons to and from text, with the enum value as the index into a name
 * table. Saved bindings contain these names, so changing one makes older saved text unreadable.
 */
#include "engine/input/Gamepad.h"

namespace sp {

namespace {
constexpr const char* kAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
constexpr const char* kButtonNames[] = {"South",         "East",   "West",      "North",      "Back",
                                        "Guide",         "Start",  "LeftStick", "RightStick", "LeftShoulder",
                                        "RightShoulder", "DpadUp", "DpadDown",  "DpadLeft",   "DpadRight"};
// Adding an enumerator without a name stops the build. Only the counts are checked, so the order
// must be matched by hand.
static_assert(sizeof(kAxisNames) / sizeof(kAxisNames[0]) == size_t(kGamepadAxisCount));
static_assert(sizeof(kButtonNames) / sizeof(kButtonNames[0]) == size_t(kGamepadButtonCount));
}  // namespace

const char* GamepadAxisName(GamepadAxis a) {
    int i = int(a);
    // Count and values outside the enum give "?", which the lookups below do not accept back.
    return i >= 0 && i < kGamepadAxisCount ? kAxisNames[i] : "?";
}
const char* GamepadButtonName(GamepadButton b) {
    int i = int(b);
    return i >= 0 && i < kGamepadButtonCount ? kButtonNames[i] : "?";
}
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    for (int i = 0; i < kGamepadAxisCount; ++i)
        if (name == kAxisNames[i]) return GamepadAxis(i);
    return std::nullopt;
}
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    for (int i = 0; i < kGamepadButtonCount; ++i)
        if (name == kButtonNames[i]) return GamepadButton(i);
    return std::nullopt;
}

}  // namespace sp
