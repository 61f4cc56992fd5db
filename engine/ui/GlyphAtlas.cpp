#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace sp {

GlyphAtlas::GlyphAtlas(int pixelSize) : pixelSize_(pixelSize) {
    // Start with room for about a hundred glyphs of this size.
    int side = 64;
    while (side < kMaxSide && side * side < pixelSize * pixelSize * 100) side *= 2;
    width_ = height_ = side;
    pixels_.assign(size_t(width_) * height_, 0);
}

GlyphInfo* GlyphAtlas::find(char32_t cp) {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

GlyphInfo& GlyphAtlas::insert(char32_t cp, const GlyphInfo& g) { return glyphs_[cp] = g; }

void GlyphAtlas::grow() {
    // Doubling the height keeps every placed glyph where it is.
    int nh = std::min(height_ * 2, kMaxSide);
    pixels_.resize(size_t(width_) * nh, 0);
    height_ = nh;
    ++version_;
}

bool GlyphAtlas::allocate(int w, int h, int& x, int& y) {
    w += kPadding;
    h += kPadding;
    if (w > width_) {
        // Wider than the atlas: widen it (re-lay rows) only while small; else give up.
        if (w > kMaxSide) return false;
        int nw = width_;
        while (nw < w) nw *= 2;
        std::vector<uint8_t> np(size_t(nw) * height_, 0);
        for (int r = 0; r < height_; ++r) std::memcpy(np.data() + size_t(r) * nw, row(r), width_);
        pixels_.swap(np);
        width_ = nw;
        ++version_;
    }
    if (shelfX_ + w > width_) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    while (shelfY_ + h > height_) {
        if (height_ >= kMaxSide) return false;
        grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

}  // namespace sp
