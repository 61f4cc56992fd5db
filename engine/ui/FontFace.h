#pragma once
// One TrueType file (regular, bold...) with its glyph atlases, one per pixel size.
// A face whose file is missing or unreadable still answers metrics (from fixed
// proportions) so layout and the recorded commands stay sensible; it just draws nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

namespace sp {

struct FontMetrics {
    float ascent = 0;   // above the baseline, pixels (positive)
    float descent = 0;  // below the baseline, pixels (positive)
    float lineGap = 0;
    float lineHeight() const { return ascent + descent + lineGap; }
};

class FontFace {
public:
    // Reads and checks a .ttf file; logs and returns a metrics-only face on failure.
    static std::shared_ptr<FontFace> Load(const std::string& path);
    // A face from bytes in memory (tests, fonts fetched by the game).
    static std::shared_ptr<FontFace> FromBytes(std::vector<unsigned char> bytes, const std::string& name);
    ~FontFace();

    bool valid() const { return info_ != nullptr; }
    const std::string& name() const { return name_; }

    FontMetrics Metrics(int pixelSize) const;
    // Metrics of one glyph; with bake, its bitmap is also rasterised into the atlas.
    const GlyphInfo& Glyph(char32_t cp, int pixelSize, bool bake = false);
    float Kerning(char32_t a, char32_t b, int pixelSize) const;
    bool HasGlyph(char32_t cp) const;
    // The atlas of a size, created on first use.
    GlyphAtlas& Atlas(int pixelSize);
    const std::map<int, std::unique_ptr<GlyphAtlas>>& atlases() const { return atlases_; }

    // Sizes outside this range are clamped.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;
    static int ClampSize(int px);

private:
    FontFace() = default;
    void* info_ = nullptr;  // stbtt_fontinfo, kept out of the header
    std::vector<unsigned char> bytes_;
    std::string name_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
    bool reportedFull_ = false;
};

}  // namespace sp
