#pragma once
// One thing drawn by the interface in a frame, as recorded by the UI module. The
// headless backend keeps the list for tests; the windowed backend draws it.
#include <cmath>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextEnums.h"
#include "engine/ui/TextLayout.h"

namespace sp {

enum class UICommandType {
    Label,    // GUI.Label
    Box,      // GUI.Box
    Button,   // GUI.Button
    Texture,  // GUI.DrawTexture
    Image,    // retained Image, RawImage, Panel
    Text      // retained Text
};

enum class UICommandSource { Immediate, Retained };

// How GUI.DrawTexture fits a picture into its rect.
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

enum class ImageFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct UICommand {
    UICommandType type = UICommandType::Label;
    UICommandSource source = UICommandSource::Immediate;

    std::string text;       // as given, tags included
    std::string plainText;  // as shown, tags removed
    std::string styleName;  // immediate mode: the style; retained: empty
    std::string owner;      // name of the game object that drew it

    Rect localRect;                            // as asked, before the matrix (GUI pixels, or canvas units)
    Rect rect;                                 // on screen, pixels, top-left origin: bounds of the quad below
    Vector2 corners[4];                        // on screen: top-left, top-right, bottom-right, bottom-left
    Matrix4x4 matrix = Matrix4x4::identity();  // local -> screen

    int fontSize = 0;  // font size asked (style size, or the Text's size)
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::white();            // text colour, every tint applied
    Color backgroundColor = Color::white();  // tint of the background / picture
    Color fillColor = Color::clear();        // solid fill when there is no picture
    const Texture* texture = nullptr;        // background, picture or image
    std::string textureName;
    Rect uv{0, 0, 1, 1};  // texture coordinates (v up)
    Vector4 border;       // nine-slice border in pixels (l, b, r, t)
    Rect contentRect;     // local: where the text sits (padding applied)
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    bool alphaBlend = true;

    // Filled images.
    bool filled = false;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    int depth = 0;                       // GUI.depth of the drawing component (immediate mode)
    int sortingOrder = 0;                // canvas order (retained)
    int sequence = 0;                    // position in the frame's drawing order
    bool enabled = true;                 // GUI.enabled / interactable
    bool hover = false, active = false;  // state the control was drawn in

    bool clip = false;  // screen-space scissor
    Rect clipRect;

    // The laid-out text (local units), for drawing and for tests (runs, colours).
    std::shared_ptr<const TextLayout> layout;
    float pixelScale = 1;  // pixels per local unit the layout was made for

    bool hasText() const { return layout && !plainText.empty(); }

    // Sets localRect, matrix, corners and the screen bounds.
    void Place(const Rect& local, const Matrix4x4& m) {
        localRect = local;
        matrix = m;
        const Vector3 p[4] = {{local.xMin(), local.yMin(), 0},
                              {local.xMax(), local.yMin(), 0},
                              {local.xMax(), local.yMax(), 0},
                              {local.xMin(), local.yMax(), 0}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int i = 0; i < 4; ++i) {
            Vector3 q = m.MultiplyPoint3x4(p[i]);
            corners[i] = {q.x, q.y};
            x0 = q.x < x0 ? q.x : x0;
            y0 = q.y < y0 ? q.y : y0;
            x1 = q.x > x1 ? q.x : x1;
            y1 = q.y > y1 ? q.y : y1;
        }
        rect = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    // Pixels per local unit of a 2D transform (square root of its area scale).
    static float UniformScale(const Matrix4x4& m) {
        float det = m.m[0] * m.m[5] - m.m[4] * m.m[1];
        det = det < 0 ? -det : det;
        return det > 1e-12f ? std::sqrt(det) : 1.0f;
    }
};

}  // namespace sp
