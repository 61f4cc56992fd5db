/*
 * Reads a TrueType font through stb_truetype and serves metrics, kerning and glyph bitmaps in
 * pixels. Load feeds FromBytes, and a null info_ afterwards marks a face that answers with fixed
 * proportions. Glyph measures a character on first request and keeps the entry in the atlas of its
 * size; rasterising waits until a caller asks to bake, so layout alone takes up no atlas space.
 */
#include "engine/ui/FontFace.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Debug.h"

namespace sp {

namespace {
constexpr size_t kMaxFontFileBytes = 64u << 20;

stbtt_fontinfo* I(void* p) { return static_cast<stbtt_fontinfo*>(p); }
}  // namespace

int FontFace::ClampSize(int px) { return std::clamp(px, kMinPixelSize, kMaxPixelSize); }

std::shared_ptr<FontFace> FontFace::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes;
    if (in) {
        std::streamoff n = in.tellg();
        // Opening at the end makes tellg return the file size. An empty file, or one above the
        // limit, leaves bytes empty and is reported like a missing one.
        if (n > 0 && size_t(n) <= kMaxFontFileBytes) {
            bytes.resize(size_t(n));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(bytes.data()), n)) bytes.clear();
        }
    }
    if (bytes.empty()) Debug::LogError("font: cannot read '" + path + "'; text will be measured but not drawn");
    return FromBytes(std::move(bytes), path);
}

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<unsigned char> bytes, const std::string& name) {
    std::shared_ptr<FontFace> f(new FontFace());
    f->name_ = name;
    f->bytes_ = std::move(bytes);
    if (f->bytes_.size() >= 12) {
        int offset = stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
        auto* info = new stbtt_fontinfo();
        // stb_truetype keeps a pointer into this buffer, so bytes_ must not be resized or replaced
        // while info_ is in use.
        if (offset >= 0 && size_t(offset) < f->bytes_.size() && stbtt_InitFont(info, f->bytes_.data(), offset)) {
            f->info_ = info;
        } else {
            delete info;
            Debug::LogError("font: '" + name + "' is not a TrueType font; text will not be drawn");
        }
    }
    return f;
}

FontFace::~FontFace() { delete I(info_); }

FontMetrics FontFace::Metrics(int pixelSize) const {
    pixelSize = ClampSize(pixelSize);
    FontMetrics m;
    if (!info_) {
        // At 20 pixels this gives 18.6 above and 4.8 below the baseline, a line height of 23.4.
        m.ascent = 0.93f * pixelSize;
        m.descent = 0.24f * pixelSize;
        return m;
    }
    int a, d, g;
    stbtt_GetFontVMetrics(I(info_), &a, &d, &g);
    float s = stbtt_ScaleForMappingEmToPixels(I(info_), float(pixelSize));
    m.ascent = a * s;
    // stb_truetype reports descent as a negative number for depths below the baseline, while
    // FontMetrics wants it positive.
    m.descent = -d * s;
    m.lineGap = g * s;
    return m;
}

bool FontFace::HasGlyph(char32_t cp) const { return info_ && stbtt_FindGlyphIndex(I(info_), int(cp)) != 0; }

GlyphAtlas& FontFace::Atlas(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    // The key is the clamped size, so requests for 600 and 512 share one atlas.
    auto& slot = atlases_[pixelSize];
    if (!slot) slot = std::make_unique<GlyphAtlas>(pixelSize);
    return *slot;
}

const GlyphInfo& FontFace::Glyph(char32_t cp, int pixelSize, bool bake) {
    GlyphAtlas& atlas = Atlas(pixelSize);
    GlyphInfo* g = atlas.find(cp);
    if (!g) {
        GlyphInfo ng;
        if (info_) {
            // A character the font lacks gets index 0 and is measured and drawn as the font's
            // missing-glyph shape.
            ng.glyphIndex = stbtt_FindGlyphIndex(I(info_), int(cp));
            float s = stbtt_ScaleForMappingEmToPixels(I(info_), float(atlas.pixelSize()));
            int adv, lsb;
            stbtt_GetGlyphHMetrics(I(info_), ng.glyphIndex, &adv, &lsb);
            ng.advance = adv * s;
            int x0, y0, x1, y1;
            stbtt_GetGlyphBitmapBox(I(info_), ng.glyphIndex, s, s, &x0, &y0, &x1, &y1);
            ng.xoff = x0;
            ng.yoff = y0;
            ng.width = std::max(0, x1 - x0);
            ng.height = std::max(0, y1 - y0);
            if (ng.width == 0 || ng.height == 0) ng.baked = true;  // a blank: nothing to draw
        } else {
            ng.advance = cp == ' ' ? 0.3f * atlas.pixelSize() : 0.6f * atlas.pixelSize();
            ng.baked = true;
        }
        g = &atlas.insert(cp, ng);
    }
    // The entry may have been measured earlier without a bitmap. g points at the stored entry, so
    // the position written here also serves later calls.
    if (bake && !g->baked && info_) {
        int x, y;
        if (atlas.allocate(g->width, g->height, x, y)) {
            float s = stbtt_ScaleForMappingEmToPixels(I(info_), float(atlas.pixelSize()));
            stbtt_MakeGlyphBitmap(I(info_), atlas.row(y) + x, g->width, g->height, atlas.width(), s, s, g->glyphIndex);
            g->atlasX = x;
            g->atlasY = y;
            atlas.touch();
        } else {
            if (!reportedFull_)
                Debug::LogWarning("font: glyph atlas of '" + name_ + "' at " + std::to_string(atlas.pixelSize()) +
                                  " px is full; further new glyphs are not drawn");
            reportedFull_ = true;
            // With no room left, the zero size leaves nothing to draw and baked stops further
            // attempts; advance is kept, so the text around it does not move.
            g->width = g->height = 0;
        }
        g->baked = true;
    }
    return *g;
}

float FontFace::Kerning(char32_t a, char32_t b, int pixelSize) const {
    if (!info_) return 0;
    int ga = stbtt_FindGlyphIndex(I(info_), int(a));
    int gb = stbtt_FindGlyphIndex(I(info_), int(b));
    if (!ga || !gb) return 0;
    int k = stbtt_GetGlyphKernAdvance(I(info_), ga, gb);
    if (!k) return 0;
    return k * stbtt_ScaleForMappingEmToPixels(I(info_), float(ClampSize(pixelSize)));
}

}  // namespace sp
