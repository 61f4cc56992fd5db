/*
 * Turns the bytes of a WAV file into a clip of interleaved float samples, or gives null and a
 * reason. Parse walks the chunks to find the format and the sample bytes, checks that the two
 * agree, and only then allocates and converts. The format has to come before the data, and the
 * walk stops at the first data chunk.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sp {

namespace {
uint32_t u32(const unsigned char* p) {
    // Built byte by byte, so neither alignment nor the machine's byte order matters: 80 BB 00 00
    // reads as 0xBB80, which is 48000.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
}  // namespace

std::shared_ptr<AudioClip> WavReader::Parse(std::string_view bytes, const std::string& name, std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        // The error text is written only on failure; after a success the caller's string is as it
        // was.
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.size() > kMaxFileBytes) return fail("file too large");
    if (bytes.size() < 12) return fail("too short for a WAV header");
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return fail("not a RIFF/WAVE file");

    bool haveFmt = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;

    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* ch = b + pos;
        size_t size = u32(ch + 4);
        size_t body = pos + 8;
        // The loop condition guarantees body is within the file, so this subtraction cannot wrap,
        // whatever size the chunk claims.
        if (size > bytes.size() - body) return fail("truncated chunk");
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            if (size < 16) return fail("format chunk too short");
            format = u16(b + body);
            channels = u16(b + body + 2);
            rate = u32(b + body + 4);
            blockAlign = u16(b + body + 12);
            bits = u16(b + body + 14);
            if (format == kExtensible) {
                if (size < 40) return fail("extensible format chunk too short");
                // The sub-format GUID starts with the plain format code.
                format = u16(b + body + 24);
            }
            haveFmt = true;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (!haveFmt) return fail("sample data before the format chunk");
            data = b + body;
            dataSize = size;
            break;
        }
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFmt) return fail("no format chunk");
    if (!data) return fail("no sample data");
    if (channels != 1 && channels != 2) return fail("only mono and stereo are supported");
    if (rate < uint32_t(AudioClip::kMinFrequency) || rate > uint32_t(AudioClip::kMaxFrequency))
        return fail("sample rate out of range");
    bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == kFloat && bits == 32;
    if (!pcm && !flt) return fail("unsupported sample format");
    size_t bytesPerSample = bits / 8;
    // 16-bit stereo must give 2 * 2 = 4. Passing this check also proves blockAlign is not zero
    // before the division below.
    if (blockAlign != bytesPerSample * channels) return fail("inconsistent block size");
    // Bytes of an incomplete last frame are dropped: 10 bytes in blocks of 4 make 2 frames.
    size_t frames = dataSize / blockAlign;
    if (frames == 0) return fail("no samples");
    if (frames > size_t(AudioClip::kMaxFrames)) return fail("too long");

    std::vector<float> out(frames * channels);
    const unsigned char* p = data;
    for (size_t i = 0; i < out.size(); ++i, p += bytesPerSample) {
        float v;
        if (flt) {
            uint32_t u = u32(p);
            // Copying the bits keeps the float's exact pattern; a cast would convert the integer's
            // value instead.
            std::memcpy(&v, &u, 4);
            if (!(v == v) || v > 8.0f || v < -8.0f) v = 0;  // NaN or absurd: silence, never noise bursts
        } else if (bits == 8) {
            // 128 is the silent midpoint: 0 becomes -1 and 192 becomes 0.5.
            v = (float(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        } else if (bits == 16) {
            v = float(int16_t(u16(p))) / 32768.0f;
        } else if (bits == 24) {
            // The sample sits in the top three bytes so that shifting down carries its sign: FF FF
            // FF becomes -256, then -1.
            int32_t s = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
            v = float(s) / 8388608.0f;
        } else {
            // The division is exact in double, so rounding happens once, on the way to float.
            v = float(double(int32_t(u32(p))) / 2147483648.0);
        }
        out[i] = v;
    }
    auto clip = AudioClip::Create(name, int(frames), channels, int(rate), std::move(out));
    if (!clip) return fail("could not make the clip");
    return clip;
}

}  // namespace sp
