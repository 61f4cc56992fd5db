#pragma once
// RIFF/WAVE decoding: 8, 16, 24 and 32-bit integer PCM and 32-bit float, mono or
// stereo, any rate from 1 kHz to 192 kHz. Everything is checked against the bytes
// actually present: truncated, oversized or garbled files are refused with a reason.
#include <memory>
#include <string>
#include <string_view>

namespace sp {

class AudioClip;

struct WavReader {
    static constexpr size_t kMaxFileBytes = 16u << 20;

    static std::shared_ptr<AudioClip> Parse(std::string_view bytes, const std::string& name,
                                            std::string* error = nullptr);
};

}  // namespace sp
