/*
 * Turns the text's settings into a TextLayout, both for measuring and for the draw command. The
 * preferred sizes are laid out at scale 1 with fontSize; Build uses the scale of the command's
 * matrix, searches for a best-fit size if asked, aligns the result in the rect and stores it in
 * the command. Empty or fully transparent text adds no command.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace sp {

std::shared_ptr<TextLayout> Text::Layout(float width, float pixelScale, int size, const Color& tint) const {
    TextSettings s;
    s.font = font;
    s.fontSize = size > 0 ? size : fontSize;
    s.pixelScale = pixelScale;
    s.fontStyle = fontStyle;
    s.richText = supportRichText;
    s.wordWrap = horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
    s.lineSpacing = lineSpacing;
    // TextLayout multiplies colour by tint, so alpha goes into the tint alone; in both, 0.5 would
    // come out as 0.25.
    s.color = Color(tint.r, tint.g, tint.b, 1);
    // Colour tags replace the text's colour; only its alpha (fades) carries over.
    s.tint = Color(1, 1, 1, tint.a);
    return TextLayout::Build(text, s, width);
}

float Text::preferredWidth() const { return Layout(0)->size().x; }

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    float w = rt ? rt->rect().width : 0;
    return Layout(w)->size().y;
}

void Text::Build(const UIBuildContext& ctx, std::vector<UICommand>& out) {
    if (text.empty()) return;
    Color c = FinalColor(ctx);
    if (c.a <= 0) return;
    UICommand& cmd = NewCommand(UICommandType::Text, ctx, out);
    const Rect box = cmd.localRect;
    const float scale = UICommand::UniformScale(cmd.matrix);
    const float wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? box.width : 0;
    int size = std::max(1, fontSize);
    std::shared_ptr<TextLayout> layout;
    if (resizeTextForBestFit) {
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(lo, resizeTextMaxSize);
        size = lo;
        // Each step builds a full layout, and the first that fits wins. If none fits, layout stays
        // null and size stays lo.
        for (int s = hi; s >= lo; --s) {
            auto l = Layout(wrapWidth, scale, s, c);
            if (l->size().y <= box.height + 0.5f && (wrapWidth > 0 || l->size().x <= box.width + 0.5f)) {
                size = s;
                layout = l;
                break;
            }
        }
    }
    if (!layout) layout = Layout(wrapWidth, scale, size, c);
    layout->Align(box, alignment, verticalOverflow == VerticalWrapMode::Truncate);
    cmd.text = text;
    // Read after Align, so truncated lines are missing here but not in cmd.text.
    cmd.plainText = layout->plainText();
    cmd.fontSize = size;
    cmd.fontStyle = fontStyle;
    cmd.alignment = alignment;
    cmd.color = c;
    cmd.contentRect = box;
    cmd.pixelScale = scale;
    cmd.layout = layout;
}

}  // namespace sp
