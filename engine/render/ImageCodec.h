#pragma once
// PNG and JPEG in and out of memory. Images may come from outside (downloads, files the
// player can touch), so the header is read and the size checked before any pixel is
// decoded; a truncated or damaged file is refused, never half-decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"

namespace sp {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    int64_t maxPixels = 4096LL * 4096LL;  // 64 MB of RGBA once decoded
    size_t maxEncodedBytes = 64u << 20;
};

// Rows from the TOP of the picture down, as image files store them.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

class ImageCodec {
public:
    static ImageFormat Sniff(std::string_view bytes);
    // Reads width and height from the header only.
    static bool ReadSize(std::string_view bytes, int& width, int& height, std::string* error = nullptr);
    static bool Decode(std::string_view bytes, DecodedImage& out, std::string* error = nullptr,
                       const ImageLimits& limits = {});
    // `pixels` are width * height values, top row first. Empty string on failure.
    static std::string EncodePng(int width, int height, const Color32* pixels);
    static std::string EncodeJpg(int width, int height, const Color32* pixels, int quality = 75);
};

}  // namespace sp
