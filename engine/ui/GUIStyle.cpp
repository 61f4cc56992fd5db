/*
 * Resolves a style's font and size and measures content with them. LayoutSettings gathers the
 * style's text options, LayoutText builds a layout from them, and the Calc methods take their text
 * sizes from that layout, then add picture, padding and fixed sizes. Nothing is cached here, so
 * each measurement asks for its layout again.
 */
#include "engine/ui/GUIStyle.h"

#include <algorithm>

namespace sp {

const GUIStyle& GUIStyle::none() {
    static const GUIStyle s("none");
    return s;
}

std::shared_ptr<Font> GUIStyle::effectiveFont() const {
    if (font) return font;
    if (skinFont) return skinFont;
    return Font::Default();
}

float GUIStyle::lineHeight() const {
    auto f = effectiveFont();
    return f->Face(fontStyle).Metrics(effectiveFontSize()).lineHeight();
}

std::shared_ptr<TextLayout> GUIStyle::LayoutText(const std::string& text, float wrapWidth, const Color& color,
                                                 float pixelScale) const {
    return TextLayout::Build(text, LayoutSettings(wrapWidth, color, pixelScale), wrapWidth);
}

TextSettings GUIStyle::LayoutSettings(float wrapWidth, const Color& color, float pixelScale) const {
    TextSettings s;
    s.font = effectiveFont();
    s.fontSize = effectiveFontSize();
    s.pixelScale = pixelScale;
    s.fontStyle = fontStyle;
    s.richText = richText;
    // A width of zero or less turns wrapping off even for a wordWrap style; CalcSize passes 0 for
    // this reason.
    s.wordWrap = wordWrap && wrapWidth > 0;
    s.color = Color(color.r, color.g, color.b, 1);
    // Colour tags replace the style's colour; its alpha (fades, disabled) carries over.
    s.tint = Color(1, 1, 1, color.a);
    return s;
}

namespace {
Vector2 imageSize(const GUIContent& c) {
    // No picture measures 0 x 0, so callers can add it or take the larger without a special case.
    if (!c.image) return {};
    return {float(c.image->width()), float(c.image->height())};
}
}  // namespace

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    Vector2 text, img;
    if (imagePosition != ImagePosition::ImageOnly) text = LayoutText(content.text, 0, normal.textColor)->size();
    if (imagePosition != ImagePosition::TextOnly) img = imageSize(content);
    Vector2 s;
    // Text of 40 x 16 with a 20 x 20 picture gives 40 x 36 when stacked and 60 x 20 side by side.
    // A part left out by ImageOnly or TextOnly is still zero here.
    if (imagePosition == ImagePosition::ImageAbove) {
        s = {std::max(text.x, img.x), text.y + img.y};
    } else {
        s = {text.x + img.x, std::max(text.y, img.y)};
    }
    s.x += padding.horizontal();
    s.y += padding.vertical();
    // Fixed sizes replace the sum after padding, so they stand for the whole control.
    if (fixedWidth > 0) s.x = fixedWidth;
    if (fixedHeight > 0) s.y = fixedHeight;
    return s;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight > 0) return fixedHeight;
    float inner = width - padding.horizontal();
    Vector2 img = imagePosition == ImagePosition::TextOnly ? Vector2() : imageSize(content);
    float h = 0;
    if (imagePosition != ImagePosition::ImageOnly) {
        // A picture on the left narrows the text: width 200 with 20 of padding and a 30 wide
        // picture leaves 150 to wrap in.
        float textWidth = imagePosition == ImagePosition::ImageLeft ? inner - img.x : inner;
        // The floor of 1 keeps wrapping on when padding and picture use up the width; 0 would
        // measure the text as unwrapped.
        h = LayoutText(content.text, wordWrap ? std::max(1.0f, textWidth) : 0, normal.textColor)->size().y;
    }
    h = imagePosition == ImagePosition::ImageAbove ? h + img.y : std::max(h, img.y);
    return h + padding.vertical();
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const {
    maxWidth = CalcSize(content).x;
    if (!wordWrap) {
        minWidth = maxWidth;
        return;
    }
    // The widest word bounds how narrow wrapped text can get.
    float widest = 0;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) widest = std::max(widest, LayoutText(word, 0, normal.textColor)->size().x);
        word.clear();
    };
    for (char c : content.text) {
        if (c == ' ' || c == '\n' || c == '\t') flush();
        else word += c;
    }
    // The last word has no separator after it, so it is measured here.
    flush();
    minWidth = widest + padding.horizontal();
}

}  // namespace sp
