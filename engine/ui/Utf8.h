#pragma once
// UTF-8 helpers for text drawing. Malformed bytes decode to U+FFFD so a bad string
// from a file or a server shows a visible box instead of derailing the layout.
#include <string>
#include <string_view>

namespace sp {

struct Utf8 {
    static constexpr char32_t kReplacement = 0xFFFD;
    // Decodes one code point at `i` and advances `i` past it (at least one byte).
    static char32_t Next(std::string_view s, size_t& i);
    static std::u32string Decode(std::string_view s);
    static void Append(std::string& out, char32_t cp);
    static std::string Encode(std::u32string_view s);
    // Number of code points.
    static size_t Length(std::string_view s);
    // The first n code points of s (the typewriter shows text letter by letter).
    static std::string Prefix(std::string_view s, size_t n);
};

}  // namespace sp
