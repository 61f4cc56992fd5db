/*
 * Turns PNG and JPEG bytes into four-byte RGBA pixels and back, with stb handling PNG and
 * TurboJPEG handling JPEG. Decoding runs in a fixed order: encoded length, signature, header size,
 * limits, allocation, then pixels, so the buffer is sized from dimensions that have already passed
 * the limits. The format comes from the leading bytes alone. No state is kept between calls; each
 * JPEG operation opens its own TurboJPEG handle. Decoding reports failure by returning false with
 * an optional message, encoding by returning an empty string.
 */
#include "engine/render/ImageCodec.h"

#include <turbojpeg.h>

#include <cstring>
#include <memory>

#include "stb_image.h"
#include "stb_image_write.h"

namespace sp {

namespace {

void setError(std::string* error, std::string msg) {
    if (error) *error = std::move(msg);
}

bool checkSize(int w, int h, const ImageLimits& lim, std::string* error) {
    if (w <= 0 || h <= 0) {
        setError(error, "image has no pixels");
        return false;
    }
    // The product is taken in 64 bits so it cannot overflow before the comparison. The area limit
    // is separate from the side limits: with the defaults 8192x2048 is exactly 16777216 pixels and
    // passes, while 8192x8192 has legal sides but is refused.
    if (w > lim.maxWidth || h > lim.maxHeight || int64_t(w) * int64_t(h) > lim.maxPixels) {
        setError(error, "image too large (" + std::to_string(w) + "x" + std::to_string(h) + ")");
        return false;
    }
    return true;
}

// Destroys the TurboJPEG handle on every return path. The handle may be null when initialisation
// failed, so callers test h before using it.
struct TjHandle {
    tjhandle h;
    explicit TjHandle(tjhandle x) : h(x) {}
    ~TjHandle() {
        if (h) tjDestroy(h);
    }
};

bool pngSize(std::string_view bytes, int& w, int& h) {
    int comp = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &comp) != 0;
}

bool jpegSize(std::string_view bytes, int& w, int& h, std::string* error) {
    TjHandle tj(tjInitDecompress());
    if (!tj.h) {
        setError(error, "JPEG decoder unavailable");
        return false;
    }
    int sub = 0, cs = 0;
    if (tjDecompressHeader3(tj.h, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size(), &w,
                            &h, &sub, &cs) != 0) {
        // The message is copied into a string here, while the handle it is read from still exists.
        setError(error, std::string("bad JPEG header: ") + tjGetErrorStr2(tj.h));
        return false;
    }
    return true;
}

// PNG keeps its pixels in IDAT chunks and ends with IEND; stb decodes whatever zlib data
// it finds, so a file cut short can come out as a half-grey picture. Walk the chunks first.
bool pngComplete(std::string_view b) {
    // Chunks start after the 8-byte signature. Each has 12 bytes besides its data: a big-endian
    // length, a type and a CRC.
    size_t p = 8;
    while (p + 12 <= b.size()) {
        uint32_t len = (uint32_t(uint8_t(b[p])) << 24) | (uint32_t(uint8_t(b[p + 1])) << 16) |
                       (uint32_t(uint8_t(b[p + 2])) << 8) | uint32_t(uint8_t(b[p + 3]));
        // The loop condition guarantees p + 12 <= size, so this subtraction cannot wrap, and a
        // huge length is caught before it is added to p. For a first chunk with 13 data bytes, p
        // goes from 8 to 33.
        if (len > b.size() - p - 12) return false;
        if (std::memcmp(b.data() + p + 4, "IEND", 4) == 0) return true;
        p += 12 + size_t(len);
    }
    return false;
}

void appendBytes(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

ImageFormat ImageCodec::Sniff(std::string_view b) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return ImageFormat::Png;
    if (b.size() >= 3 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF)
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

bool ImageCodec::ReadSize(std::string_view bytes, int& width, int& height, std::string* error) {
    width = height = 0;
    // stb takes the length as an int, so larger input must stop here before the casts. This
    // matters for direct callers, who have not passed Decode's own length limit.
    if (bytes.size() > size_t(INT32_MAX)) {
        setError(error, "image file too large");
        return false;
    }
    switch (Sniff(bytes)) {
        case ImageFormat::Png:
            if (!pngSize(bytes, width, height)) {
                setError(error, "bad PNG header");
                return false;
            }
            return true;
        case ImageFormat::Jpeg: return jpegSize(bytes, width, height, error);
        default: setError(error, "not a PNG or JPEG image"); return false;
    }
}

bool ImageCodec::Decode(std::string_view bytes, DecodedImage& out, std::string* error, const ImageLimits& limits) {
    if (bytes.size() > limits.maxEncodedBytes) {
        setError(error, "image file too large (" + std::to_string(bytes.size()) + " bytes)");
        return false;
    }
    int w = 0, h = 0;
    if (!ReadSize(bytes, w, h, error)) return false;
    if (!checkSize(w, h, limits, error)) return false;

    // Filled locally and moved to the caller only at the end, so a failed decode leaves `out`
    // untouched.
    DecodedImage img;
    img.width = w;
    img.height = h;
    img.pixels.resize(size_t(w) * size_t(h));
    if (Sniff(bytes) == ImageFormat::Png) {
        if (!pngComplete(bytes)) {
            setError(error, "PNG data is truncated");
            return false;
        }
        int rw = 0, rh = 0, comp = 0;
        stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &rw, &rh,
                                            &comp, 4);
        if (!px) {
            setError(error, std::string("bad PNG data: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
            return false;
        }
        std::unique_ptr<stbi_uc, void (*)(void*)> hold(px, stbi_image_free);
        // The copy below uses the header's dimensions, so stb's buffer must have exactly that
        // size.
        if (rw != w || rh != h) {
            setError(error, "PNG size changed while decoding");
            return false;
        }
        std::memcpy(img.pixels.data(), px, img.pixels.size() * 4);
    } else {
        TjHandle tj(tjInitDecompress());
        if (!tj.h) {
            setError(error, "JPEG decoder unavailable");
            return false;
        }
        // Warnings (premature end of data, corrupt markers) fail the decode: a half picture
        // from a cut download is worse than the fallback.
        int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
        if (tjDecompress2(tj.h, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size(),
                          reinterpret_cast<unsigned char*>(img.pixels.data()), w, w * 4, h, TJPF_RGBA, flags) != 0) {
            setError(error, std::string("bad JPEG data: ") + tjGetErrorStr2(tj.h));
            return false;
        }
    }
    out = std::move(img);
    return true;
}

std::string ImageCodec::EncodePng(int width, int height, const Color32* pixels) {
    std::string out;
    if (width <= 0 || height <= 0 || !pixels) return out;
    // stb may deliver the file in several pieces, which appendBytes joins; clearing on failure
    // drops any partial output.
    if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, pixels, width * 4)) out.clear();
    return out;
}

std::string ImageCodec::EncodeJpg(int width, int height, const Color32* pixels, int quality) {
    std::string out;
    if (width <= 0 || height <= 0 || !pixels) return out;
    if (quality < 1) quality = 1;
    if (quality > 100) quality = 100;
    TjHandle tj(tjInitCompress());
    if (!tj.h) return out;
    // Starting from null lets TurboJPEG allocate the output itself, so it has to be released with
    // tjFree, even when compression fails.
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj.h, reinterpret_cast<const unsigned char*>(pixels), width, width * 4, height, TJPF_RGBA, &buf,
                    &size, TJSAMP_420, quality, 0) == 0 &&
        buf) {
        out.assign(reinterpret_cast<const char*>(buf), size);
    }
    if (buf) tjFree(buf);
    return out;
}

}  // namespace sp
