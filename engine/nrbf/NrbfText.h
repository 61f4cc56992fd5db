#pragma once
// UTF-8 checks and conversions for the format's strings and chars. .NET writes strings and
// chars as UTF-8; anything that is not well-formed UTF-8 (overlong forms, surrogates,
// code points above U+10FFFF, truncated sequences) is refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sp {

struct NrbfText {
    static bool IsValidUtf8(std::string_view text);
    // Decodes one code point at the start of `data`; returns its length in bytes, 0 when
    // the bytes there are not a well-formed sequence.
    static size_t DecodeOne(const uint8_t* data, size_t available, char32_t& codePoint);
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace sp
