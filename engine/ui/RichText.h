#pragma once
// Rich-text markup of labels and texts: <b>, <i>, <color=#rrggbb[aa]> or <color=name>,
// <size=N>, nested. A tag counts only when it is well formed and properly closed;
// anything else (unknown tags, a bad colour, a tag never closed, a stray closing tag)
// stays in the text as typed, so the player sees what was written rather than nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace sp {

struct RichTextSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // false: the caller's colour
    Color color;
    int size = 0;  // 0: the caller's font size
};

class RichText {
public:
    // Largest <size=N> honoured; bigger values are clamped (a typo must not allocate a
    // glyph atlas the size of a poster).
    static constexpr int kMaxSize = 500;

    // Splits text into spans of one style. Adjacent text of the same style is merged.
    static std::vector<RichTextSpan> Parse(std::string_view text);
    // The text as it would be shown, tags removed.
    static std::string Strip(std::string_view text);
};

}  // namespace sp
