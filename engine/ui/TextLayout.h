#pragma once
// Lays out a string (optionally rich text) into lines of positioned glyphs. Used to
// measure (CalcSize, CalcHeight, preferred sizes) and to draw: the recorded command
// keeps the layout, so tests see the same lines and colours the renderer draws.
//
// Units: "local" units of the caller (GUI pixels, or canvas units). Glyphs are
// rasterised at round(fontSize * pixelScale) pixels, so text drawn through a scaled
// canvas stays sharp; positions are converted back to local units.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextEnums.h"

namespace sp {

struct TextSettings {
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    float pixelScale = 1;  // pixels per local unit
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = false;
    bool wordWrap = false;
    float lineSpacing = 1;
    Color color = Color::white();
    Color tint = Color::white();  // multiplies every colour, rich-text colours too
};

// A piece of one line in one style, for tests and tools.
struct TextRun {
    std::string text;
    Color color;
    int fontSize = 0;  // logical size (a <size> tag or the base size)
    FontStyle fontStyle = FontStyle::Normal;
    Rect rect;  // local units, after alignment
    int line = 0;
};

struct LaidGlyph {
    char32_t codepoint = 0;
    float x = 0, baseline = 0;  // pen position on the baseline, local units
    int style = 0;              // index into TextLayout::styles()
};

struct TextStyleRun {
    FontFace* face = nullptr;
    int pixelSize = 0;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    bool synthItalic = false;
    Color color;
};

class TextLayout {
public:
    // maxWidth <= 0: no wrapping.
    static std::shared_ptr<TextLayout> Build(std::string_view text, const TextSettings& s, float maxWidth = 0);

    // Block size in local units (widest line, sum of line heights).
    Vector2 size() const { return size_; }
    int lineCount() const { return int(lines_.size()); }
    float lineHeight(int i) const { return lines_[i].height; }
    float pixelScale() const { return scale_; }

    // Places the block inside rect; lines are aligned one by one horizontally.
    // With truncate, lines that do not fit the rect's height are dropped.
    void Align(const Rect& rect, TextAnchor anchor, bool truncate = false);

    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    const std::vector<TextStyleRun>& styles() const { return styles_; }
    std::vector<TextRun> Runs() const;
    // The text as laid out (tags removed, wraps as spaces kept).
    std::string plainText() const;

private:
    struct Line {
        int first = 0, count = 0;  // glyphs
        float width = 0, height = 0, ascent = 0;
        float x = 0, y = 0;  // top-left after alignment
    };
    std::vector<Line> lines_;
    std::vector<LaidGlyph> glyphs_;
    std::vector<TextStyleRun> styles_;
    std::vector<float> advances_;  // per glyph, local units
    Vector2 size_;
    float scale_ = 1;
};

}  // namespace sp
