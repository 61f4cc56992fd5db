/*
 * Draws a warning band across the full width of the window's top while the game is not saving,
 * from a single component that is installed once and outlives scene changes.
 */
#include "content/NotSavingNotice.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIContent.h"
#include "engine/ui/GUIStyle.h"

namespace sp {

void NotSavingNotice::Install() {
    if (FindObjectOfType<NotSavingNotice>(true)) return;
    GameObject* go = GameObject::Create("NotSavingNotice");
    go->AddComponent<NotSavingNotice>();
    DontDestroyOnLoad(go);
}

void NotSavingNotice::OnGUI() {
    if (Application::saving()) return;
    const float w = float(Screen::width());
    // Scale 1 is a 480-high window: at 960 the font size is 18, while at 240 the floor of 0.6
    // holds it at 5.
    const float scale = std::max(0.6f, float(Screen::height()) / 480.0f);
    GUIStyle style("NotSaving");
    style.fontSize = int(9 * scale);
    style.wordWrap = true;
    style.alignment = TextAnchor::MiddleCenter;
    style.normal.textColor = Color(1.0f, 0.86f, 0.4f, 1.0f);
    style.normal.backgroundColor = Color(0.05f, 0.05f, 0.08f, 0.85f);
    const float pad = 4 * scale;
    style.padding = RectOffset(int(pad), int(pad), int(pad / 2), int(pad / 2));
    const std::string& text = Application::notSavingReason();
    const float h = style.CalcHeight(GUIContent(text), w) + pad;
    // The depth is put back after the box, so GUI drawn later is not ordered by this one.
    int depth = GUI::depth();
    GUI::SetDepth(-1000);  // over the scene's own panels
    GUI::Box(Rect(0, 0, w, h), text, style);
    GUI::SetDepth(depth);
}

}  // namespace sp
