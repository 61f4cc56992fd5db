/*
 * Redraws the credits on each GUI call: OnGUI resolves a title style and a text style, sizes them
 * from the screen-width ratio, lets Lines pair the texts with their vertical steps, and places a
 * full-width label for each non-empty text.
 */
#include "menus/CreditText.h"

#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"

namespace sp {

int CreditText::TitleSize() { return Mathf::RoundToInt(Config::WidthRatio * 30); }

int CreditText::TextSize() { return Mathf::RoundToInt(Config::WidthRatio * 20); }

// The entries point at this component's own strings, so the array must not outlive it. Gaps in k,
// such as -5 to -3, leave blank space between groups.
void CreditText::Lines(Line out[kLineCount]) const {
    out[0] = {-7, &title, true};
    out[1] = {-6, &studio, false};
    out[2] = {-5, &contact, false};
    out[3] = {-3, &musicHeading, false};
    out[4] = {-2, &composer, false};
    out[5] = {1, &attributionHeading, false};
    out[6] = {2, &attribution, false};
    out[7] = {5, &closing, true};
}

// Returns a copy, so OnGUI can set size and alignment without altering the skin's own style.
GUIStyle CreditText::styleFor(const char* name, bool titleStyle) {
    if (Config::guiskin)
        if (const GUIStyle* s = Config::guiskin->FindStyle(name)) return *s;
    // The game's skin does not have it: our own look.
    GUIStyle s(name);
    s.normal.textColor = titleStyle ? Color(1.0f, 0.74f, 0.22f, 1.0f) : Color(0.93f, 0.94f, 0.97f, 1.0f);
    s.fontStyle = titleStyle ? FontStyle::Bold : FontStyle::Normal;
    return s;
}

void CreditText::OnGUI() {
    GUIStyle titleStyle = styleFor("CreditTitre", true);
    GUIStyle textStyle = styleFor("CreditText", false);
    titleStyle.fontSize = TitleSize();
    textStyle.fontSize = TextSize();
    titleStyle.alignment = textStyle.alignment = TextAnchor::UpperCenter;
    // With a title size of 30, a is 27: on a 480-pixel screen step -7 starts at 240 - 189 = 51 and
    // step 5 at 375.
    const float a = 0.9f * float(titleStyle.fontSize);
    const float width = float(Screen::width());
    const float middle = float(Screen::height()) / 2.0f;
    Line lines[kLineCount];
    Lines(lines);
    for (const Line& l : lines) {
        if (l.text->empty()) continue;
        const GUIStyle& st = l.titleStyle ? titleStyle : textStyle;
        GUI::Label(Rect(0, middle + float(l.k) * a, width, st.lineHeight() * 1.25f), *l.text, st);
    }
}

}  // namespace sp
