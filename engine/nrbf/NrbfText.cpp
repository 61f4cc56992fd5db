/*
 * Decodes and encodes UTF-8 one code point at a time. IsValidUtf8 walks a string with DecodeOne,
 * while AppendUtf8 goes the other way and leaves checking to its caller.
 */
#include "engine/nrbf/NrbfText.h"

namespace sp {

size_t NrbfText::DecodeOne(const uint8_t* p, size_t n, char32_t& cp) {
    if (n == 0) return 0;
    uint8_t b0 = p[0];
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    // Smallest code point that needs this length; anything below it is an overlong form. The bytes
    // C0 80 decode to 0, which is under 0x80, and are refused.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads p[1] to p[len - 1].
    if (n < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool NrbfText::IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        // ASCII shortcut that skips the decoder for single-byte characters.
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        size_t len = DecodeOne(p + i, n - i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Does not reject surrogates or values above U+10FFFF, so callers must pass a valid code point.
// For example 0x20AC takes the three-byte branch and becomes E2 82 AC.
void NrbfText::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace sp
