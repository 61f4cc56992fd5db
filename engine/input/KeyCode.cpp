/*
 * Converts key codes to names and back through one table expanded from the same list as the enum,
 * so each code's integer value is its index in the table.
 */
#include "engine/input/KeyCode.h"

namespace sp {

namespace {
constexpr const char* kNames[] = {
#define SP_KEYCODE_NAME(n) #n,
    SP_KEYCODES(SP_KEYCODE_NAME)
#undef SP_KEYCODE_NAME
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(KeyCode::Count));
}  // namespace

const char* KeyCodeName(KeyCode k) {
    int i = int(k);
    if (i <= 0 || i >= kKeyCodeCount) return "None";
    return kNames[i];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (name == kNames[i]) return KeyCode(i);
    return std::nullopt;
}

}  // namespace sp
