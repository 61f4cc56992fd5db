#pragma once
// The 5 x 7 dot-matrix alphabet of the LED road signs: upper-case letters (lower case
// is shown in upper case, as road signs do), digits and the usual punctuation. Any
// other character shows as '?'. Each glyph is 7 rows of 5 bits, bit 4 = left column.
#include <array>
#include <cstdint>
#include <string_view>

namespace sp {

class LedFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = kGlyphWidth + 1;  // one dark column between letters

    using Glyph = std::array<uint8_t, kGlyphHeight>;

    // The glyph drawn for a character (after upper-casing); '?' for unknown ones.
    static const Glyph& GlyphFor(char c);
    static bool HasGlyph(char c);
    // Lit or not: column 0..4 from the left, row 0..6 from the top.
    static bool Dot(const Glyph& g, int column, int row);
    // Width in LED columns of a line of text (no trailing gap).
    static int LineWidth(std::string_view line);
};

}  // namespace sp
