#pragma once
// One font face rasterised at one pixel size: glyph metrics and an 8-bit coverage
// bitmap packed in shelves. The atlas grows (doubling) up to kMaxSide; past that,
// new glyphs keep their metrics (layout stays right) but get no bitmap.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sp {

struct GlyphInfo {
    float advance = 0;  // pen advance in pixels
    // Bitmap placement relative to the pen on the baseline (y down, so negative = up).
    int xoff = 0, yoff = 0;
    int width = 0, height = 0;  // bitmap size; 0 for blanks
    int atlasX = 0, atlasY = 0;
    int glyphIndex = 0;  // in the face; 0 = missing
    bool baked = false;  // bitmap is in the atlas (or the glyph is blank)
};

class GlyphAtlas {
public:
    static constexpr int kMaxSide = 2048;
    static constexpr int kPadding = 1;

    explicit GlyphAtlas(int pixelSize);

    int pixelSize() const { return pixelSize_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped whenever the bitmap changes, so a GPU copy knows to refresh.
    uint64_t version() const { return version_; }

    GlyphInfo* find(char32_t cp);
    GlyphInfo& insert(char32_t cp, const GlyphInfo& g);
    // Reserves a w x h cell; false when the atlas is full at its largest size.
    bool allocate(int w, int h, int& x, int& y);
    uint8_t* row(int y) { return pixels_.data() + size_t(y) * width_; }
    void touch() { ++version_; }

private:
    void grow();

    int pixelSize_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::unordered_map<char32_t, GlyphInfo> glyphs_;
};

}  // namespace sp
