/*
 * Holds the table that maps action names to keys, pad buttons and pad axes, supplies the built-in
 * set, and turns a table into JSON text and back. Defaults() fills a table through Set, and ToJson
 * writes out the fields of each binding. FromJson checks sizes, types and ranges as it reads and
 * hands back either a complete table or nothing. The two JSON methods must agree on field names,
 * so a field added to one belongs in the other and in operator== too.
 */
#include "engine/input/InputBindings.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace sp {

namespace {
using json = nlohmann::json;
// FromJson refuses any other number, so raising this makes texts saved earlier unreadable unless
// the old format is handled there.
constexpr int kFormat = 1;
constexpr size_t kMaxNames = 64;
constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxControls = 8;  // per list
constexpr size_t kMaxTextBytes = 64 * 1024;

// Sets the keyboard lists only; pad controls and tuning values keep what InputBinding starts with.
InputBinding keys(std::vector<KeyCode> pos, std::vector<KeyCode> neg = {}) {
    InputBinding b;
    b.positive = std::move(pos);
    b.negative = std::move(neg);
    return b;
}

bool validName(const std::string& n) {
    // Length is in bytes, not letters: 40 bytes hold only 20 letters that take two bytes each in
    // UTF-8.
    if (n.empty() || n.size() > kMaxNameLength) return false;
    // Unsigned matters: where char is signed, the bytes of non-ASCII letters would be negative and
    // fail the test for control characters.
    for (unsigned char c : n)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// An absent field is no error and leaves out as it was. One bad entry fails the whole list, with
// the entries before it already in out, so the caller must throw the binding away on false.
template <class T, class F>
bool readList(const json& j, const char* field, size_t maxCount, std::vector<T>& out, F&& parse, std::string& err) {
    if (!j.contains(field)) return true;
    const json& a = j.at(field);
    if (!a.is_array() || a.size() > maxCount) {
        err = std::string("'") + field + "' must be a list of at most " + std::to_string(maxCount);
        return false;
    }
    for (const json& e : a) {
        std::optional<T> v = parse(e);
        if (!v) {
            err = std::string("bad entry in '") + field + "': " + e.dump();
            return false;
        }
        out.push_back(*v);
    }
    return true;
}

// Also accepts an absent field, so the value already in out stands as the default; out is written
// only after the checks pass.
bool readNumber(const json& j, const char* field, float lo, float hi, float& out, std::string& err) {
    if (!j.contains(field)) return true;
    const json& v = j.at(field);
    if (!v.is_number()) {
        err = std::string("'") + field + "' must be a number";
        return false;
    }
    // Checked as a double before narrowing: 1e300 is finite here and is caught by hi, while a
    // float could not hold it.
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
        err = std::string("'") + field + "' out of range";
        return false;
    }
    out = float(d);
    return true;
}
}  // namespace

// One control may serve several names: Space is in Brake, Jump and HeliSecond. The entries are
// independent, so rebinding one leaves the others on the old key.
InputBindings InputBindings::Defaults() {
    using K = KeyCode;
    using P = GamepadButton;
    InputBindings s;

    InputBinding h = keys({K::RightArrow, K::D}, {K::LeftArrow, K::A});
    h.padPositive = {P::DpadRight};
    h.padNegative = {P::DpadLeft};
    h.padAxes = {{GamepadAxis::LeftX, 1}};
    s.Set("Horizontal", h);

    // Throttle and brake/reverse: the car reads any non-zero value as full, so the
    // left stick's vertical travel stays out of it (steering would rev the car).
    InputBinding v = keys({K::UpArrow, K::W}, {K::DownArrow, K::S});
    v.padPositive = {P::DpadUp};
    v.padNegative = {P::DpadDown};
    // Triggers read 0..1, so the scale of -1 puts the left one on the negative side of the axis.
    v.padAxes = {{GamepadAxis::RightTrigger, 1}, {GamepadAxis::LeftTrigger, -1}};
    s.Set("Vertical", v);

    InputBinding brake = keys({K::Space});  // the handbrake
    brake.padPositive = {P::South};
    // 1000 is also the highest value FromJson accepts for sensitivity and gravity; a larger
    // default could be saved but not loaded again.
    brake.sensitivity = 1000;
    brake.gravity = 1000;
    s.Set("Brake", brake);

    InputBinding jump = keys({K::Space});
    jump.padPositive = {P::South};
    s.Set("Jump", jump);

    InputBinding pause = keys({K::P});
    pause.padPositive = {P::Start};
    s.Set("Pause", pause);

    InputBinding back = keys({K::Escape});
    back.padPositive = {P::Back};
    s.Set("Back", back);

    InputBinding lights = keys({K::L});  // the patrol car's lights and siren
    lights.padPositive = {P::North};
    s.Set("Lights", lights);

    InputBinding reset = keys({K::R});  // put the car back on its wheels
    reset.padPositive = {P::West};
    s.Set("Reset", reset);

    s.Set("Submit", keys({K::Return, K::KeypadEnter}));

    // The helicopter: altitude and turn on W/S/A/D, the triggers and the left stick;
    // forward and strafe on the arrows and the right stick (stick y reads + downwards).
    InputBinding alt = keys({K::W}, {K::S});
    alt.padAxes = {{GamepadAxis::RightTrigger, 1}, {GamepadAxis::LeftTrigger, -1}, {GamepadAxis::LeftY, -1}};
    s.Set("HeliAltitude", alt);
    InputBinding turn = keys({K::D}, {K::A});
    turn.padAxes = {{GamepadAxis::LeftX, 1}};
    s.Set("HeliTurn", turn);
    InputBinding fwd = keys({K::UpArrow}, {K::DownArrow});
    fwd.padPositive = {P::DpadUp};
    fwd.padNegative = {P::DpadDown};
    fwd.padAxes = {{GamepadAxis::RightY, -1}};
    s.Set("HeliForward", fwd);
    InputBinding strafe = keys({K::RightArrow, K::E}, {K::LeftArrow, K::Q});
    strafe.padPositive = {P::DpadRight};
    strafe.padNegative = {P::DpadLeft};
    strafe.padAxes = {{GamepadAxis::RightX, 1}};
    s.Set("HeliStrafe", strafe);
    InputBinding second = keys({K::Space});
    second.padPositive = {P::South};
    s.Set("HeliSecond", second);
    InputBinding repair = keys({K::R});
    repair.padPositive = {P::West};
    s.Set("HeliRepair", repair);
    InputBinding vehicle = keys({K::F});  // into the helicopter and back into the car
    vehicle.padPositive = {P::LeftShoulder};
    s.Set("Vehicle", vehicle);
    return s;
}

// The result points into map_, so do not hold it past a Remove of that name or the life of the
// table.
const InputBinding* InputBindings::Find(const std::string& name) const {
    auto it = map_.find(name);
    return it == map_.end() ? nullptr : &it->second;
}

void InputBindings::Set(const std::string& name, InputBinding b) { map_[name] = std::move(b); }

bool InputBindings::Remove(const std::string& name) { return map_.erase(name) != 0; }

std::vector<std::string> InputBindings::names() const {
    std::vector<std::string> out;
    for (auto& [n, b] : map_) out.push_back(n);
    return out;
}

// Unlike Set, this keeps the pad controls and tuning of the binding, and it refuses an unknown
// name instead of adding it.
bool InputBindings::SetKeys(const std::string& name, std::vector<KeyCode> positive, std::vector<KeyCode> negative) {
    auto it = map_.find(name);
    if (it == map_.end()) return false;
    it->second.positive = std::move(positive);
    it->second.negative = std::move(negative);
    return true;
}

std::string InputBindings::ToJson() const {
    json root;
    root["format"] = kFormat;
    // Made an object explicitly: a default json value is null, and FromJson would reject an empty
    // table saved that way.
    json all = json::object();
    for (auto& [name, b] : map_) {
        json j;
        auto keyList = [](const std::vector<KeyCode>& v) {
            // Made an array for the same reason: an empty list must be written as [], since
            // readList refuses null.
            json a = json::array();
            for (KeyCode k : v) a.push_back(KeyCodeName(k));
            return a;
        };
        auto buttonList = [](const std::vector<GamepadButton>& v) {
            json a = json::array();
            for (GamepadButton p : v) a.push_back(GamepadButtonName(p));
            return a;
        };
        j["positive"] = keyList(b.positive);
        j["negative"] = keyList(b.negative);
        j["padPositive"] = buttonList(b.padPositive);
        j["padNegative"] = buttonList(b.padNegative);
        json axes = json::array();
        for (auto& a : b.padAxes) axes.push_back({{"axis", GamepadAxisName(a.axis)}, {"scale", a.scale}});
        j["padAxes"] = axes;
        j["sensitivity"] = b.sensitivity;
        j["gravity"] = b.gravity;
        j["deadZone"] = b.deadZone;
        j["snap"] = b.snap;
        all[name] = j;
    }
    root["bindings"] = all;
    return root.dump();
}

// On success *error is left untouched, so judge by the return value. Names missing from the text
// are missing from the result; nothing is filled in from Defaults().
std::optional<InputBindings> InputBindings::FromJson(const std::string& text, std::string* error) {
    std::string err;
    auto fail = [&](std::string why) -> std::optional<InputBindings> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > kMaxTextBytes) return fail("text too long");
    // The false turns exceptions off, so broken text comes back as a discarded value, which the
    // next line tests.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
    // The order counts: operator[] on this non-const object would insert a null for a missing key,
    // and get<int>() throws on a value that is not a number.
    if (!root.contains("format") || !root["format"].is_number_integer() || root["format"].get<int>() != kFormat)
        return fail("unknown format");
    if (!root.contains("bindings") || !root["bindings"].is_object()) return fail("no 'bindings' object");
    const json& all = root["bindings"];
    if (all.size() > kMaxNames) return fail("too many bindings");

    auto parseKey = [](const json& e) -> std::optional<KeyCode> {
        return e.is_string() ? KeyCodeFromName(e.get<std::string>()) : std::nullopt;
    };
    auto parseButton = [](const json& e) -> std::optional<GamepadButton> {
        return e.is_string() ? GamepadButtonFromName(e.get<std::string>()) : std::nullopt;
    };
    auto parseAxis = [](const json& e) -> std::optional<InputBinding::PadAxis> {
        // The contains test must come first, because operator[] on a const object is undefined for
        // a missing key.
        if (!e.is_object() || !e.contains("axis") || !e["axis"].is_string()) return std::nullopt;
        auto a = GamepadAxisFromName(e["axis"].get<std::string>());
        if (!a) return std::nullopt;
        // An entry without a scale counts at full strength, 1.
        InputBinding::PadAxis pa{*a, 1};
        if (e.contains("scale")) {
            if (!e["scale"].is_number()) return std::nullopt;
            double s = e["scale"].get<double>();
            // Tests the size only, so -1 passes and reverses the axis; the range is -4 to 4.
            if (!std::isfinite(s) || std::fabs(s) > 4) return std::nullopt;
            pa.scale = float(s);
        }
        return pa;
    };

    InputBindings out;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const std::string& name = it.key();
        const json& j = it.value();
        if (!validName(name)) return fail("bad binding name");
        if (!j.is_object()) return fail("binding '" + name + "' is not an object");
        // Fresh for each name, so absent fields take the InputBinding defaults and nothing carries
        // over from the binding before.
        InputBinding b;
        // The chain stops at the first failure, so err speaks of that field.
        if (!readList<KeyCode>(j, "positive", kMaxControls, b.positive, parseKey, err) ||
            !readList<KeyCode>(j, "negative", kMaxControls, b.negative, parseKey, err) ||
            !readList<GamepadButton>(j, "padPositive", kMaxControls, b.padPositive, parseButton, err) ||
            !readList<GamepadButton>(j, "padNegative", kMaxControls, b.padNegative, parseButton, err) ||
            !readList<InputBinding::PadAxis>(j, "padAxes", kMaxControls, b.padAxes, parseAxis, err) ||
            !readNumber(j, "sensitivity", 0, 1000, b.sensitivity, err) ||
            !readNumber(j, "gravity", 0, 1000, b.gravity, err) || !readNumber(j, "deadZone", 0, 0.95f, b.deadZone, err))
            return fail("binding '" + name + "': " + err);
        if (j.contains("snap")) {
            if (!j["snap"].is_boolean()) return fail("binding '" + name + "': 'snap' must be true or false");
            b.snap = j["snap"].get<bool>();
        }
        out.map_[name] = std::move(b);
    }
    return out;
}

bool operator==(const InputBinding& a, const InputBinding& b) {
    if (a.padAxes.size() != b.padAxes.size()) return false;
    // Equal sizes were checked above, so i is valid in both lists. Order matters here and in the
    // lists below: the same controls in another order compare as different.
    for (size_t i = 0; i < a.padAxes.size(); ++i)
        if (a.padAxes[i].axis != b.padAxes[i].axis || a.padAxes[i].scale != b.padAxes[i].scale) return false;
    return a.positive == b.positive && a.negative == b.negative && a.padPositive == b.padPositive &&
           a.padNegative == b.padNegative && a.sensitivity == b.sensitivity && a.gravity == b.gravity &&
           a.deadZone == b.deadZone && a.snap == b.snap;
}

bool operator==(const InputBindings& a, const InputBindings& b) { return a.map_ == b.map_; }

}  // namespace sp
