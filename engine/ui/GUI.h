#pragma once
// The immediate-mode interface, called from a component's OnGUI. Coordinates are
// screen pixels with the origin at the TOP-LEFT, y down. Every call records one draw
// command; GUI::matrix() is applied to every rect, so a rotation about a pivot turns
// what follows (see GUIUtility).
//
// State (matrix, colours, depth, enabled, skin) starts afresh for every component's
// OnGUI: identity, white, 0, true, the default skin. Components are drawn by depth,
// larger depth first (below); a button answers a press only if it is the topmost
// button under the pointer.
//
// Called outside the OnGUI pass these functions do nothing (one warning is logged).
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUIContent.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/UICommand.h"

namespace sp {

struct GUI {
    static void Label(const Rect& position, const std::string& text);
    static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);

    static void Box(const Rect& position, const std::string& text);
    static void Box(const Rect& position, const std::string& text, const GUIStyle& style);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);

    // True in the frame the press that began on this button is released over it.
    static bool Button(const Rect& position, const std::string& text);
    static bool Button(const Rect& position, const std::string& text, const GUIStyle& style);
    static bool Button(const Rect& position, const GUIContent& content);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);

    // imageAspect 0: the texture's own. The picture is tinted with GUI::color().
    static void DrawTexture(const Rect& position, const Texture* image, ScaleMode mode = ScaleMode::StretchToFill,
                            bool alphaBlend = true, float imageAspect = 0);
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image,
                            ScaleMode mode = ScaleMode::StretchToFill, bool alphaBlend = true, float imageAspect = 0) {
        DrawTexture(position, image.get(), mode, alphaBlend, imageAspect);
    }
    // texCoords in texture space (0..1, v up).
    static void DrawTextureWithTexCoords(const Rect& position, const Texture* image, const Rect& texCoords,
                                         bool alphaBlend = true);

    // Offsets (and clips) everything until the matching EndGroup.
    static void BeginGroup(const Rect& position);
    static void EndGroup();

    static const Matrix4x4& matrix();
    static void SetMatrix(const Matrix4x4& m);
    static int depth();
    static void SetDepth(int d);
    static Color color();
    static void SetColor(const Color& c);
    static Color contentColor();
    static void SetContentColor(const Color& c);
    static Color backgroundColor();
    static void SetBackgroundColor(const Color& c);
    static bool enabled();
    static void SetEnabled(bool on);
    // Null selects the default skin.
    static GUISkin* skin();
    static void SetSkin(std::shared_ptr<GUISkin> s);
    static void SetSkin(GUISkin* s);  // not owned: must outlive its use
    // True when a control changed a value this pass (a button was clicked).
    static bool changed();
};

}  // namespace sp
