#pragma once
// Builds WAV files in memory for the tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sp::test {

inline void put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}
inline void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}

struct WavFormat {
    uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    int blockAlignDelta = 0;  // to make a broken header
};

// `payload` is the raw sample bytes.
inline std::string wav(const WavFormat& w, const std::string& payload, bool withFmt = true) {
    std::string fmt;
    uint16_t block = uint16_t(w.channels * w.bits / 8 + w.blockAlignDelta);
    bool ext = w.format == 0xFFFE;
    put16(fmt, w.format);
    put16(fmt, w.channels);
    put32(fmt, w.rate);
    put32(fmt, w.rate * block);
    put16(fmt, block);
    put16(fmt, w.bits);
    if (ext) {
        put16(fmt, 22);
        put16(fmt, w.bits);
        put32(fmt, w.channels == 2 ? 3 : 4);
        put16(fmt, 1);  // sub-format GUID: PCM
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE";
    body += "LIST";  // an unrelated chunk first, with odd size and its pad byte
    put32(body, 3);
    body += std::string("abc\0", 4);
    if (withFmt) {
        body += "fmt ";
        put32(body, uint32_t(fmt.size()));
        body += fmt;
    }
    body += "data";
    put32(body, uint32_t(payload.size()));
    body += payload;
    std::string out = "RIFF";
    put32(out, uint32_t(body.size()));
    return out + body;
}

inline std::string pcm16(const std::vector<int16_t>& v) {
    std::string s;
    for (int16_t x : v) put16(s, uint16_t(x));
    return s;
}

inline std::string float32(const std::vector<float>& v) {
    std::string s;
    for (float f : v) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        put32(s, u);
    }
    return s;
}

}  // namespace sp::test
