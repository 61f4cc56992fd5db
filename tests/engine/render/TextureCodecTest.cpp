// Textures in memory and their PNG/JPEG forms: round trips keep the picture upright,
// damaged or oversized files are refused before decoding and leave the texture as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

using namespace sp;

namespace {

// A picture that shows orientation: red bottom-left, blue top-right, a gradient between.
std::unique_ptr<Texture2D> pattern(int w, int h) {
    auto p = std::make_unique<Texture2D>(w, h);
    Texture2D& t = *p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, Color(float(x) / float(w - 1), 0.2f, float(y) / float(h - 1)));
    t.SetPixel(0, 0, Color(1, 0, 0));
    t.SetPixel(w - 1, h - 1, Color(0, 0, 1));
    return p;
}

int maxDiff(const Texture2D& a, const Texture2D& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

TEST(TextureCodec, PngRoundTripIsExactAndUpright) {
    auto srcOwner = pattern(37, 21);
    Texture2D& src = *srcOwner;
    std::string png = src.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(ImageCodec::Sniff(png), ImageFormat::Png);
    int w = 0, h = 0;
    ASSERT_TRUE(ImageCodec::ReadSize(png, w, h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    ASSERT_EQ(back.width(), 37);
    ASSERT_EQ(back.height(), 21);
    EXPECT_EQ(maxDiff(src, back), 0);
    EXPECT_EQ(back.GetPixel32(0, 0), Color32(255, 0, 0));
    // Image files store the top row first: the file's first pixel is our top-left.
    DecodedImage raw;
    ASSERT_TRUE(ImageCodec::Decode(png, raw));
    EXPECT_EQ(raw.pixels[size_t(raw.width - 1)], Color32(0, 0, 255));
}

TEST(TextureCodec, JpegRoundTripIsClose) {
    auto srcOwner = pattern(64, 48);
    Texture2D& src = *srcOwner;
    std::string jpg = src.EncodeToJPG(95);
    ASSERT_FALSE(jpg.empty());
    EXPECT_EQ(ImageCodec::Sniff(jpg), ImageFormat::Jpeg);
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(jpg));
    ASSERT_EQ(back.width(), 64);
    ASSERT_EQ(back.height(), 48);
    // Lossy: compare away from the two marker pixels, on smooth gradients.
    Color32 mid = back.GetPixel32(32, 24), want = src.GetPixel32(32, 24);
    EXPECT_NEAR(mid.r, want.r, 8);
    EXPECT_NEAR(mid.b, want.b, 8);
    // Orientation survives: blue grows upwards.
    EXPECT_LT(back.GetPixel32(32, 2).b, back.GetPixel32(32, 45).b);
    // Lower quality, smaller file.
    EXPECT_LT(src.EncodeToJPG(20).size(), jpg.size());
}

TEST(TextureCodec, DamagedFilesAreRefusedAndLeaveTheTextureAlone) {
    auto srcOwner = pattern(40, 30);
    Texture2D& src = *srcOwner;
    std::string png = src.EncodeToPNG(), jpg = src.EncodeToJPG(90);
    // Big enough that the cut falls in the picture data, past every header and table.
    auto bigOwner = pattern(320, 240);
    std::string bigJpg = bigOwner->EncodeToJPG(95);
    int bw = 0, bh = 0;
    ASSERT_TRUE(ImageCodec::ReadSize(bigJpg.substr(0, bigJpg.size() * 3 / 4), bw, bh));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not an image", "hello, this is text"},
        {"png cut in half", png.substr(0, png.size() / 2)},
        {"png without its end chunk", png.substr(0, png.size() - 12)},
        {"png header only", png.substr(0, 33)},
        {"jpeg cut in half", jpg.substr(0, jpg.size() / 2)},
        {"jpeg header only", jpg.substr(0, 20)},
        {"jpeg missing its last quarter", bigJpg.substr(0, bigJpg.size() * 3 / 4)},
    };
    for (const Case& c : cases) {
        Texture2D t(3, 2);
        t.SetPixel(0, 0, Color(0, 1, 0));
        LogCapture cap;
        EXPECT_FALSE(t.LoadImage(c.bytes)) << c.what;
        EXPECT_EQ(t.width(), 3) << c.what;
        EXPECT_EQ(t.height(), 2) << c.what;
        EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 255, 0)) << c.what;
        EXPECT_TRUE(cap.contains("LoadImage")) << c.what;
    }
}

TEST(TextureCodec, OversizedImagesAreRefusedFromTheHeader) {
    auto srcOwner = pattern(16, 16);
    Texture2D& src = *srcOwner;
    // PNG: the size lives in IHDR right after the signature (bytes 16..23).
    std::string png = src.EncodeToPNG();
    auto be32 = [](std::string& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    std::string err;
    DecodedImage img;
    struct Dims {
        uint32_t w, h;
    } dims[] = {{9000, 10}, {10, 9000}, {5000, 5000}};
    for (const Dims& d : dims) {
        std::string huge = png;
        be32(huge, 16, d.w);
        be32(huge, 20, d.h);
        int w = 0, h = 0;
        ASSERT_TRUE(ImageCodec::ReadSize(huge, w, h));
        EXPECT_EQ(uint32_t(w), d.w);
        err.clear();
        EXPECT_FALSE(ImageCodec::Decode(huge, img, &err)) << d.w << "x" << d.h;
        EXPECT_NE(err.find("too large"), std::string::npos) << err;
    }
    std::string absurd = png;
    be32(absurd, 16, 100000);
    be32(absurd, 20, 100000);
    EXPECT_FALSE(ImageCodec::Decode(absurd, img, &err));

    // JPEG: patch the frame header (SOF0: FF C0, length, precision, height, width).
    std::string jpg = src.EncodeToJPG(90);
    size_t sof = jpg.find("\xFF\xC0", 2);
    ASSERT_NE(sof, std::string::npos);
    std::string hugeJpg = jpg;
    hugeJpg[sof + 5] = char(0xEA);  // height 60000
    hugeJpg[sof + 6] = char(0x60);
    hugeJpg[sof + 7] = char(0xEA);  // width 60000
    hugeJpg[sof + 8] = char(0x60);
    EXPECT_FALSE(ImageCodec::Decode(hugeJpg, img, &err));
    EXPECT_NE(err.find("too large"), std::string::npos) << err;

    // Limits are the caller's: a 16x16 picture is too big for a 8x8 budget.
    ImageLimits small;
    small.maxWidth = small.maxHeight = 8;
    Texture2D t(1, 1);
    EXPECT_FALSE(t.LoadImage(png, small));
    ImageLimits tinyFile;
    tinyFile.maxEncodedBytes = 10;
    EXPECT_FALSE(t.LoadImage(png, tinyFile));
    EXPECT_TRUE(t.LoadImage(png));
}

TEST(Texture2DPixels, AccessWrapsClampsAndRefusesWrongCounts) {
    Texture2D t(4, 2);
    EXPECT_EQ(t.GetPixel32(1, 1), Color32(255, 255, 255));  // starts white
    t.SetPixel(0, 0, Color(1, 0, 0));
    t.SetPixel(3, 1, Color(0, 0, 1));
    t.SetPixel(99, 99, Color(0, 1, 0));                 // ignored
    EXPECT_EQ(t.GetPixel32(4, 0), Color32(255, 0, 0));  // repeat wraps
    EXPECT_EQ(t.GetPixel32(-1, -1), Color32(0, 0, 255));
    t.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(t.GetPixel32(-5, -5), Color32(255, 0, 0));
    EXPECT_EQ(t.GetPixel32(50, 50), Color32(0, 0, 255));

    uint64_t v = t.version();
    t.Apply();
    EXPECT_NE(t.version(), v);

    LogCapture cap;
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3, Color::black())));
    EXPECT_TRUE(cap.contains("SetPixels"));
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(255, 0, 0));
    EXPECT_TRUE(t.SetPixels(std::vector<Color>(8, Color::black())));
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0));

    t.SetPixels(2, 0, 3, 2, std::vector<Color>(6, Color(0, 1, 0)));  // clipped at the right edge
    EXPECT_EQ(t.GetPixel32(2, 1), Color32(0, 255, 0));
    EXPECT_EQ(t.GetPixel32(3, 0), Color32(0, 255, 0));
    EXPECT_EQ(t.GetPixel32(1, 0), Color32(0, 0, 0));

    // Bilinear halfway between a black and a green texel.
    Color c = t.GetPixelBilinear(0.5f, 0.25f);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);

    EXPECT_FALSE(Texture2D(100000, 1).width() > 8192);
}

}  // namespace
