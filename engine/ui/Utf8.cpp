/*
 * Converts between UTF-8 and code points. Next does the decoding, and Decode, Length and Prefix
 * all step through the text with it, so they agree on where characters begin and on how malformed
 * bytes count. Append is its counterpart for writing, and Encode is built on it.
 */
#include "engine/ui/Utf8.h"

namespace sp {

// The caller must ensure i < s.size(); the first byte is read unchecked.
char32_t Utf8::Next(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = 0;
    char32_t cp = 0;
    // Smallest code point that needs this many bytes; anything below it is an overlong form.
    char32_t minimum = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text gives up one byte, and decoding resumes at the
    // next.
    if (i + len > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        unsigned char cc = b(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is read afresh: C3 41
            // gives U+FFFD, then 'A'.
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = U+00E9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    // Overlong forms, surrogates and out-of-range values are not characters.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    // Every code point takes at least one byte, so this is enough room.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Values UTF-8 cannot carry are written as the replacement character.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) Append(out, c);
    return out;
}

size_t Utf8::Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

std::string Utf8::Prefix(std::string_view s, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < s.size(); ++k) Next(s, i);
    // The cut falls where Next stopped, so a valid sequence is never split.
    return std::string(s.substr(0, i));
}

}  // namespace sp
