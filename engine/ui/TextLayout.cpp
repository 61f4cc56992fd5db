/*
 * Turns a UTF-8 string into lines of positioned glyphs in local units. Build flattens the text
 * into one item per code point, cuts that list into ranges at newlines and wrap points, then gives
 * each range its metrics and pen positions. It ends by calling Align, which sets the baselines; a
 * later Align moves the same glyphs to another rectangle without measuring again. Lines refer to
 * glyphs, and glyphs to styles, by index, and Runs and plainText read the result back through
 * those indices.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace sp {

namespace {

struct Item {
    char32_t cp;
    int style;
    float adv;  // local units, kerning with the next glyph included
};

// A no-break space (U+00A0) is not in the list, so a line does not wrap at it.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

std::shared_ptr<TextLayout> TextLayout::Build(std::string_view text, const TextSettings& s, float maxWidth) {
    auto out = std::make_shared<TextLayout>();
    TextLayout& L = *out;
    // A NaN, infinite, zero or negative scale falls back to 1, which keeps inv finite.
    L.scale_ = s.pixelScale > 1e-4f && std::isfinite(s.pixelScale) ? s.pixelScale : 1.0f;
    const float inv = 1.0f / L.scale_;
    std::shared_ptr<Font> font = s.font ? s.font : Font::Default();

    std::vector<RichTextSpan> spans;
    if (s.richText) {
        spans = RichText::Parse(text);
    } else {
        spans.emplace_back();
        spans.back().text.assign(text);
    }

    auto styleIndex = [&](const RichTextSpan& sp) {
        TextStyleRun st;
        st.fontSize = sp.size > 0 ? sp.size : s.fontSize;
        // The face is measured at the size it is rasterised: size 14 at scale 1.5 gives 21 pixels,
        // and inv later brings the metrics back to local units.
        st.pixelSize = FontFace::ClampSize(int(std::lround(st.fontSize * L.scale_)));
        st.fontStyle = MakeFontStyle(IsBold(s.fontStyle) || sp.bold, IsItalic(s.fontStyle) || sp.italic);
        st.face = &font->Face(st.fontStyle, &st.synthItalic);
        st.color = (sp.hasColor ? sp.color : s.color) * s.tint;
        // Equal styles share one index, so the kerning test below and the run split in Runs can
        // compare indices instead of whole styles.
        for (size_t i = 0; i < L.styles_.size(); ++i) {
            const TextStyleRun& o = L.styles_[i];
            if (o.face == st.face && o.pixelSize == st.pixelSize && o.fontSize == st.fontSize &&
                o.fontStyle == st.fontStyle && o.color == st.color)
                return int(i);
        }
        L.styles_.push_back(st);
        return int(L.styles_.size() - 1);
    };

    // Base style, used for the height of empty lines.
    RichTextSpan baseSpan;
    const int baseStyle = styleIndex(baseSpan);

    std::vector<Item> items;
    for (const RichTextSpan& sp : spans) {
        int st = styleIndex(sp);
        // This reference stays valid because styles_ grows only in styleIndex, which is not called
        // again until the next span.
        TextStyleRun& style = L.styles_[st];
        for (size_t i = 0; i < sp.text.size();) {
            char32_t cp = Utf8::Next(sp.text, i);
            if (cp == '\r') continue;
            if (cp < 0x20 && cp != '\n' && cp != '\t') continue;
            float adv = 0;
            if (cp == '\t') {
                adv = style.face->Glyph(' ', style.pixelSize).advance * 4 * inv;
            } else if (cp != '\n') {
                adv = style.face->Glyph(cp, style.pixelSize).advance * inv;
                // Kerning widens or narrows the previous glyph, so wrapping measures it too. It is
                // applied only between neighbours of the same style on the same explicit line.
                if (!items.empty() && items.back().style == st && items.back().cp != '\n')
                    items.back().adv += style.face->Kerning(items.back().cp, cp, style.pixelSize) * inv;
            }
            items.push_back({cp, st, adv});
        }
    }

    // Break into lines: explicit newlines, then (with a width) at the last space, or
    // inside a word that alone is wider than the line.
    struct Range {
        size_t a, b;
    };
    std::vector<Range> ranges;
    const bool wrap = s.wordWrap && maxWidth > 0;
    size_t start = 0;
    float width = 0;
    size_t lastBreak = SIZE_MAX;  // index just after a space in the current line
    // The extra pass at items.size() closes the last line. Empty text therefore yields one empty
    // line, and "a\n" yields two.
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i == items.size() || items[i].cp == '\n') {
            ranges.push_back({start, i});
            start = i + 1;
            width = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        const Item& it = items[i];
        // Spaces never trigger a wrap; they hang past the edge. The test i > start leaves at least
        // one glyph on a line, however narrow maxWidth is. With advances of 10 and maxWidth 50,
        // "aaa bbb" overflows at the second b and is cut after the space, at index 4.
        if (wrap && !isSpace(it.cp) && width + it.adv > maxWidth + 1e-3f && i > start) {
            size_t cut = lastBreak != SIZE_MAX ? lastBreak : i;
            ranges.push_back({start, cut});
            // Spaces at the start of the next line are swallowed by the break.
            while (cut < items.size() && isSpace(items[cut].cp)) ++cut;
            start = cut;
            width = 0;
            lastBreak = SIZE_MAX;
            // The glyphs between the cut and i move to the new line, so their width is counted
            // again.
            for (size_t k = start; k < i; ++k) width += items[k].adv;
        }
        width += it.adv;
        if (isSpace(it.cp)) lastBreak = i + 1;
    }

    float y = 0;
    for (const Range& r : ranges) {
        Line line;
        line.first = int(L.glyphs_.size());
        float ascent = 0, descent = 0, gap = 0;
        bool any = false;
        float x = 0, visibleWidth = 0;
        for (size_t i = r.a; i < r.b && i < items.size(); ++i) {
            const Item& it = items[i];
            const TextStyleRun& st = L.styles_[it.style];
            FontMetrics m = st.face->Metrics(st.pixelSize);
            ascent = std::max(ascent, m.ascent * inv);
            descent = std::max(descent, m.descent * inv);
            gap = std::max(gap, m.lineGap * inv);
            any = true;
            float adv = it.adv;
            if (it.cp == '\t') {
                float tab = adv;  // four spaces
                // Advances to the next tab stop, measured from the line start: with stops every 16
                // units and x = 10, the tab takes 6. The small epsilon keeps an x that rounding
                // left just short of a stop from getting a near-zero tab.
                adv = tab > 0 ? (std::floor(x / tab + 1e-4f) + 1) * tab - x : 0;
            }
            L.glyphs_.push_back({it.cp, x, 0, it.style});
            L.advances_.push_back(adv);
            x += adv;
            // Trailing spaces stay in the glyph list but not in the width, so they do not push
            // centred or right-aligned text aside.
            if (!isSpace(it.cp)) visibleWidth = x;
        }
        if (!any) {
            FontMetrics m = L.styles_[baseStyle].face->Metrics(L.styles_[baseStyle].pixelSize);
            ascent = m.ascent * inv;
            descent = m.descent * inv;
            gap = m.lineGap * inv;
        }
        line.count = int(L.glyphs_.size()) - line.first;
        line.width = visibleWidth;
        line.ascent = ascent;
        line.height = (ascent + descent + gap) * s.lineSpacing;
        line.y = y;
        y += line.height;
        L.lines_.push_back(line);
    }
    float w = 0;
    for (const Line& l : L.lines_) w = std::max(w, l.width);
    L.size_ = {w, y};
    L.Align(Rect(0, 0, w, y), TextAnchor::UpperLeft);
    return out;
}

// Shifts each line by the difference from its last x, so repeated calls do not add up. Truncation
// is permanent: dropped lines and their glyphs are erased, and a later call with a taller rect
// cannot bring them back.
void TextLayout::Align(const Rect& rect, TextAnchor anchor, bool truncate) {
    Vector2 f = AnchorFraction(anchor);
    size_t keep = lines_.size();
    if (truncate) {
        float h = 0;
        keep = 0;
        for (const Line& l : lines_) {
            // Half a unit of slack keeps a line that misses the height only by rounding.
            if (h + l.height > rect.height + 0.5f) break;
            h += l.height;
            ++keep;
        }
        if (keep < lines_.size()) {
            int end = keep == 0 ? 0 : lines_[keep - 1].first + lines_[keep - 1].count;
            glyphs_.resize(size_t(end));
            advances_.resize(size_t(end));
            lines_.resize(keep);
            float w = 0;
            for (const Line& l : lines_) w = std::max(w, l.width);
            size_ = {w, h};
        }
    }
    float blockH = 0;
    for (const Line& l : lines_) blockH += l.height;
    // A block 40 high in a rect 100 high starts 30 below the top when centred. A block taller than
    // the rect gives a negative offset, so it sticks out on both sides when centred.
    float y = rect.y + (rect.height - blockH) * f.y;
    for (Line& l : lines_) {
        float nx = rect.x + (rect.width - l.width) * f.x;
        float dx = nx - l.x;
        float base = y + l.ascent;
        for (int i = l.first; i < l.first + l.count; ++i) {
            glyphs_[i].x += dx;
            glyphs_[i].baseline = base;
        }
        l.x = nx;
        l.y = y;
        y += l.height;
    }
}

// Starts a new run at each line start and style change, then widens it glyph by glyph. Trailing
// spaces count in a run's rect, and an empty line yields no run.
std::vector<TextRun> TextLayout::Runs() const {
    std::vector<TextRun> out;
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& l = lines_[li];
        for (int i = l.first; i < l.first + l.count; ++i) {
            const LaidGlyph& g = glyphs_[i];
            const TextStyleRun& st = styles_[g.style];
            if (out.empty() || out.back().line != int(li) || i == l.first || glyphs_[i - 1].style != g.style) {
                TextRun r;
                r.color = st.color;
                r.fontSize = st.fontSize;
                r.fontStyle = st.fontStyle;
                r.line = int(li);
                r.rect = Rect(g.x, l.y, 0, l.height);
                out.push_back(r);
            }
            TextRun& r = out.back();
            Utf8::Append(r.text, g.codepoint);
            r.rect.width = g.x + advances_[i] - r.rect.x;
        }
    }
    return out;
}

// Puts a newline between lines whether the text or the wrapping broke them.
std::string TextLayout::plainText() const {
    std::string s;
    for (size_t li = 0; li < lines_.size(); ++li) {
        if (li) s += '\n';
        const Line& l = lines_[li];
        for (int i = l.first; i < l.first + l.count; ++i) Utf8::Append(s, glyphs_[i].codepoint);
    }
    return s;
}

}  // namespace sp
