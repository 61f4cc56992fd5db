#pragma once
// A text of the retained interface. Rich text (on by default) understands <b>, <i>,
// <color=...> and <size=N>; sizes are canvas units, so text scales with the canvas
// and is rasterised at the final pixel size. Lines wrap at the rect's width
// (horizontalOverflow Wrap) and lines below the rect are dropped (verticalOverflow
// Truncate) unless the overflow modes say otherwise.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextEnums.h"
#include "engine/ui/TextLayout.h"

namespace sp {

class Text : public Graphic {
public:
    Text() { color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

    std::string text;
    std::shared_ptr<Font> font;  // null: the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    // Best fit: the largest size in [min, max] at which the text fits its rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Size of the text unwrapped / height when wrapped at the current width, canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    // Layout for a given width (<= 0: unwrapped) at a given pixel scale, in a colour.
    std::shared_ptr<TextLayout> Layout(float width, float pixelScale = 1, int size = 0,
                                       const Color& colour = Color::white()) const;

    void Build(const UIBuildContext& ctx, std::vector<UICommand>& out) override;
};

}  // namespace sp
