#pragma once
// How an immediate-mode control looks: font, size, margins, alignment, colours and
// backgrounds per state. Styles are values; a skin owns its named styles and the game
// changes them in place (font sizes scaled to the screen, for example).
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/GUIContent.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextEnums.h"
#include "engine/ui/TextLayout.h"

namespace sp {

struct GUIStyleState {
    std::shared_ptr<Texture> background;
    Color textColor = Color::black();
    // Solid fill drawn when there is no background picture (clear: none). Lets a
    // skin without pictures still show boxes and buttons.
    Color backgroundColor = Color::clear();
};

enum class ImagePosition { ImageLeft, ImageAbove, ImageOnly, TextOnly };

class GUIStyle {
public:
    static constexpr int kDefaultFontSize = 14;

    GUIStyle() = default;
    explicit GUIStyle(std::string n) : name(std::move(n)) {}

    std::string name;
    GUIStyleState normal, hover, active, focused;
    RectOffset border;           // nine-slice border of the background picture
    RectOffset padding;          // inside the rect, around the content
    RectOffset margin;           // outside, for layout; kept for the game's own spacing
    std::shared_ptr<Font> font;  // null: the skin's font, then the default font
    int fontSize = 0;            // 0: kDefaultFontSize
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    TextClipping clipping = TextClipping::Overflow;
    ImagePosition imagePosition = ImagePosition::ImageLeft;
    Vector2 contentOffset;
    float fixedWidth = 0, fixedHeight = 0;  // 0: sized by the rect / content

    // A style that draws nothing but text in black, with no padding.
    static const GUIStyle& none();

    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    std::shared_ptr<Font> effectiveFont() const;
    // Height of one line of text.
    float lineHeight() const;

    // Size of the content unwrapped, padding included.
    Vector2 CalcSize(const GUIContent& content) const;
    // Height of the content when drawn at this width (word wrap honoured).
    float CalcHeight(const GUIContent& content, float width) const;
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;

    // Text layout of this style for a given content rect width (<= 0: no wrap).
    std::shared_ptr<TextLayout> LayoutText(const std::string& text, float wrapWidth, const Color& color,
                                           float pixelScale = 1) const;
    // What LayoutText lays the text out with.
    TextSettings LayoutSettings(float wrapWidth, const Color& color, float pixelScale = 1) const;
    // Skin font, set by the skin that owns the style (a style outside a skin has none).
    std::shared_ptr<Font> skinFont;
};

}  // namespace sp
