#pragma once
// A set of named immediate-mode styles: the standard label, box and button styles
// plus the game's own ("GameLabelTopLeft", "MissionsBT"...). Styles are changed in
// place through the references GetStyle returns; they stay valid for the skin's life.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/GUIStyle.h"

namespace sp {

class ResourceRegistry;

class GUISkin {
public:
    GUISkin();
    GUISkin(const GUISkin& o);
    GUISkin& operator=(const GUISkin& o);

    std::string name;
    GUIStyle label, box, button, textField, toggle, window;

    // Font of every style that sets none of its own.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);

    // The style of this name (built-in names too: "label", "box", "button"...).
    // A missing name logs one warning and returns a stand-in (a copy of label under
    // that name) so the game keeps drawing its text.
    GUIStyle& GetStyle(std::string_view styleName);
    // Null when the skin has no style of that name.
    GUIStyle* FindStyle(std::string_view styleName);
    const GUIStyle* FindStyle(std::string_view styleName) const;
    // Adds (or replaces) a custom style; returns the stored one.
    GUIStyle& AddStyle(GUIStyle style);
    size_t customStyleCount() const { return custom_.size(); }

    // The engine's default look: white text, translucent dark boxes, grey buttons.
    static std::shared_ptr<GUISkin> CreateDefault();

    // Reads a skin from JSON:
    //   {"name": "MainGui", "font": "path.ttf"?, "styles": [{"name": "GameLabelTopLeft",
    //    "base": "label"?, "fontSize": 19, "fontStyle": "bold", "alignment": "UpperRight",
    //    "wordWrap": false, "richText": true, "clipping": "overflow",
    //    "padding": [l, r, t, b], "margin": [...], "border": [...],
    //    "normal": {"textColor": "#ffffff", "background": "img/box", "backgroundColor": "#00000080"},
    //    "hover": {...}, "active": {...}}]}
    // Pictures are loaded with Resources::Load<Texture2D>. Bad JSON logs one line and
    // gives null; bad entries are skipped with a log line.
    static std::shared_ptr<GUISkin> FromJson(std::string_view json, const std::string& sourceName);
    // Resources::Load<GUISkin>("MainGui") reads data/MainGui.skin.json or data/ui/MainGui.skin.json.
    static void RegisterResourceLoader(ResourceRegistry& registry);

private:
    void adopt(GUIStyle& s);
    std::shared_ptr<Font> font_;
    std::vector<std::unique_ptr<GUIStyle>> custom_;
    std::vector<std::unique_ptr<GUIStyle>> missing_;
};

}  // namespace sp
