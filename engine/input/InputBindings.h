#pragma once
// Named axes and buttons ("Horizontal", "Vertical", "Brake", "Jump"...) and the keys and
// gamepad controls behind them. The player can remap them; the set is saved in the
// preferences as a small JSON text (key "input-bindings").
//
// An axis reads +1 while a positive key or pad button is held, -1 for a negative one,
// and the stick/trigger value (times `scale`) for pad axes. A button is held while any
// of its keys or pad buttons is held, or a pad axis reads above one half.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace sp {

struct InputBinding {
    struct PadAxis {
        GamepadAxis axis = GamepadAxis::LeftX;
        float scale = 1;  // -1 turns an axis or trigger into the negative side
    };
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    std::vector<GamepadButton> padPositive;
    std::vector<GamepadButton> padNegative;
    std::vector<PadAxis> padAxes;
    float sensitivity = 3;   // units per second towards a held key's value
    float gravity = 3;       // units per second back to 0 once released
    float deadZone = 0.19f;  // stick values below this read 0
    bool snap = true;        // pressing the opposite key jumps through 0 at once
};

class InputBindings {
public:
    // Arrows/WASD, Space, Escape, left stick and d-pad, triggers, South, Start, Back.
    static InputBindings Defaults();

    const InputBinding* Find(const std::string& name) const;
    void Set(const std::string& name, InputBinding b);
    bool Remove(const std::string& name);
    std::vector<std::string> names() const;
    size_t size() const { return map_.size(); }
    const std::map<std::string, InputBinding>& all() const { return map_; }

    // Rebinding from an options screen: replaces the keys of one name.
    bool SetKeys(const std::string& name, std::vector<KeyCode> positive, std::vector<KeyCode> negative = {});

    std::string ToJson() const;
    // Nothing (and the reason in `error`) when the text is not a valid binding set.
    static std::optional<InputBindings> FromJson(const std::string& text, std::string* error = nullptr);

    friend bool operator==(const InputBindings& a, const InputBindings& b);

private:
    std::map<std::string, InputBinding> map_;
};

bool operator==(const InputBinding& a, const InputBinding& b);

}  // namespace sp
