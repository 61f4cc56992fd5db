#include "engine/ui/GUISkin.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture2D.h"

namespace sp {

// FindStyle and FromJson match built-in styles by these names, so a member without its name could
// not be found from text or from a skin file.
GUISkin::GUISkin() {
    label.name = "label";
    box.name = "box";
    button.name = "button";
    textField.name = "textfield";
    toggle.name = "toggle";
    window.name = "window";
}

GUISkin::GUISkin(const GUISkin& o) { *this = o; }

GUISkin& GUISkin::operator=(const GUISkin& o) {
    // Without this check, a self-assignment would clear custom_ and then copy from the emptied
    // list.
    if (this == &o) return *this;
    name = o.name;
    label = o.label;
    box = o.box;
    button = o.button;
    textField = o.textField;
    toggle = o.toggle;
    window = o.window;
    font_ = o.font_;
    custom_.clear();
    // Each custom style is cloned, so the two skins can be edited apart. References to this skin's
    // former custom styles end here.
    for (auto& s : o.custom_) custom_.push_back(std::make_unique<GUIStyle>(*s));
    missing_.clear();
    return *this;
}

void GUISkin::adopt(GUIStyle& s) { s.skinFont = font_; }

void GUISkin::SetFont(std::shared_ptr<Font> f) {
    font_ = std::move(f);
    for (GUIStyle* s : {&label, &box, &button, &textField, &toggle, &window}) adopt(*s);
    for (auto& s : custom_) adopt(*s);
    for (auto& s : missing_) adopt(*s);
}

namespace {
bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast. Bytes are compared one by one.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

GUIStyle* GUISkin::FindStyle(std::string_view n) {
    // Casting const away is legal because this overload runs on a non-const skin; the search
    // itself is written once, below.
    return const_cast<GUIStyle*>(static_cast<const GUISkin*>(this)->FindStyle(n));
}

const GUIStyle* GUISkin::FindStyle(std::string_view n) const {
    for (auto& s : custom_)
        if (s->name == n) return s.get();
    for (const GUIStyle* s : {&label, &box, &button, &textField, &toggle, &window})
        if (iequal(s->name, n)) return s;
    return nullptr;
}

// Always returns a usable style. An unknown name gets its own copy of the label style, kept so
// that the warning appears once per name and repeated calls return the same object. The copy does
// not follow later edits to label, and a style added under that name takes over from then on.
GUIStyle& GUISkin::GetStyle(std::string_view n) {
    if (GUIStyle* s = FindStyle(n)) return *s;
    for (auto& s : missing_)
        if (s->name == n) return *s;
    Debug::LogWarning("GUISkin '" + name + "': no style named '" + std::string(n) + "'; using the label style");
    auto s = std::make_unique<GUIStyle>(label);
    s->name = std::string(n);
    missing_.push_back(std::move(s));
    return *missing_.back();
}

GUIStyle& GUISkin::AddStyle(GUIStyle style) {
    adopt(style);
    for (auto& s : custom_) {
        // A style of the same name is overwritten in place, so references from earlier calls stay
        // valid and show the new values. Built-in members are not compared: adding "button" leaves
        // the member as it is but wins in lookups by name.
        if (s->name == style.name) {
            *s = std::move(style);
            return *s;
        }
    }
    custom_.push_back(std::make_unique<GUIStyle>(std::move(style)));
    return *custom_.back();
}

std::shared_ptr<GUISkin> GUISkin::CreateDefault() {
    auto skin = std::make_shared<GUISkin>();
    skin->name = "Default";
    const Color text(0.92f, 0.92f, 0.92f, 1);
    skin->label.normal.textColor = text;
    skin->label.hover.textColor = text;
    skin->label.active.textColor = text;
    skin->label.wordWrap = true;
    skin->label.padding = {3, 3, 3, 3};

    // Every copy brings the source's name with it, so the name is set again each time. The order
    // matters too: box and button start from the finished label, and textField and window from the
    // finished box.
    skin->box = skin->label;
    skin->box.name = "box";
    skin->box.alignment = TextAnchor::UpperCenter;
    skin->box.padding = {4, 4, 4, 4};
    skin->box.normal.backgroundColor = Color(0.1f, 0.1f, 0.1f, 0.6f);

    skin->button = skin->label;
    skin->button.name = "button";
    skin->button.alignment = TextAnchor::MiddleCenter;
    skin->button.wordWrap = false;
    skin->button.padding = {6, 6, 3, 3};
    skin->button.normal.backgroundColor = Color(0.3f, 0.3f, 0.3f, 0.85f);
    skin->button.hover.backgroundColor = Color(0.4f, 0.4f, 0.4f, 0.9f);
    skin->button.hover.textColor = Color::white();
    skin->button.active.backgroundColor = Color(0.2f, 0.2f, 0.2f, 0.95f);
    skin->button.active.textColor = Color::white();

    skin->textField = skin->box;
    skin->textField.name = "textfield";
    skin->textField.alignment = TextAnchor::UpperLeft;
    skin->toggle = skin->label;
    skin->toggle.name = "toggle";
    skin->window = skin->box;
    skin->window.name = "window";
    // Runs last because the assignments above replace whole styles; a font set earlier could be
    // overwritten by a copy.
    skin->SetFont(Font::Default());
    return skin;
}

// ---------------------------------------------------------------- JSON

namespace {

using json = nlohmann::json;

// The position in names becomes the enum value, so each table must list its names in the enum's
// order: "bold" is entry 1 of fontStyles and gives the value 1. Case is ignored, and out is left
// alone when nothing matches.
template <class E, size_t N>
bool enumByName(const json& v, const char* const (&names)[N], E& out) {
    if (!v.is_string()) return false;
    std::string s = v.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (iequal(s, names[i])) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

bool readOffset(const json& v, RectOffset& o) {
    if (!v.is_array() || v.size() != 4) return false;
    // All four entries are checked before o is written, so a bad array leaves the old offset
    // whole. Fractions are cut off: 2.7 becomes 2.
    for (auto& e : v)
        if (!e.is_number()) return false;
    o = {v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>()};
    return true;
}

bool readColor(const json& v, Color& c) {
    if (!v.is_string()) return false;
    return Color::TryParseHtmlString(v.get<std::string>(), c);
}

void readState(const json& j, GUIStyleState& st, const std::string& where) {
    if (!j.is_object()) {
        Debug::LogWarning(where + ": a style state must be an object");
        return;
    }
    // The contains test must come first, since operator[] on a const json requires the key to
    // exist. A missing key leaves the inherited value in place.
    if (j.contains("textColor") && !readColor(j["textColor"], st.textColor))
        Debug::LogWarning(where + ": bad textColor");
    if (j.contains("backgroundColor") && !readColor(j["backgroundColor"], st.backgroundColor))
        Debug::LogWarning(where + ": bad backgroundColor");
    if (j.contains("background")) {
        if (j["background"].is_string()) {
            auto tex = Resources::Load<Texture2D>(j["background"].get<std::string>());
            // A texture that fails to load keeps the background the style already had.
            if (tex) st.background = tex;
        } else {
            Debug::LogWarning(where + ": background must be a resource path");
        }
    }
}

// Lays the keys present in j over s and leaves the other fields as they came in, which is how a
// style inherits from its base. A bad value costs only its own field: it is warned about and
// reading goes on.
void readStyle(const json& j, GUIStyle& s, const std::string& where) {
    static const char* const anchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    static const char* const fontStyles[] = {"normal", "bold", "italic", "boldanditalic"};
    static const char* const clippings[] = {"overflow", "clip"};
    static const char* const imagePositions[] = {"ImageLeft", "ImageAbove", "ImageOnly", "TextOnly"};
    auto warn = [&](const char* field) { Debug::LogWarning(where + ": bad value for '" + field + "'"); };
    if (j.contains("fontSize")) {
        // The range is tested as a double before the conversion, so a huge number cannot overflow
        // the int. Both 0 and 500 are accepted, and 12.9 becomes 12.
        if (j["fontSize"].is_number() && j["fontSize"].get<double>() >= 0 && j["fontSize"].get<double>() <= 500)
            s.fontSize = j["fontSize"].get<int>();
        else warn("fontSize");
    }
    if (j.contains("fontStyle") && !enumByName(j["fontStyle"], fontStyles, s.fontStyle)) warn("fontStyle");
    if (j.contains("alignment") && !enumByName(j["alignment"], anchors, s.alignment)) warn("alignment");
    if (j.contains("clipping") && !enumByName(j["clipping"], clippings, s.clipping)) warn("clipping");
    if (j.contains("imagePosition") && !enumByName(j["imagePosition"], imagePositions, s.imagePosition))
        warn("imagePosition");
    if (j.contains("wordWrap")) {
        if (j["wordWrap"].is_boolean()) s.wordWrap = j["wordWrap"].get<bool>();
        else warn("wordWrap");
    }
    if (j.contains("richText")) {
        if (j["richText"].is_boolean()) s.richText = j["richText"].get<bool>();
        else warn("richText");
    }
    if (j.contains("padding") && !readOffset(j["padding"], s.padding)) warn("padding");
    if (j.contains("margin") && !readOffset(j["margin"], s.margin)) warn("margin");
    if (j.contains("border") && !readOffset(j["border"], s.border)) warn("border");
    if (j.contains("fixedWidth") && j["fixedWidth"].is_number()) s.fixedWidth = j["fixedWidth"].get<float>();
    if (j.contains("fixedHeight") && j["fixedHeight"].is_number()) s.fixedHeight = j["fixedHeight"].get<float>();
    if (j.contains("normal")) readState(j["normal"], s.normal, where + ".normal");
    if (j.contains("hover")) readState(j["hover"], s.hover, where + ".hover");
    if (j.contains("active")) readState(j["active"], s.active, where + ".active");
    if (j.contains("focused")) readState(j["focused"], s.focused, where + ".focused");
}

}  // namespace

std::shared_ptr<GUISkin> GUISkin::FromJson(std::string_view text, const std::string& sourceName) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError("GUISkin '" + sourceName + "': not a JSON object; skin not loaded");
        return nullptr;
    }
    // Starting from the default skin means a file needs to list only its differences.
    auto skin = CreateDefault();
    skin->name = j.value("name", sourceName);
    if (j.contains("font")) {
        if (j["font"].is_string()) {
            auto f = Font::Load(j["font"].get<std::string>());
            // An invalid font is passed over, so the skin stays drawable with the default one.
            if (f->valid()) skin->SetFont(f);
        } else {
            Debug::LogWarning("GUISkin '" + sourceName + "': font must be a path");
        }
    }
    if (j.contains("styles")) {
        if (!j["styles"].is_array()) {
            Debug::LogWarning("GUISkin '" + sourceName + "': styles must be an array");
        } else {
            // Entries apply in file order. If label is set to size 20 first, a later custom style
            // without a base starts at 20; listed the other way round, it starts from the older
            // size. A base must likewise be built in or appear earlier.
            for (const json& e : j["styles"]) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
                    e["name"].get<std::string>().empty()) {
                    Debug::LogWarning("GUISkin '" + sourceName + "': a style without a name was skipped");
                    continue;
                }
                std::string n = e["name"].get<std::string>();
                std::string where = "GUISkin '" + sourceName + "' style '" + n + "'";
                GUIStyle* builtin = nullptr;
                for (GUIStyle* b :
                     {&skin->label, &skin->box, &skin->button, &skin->textField, &skin->toggle, &skin->window})
                    if (iequal(b->name, n)) builtin = b;
                // Built-in styles are edited in place and keep their current values as the
                // starting point; a base key is not read for them.
                if (builtin) {
                    readStyle(e, *builtin, where);
                    continue;
                }
                GUIStyle s = skin->label;
                if (e.contains("base")) {
                    const GUIStyle* base =
                        e["base"].is_string() ? skin->FindStyle(e["base"].get<std::string>()) : nullptr;
                    if (base) s = *base;
                    else Debug::LogWarning(where + ": unknown base style");
                }
                // Set after the base is copied, because the copy carries the base's name and
                // AddStyle would overwrite that style.
                s.name = n;
                readStyle(e, s, where);
                skin->AddStyle(std::move(s));
            }
        }
    }
    skin->SetFont(skin->font());
    return skin;
}

void GUISkin::RegisterResourceLoader(ResourceRegistry& registry) {
    registry.RegisterLoader<GUISkin>([](const std::string& path) -> std::shared_ptr<GUISkin> {
        // Matches two dots anywhere in the path, so a name such as "my..skin" is refused as well.
        if (path.find("..") != std::string::npos) return nullptr;  // stay inside the data folder
        const std::string& data = Application::dataPath();
        // For "hud" this tries hud.skin.json in the data folder, then in its ui folder. The first
        // regular file found decides: if its JSON is bad, the result is null and the second place
        // is not tried.
        for (const std::string& p : {data + "/" + path + ".skin.json", data + "/ui/" + path + ".skin.json"}) {
            std::error_code ec;
            // The error_code overload reports a failed lookup as false instead of throwing.
            if (!std::filesystem::is_regular_file(p, ec)) continue;
            std::ifstream in(p, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            return FromJson(ss.str(), path);
        }
        return nullptr;
    });
}

}  // namespace sp
