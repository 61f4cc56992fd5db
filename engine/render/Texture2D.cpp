/*
 * Keeps a picture as a flat array of rows, bottom row first, so a pixel sits at y * width + x.
 * Reads map outside coordinates through wrapX and wrapY, while writes drop them. SetPixel,
 * SetPixels, SetPixels32 and Fill change memory without a new version, so a caller paints first
 * and then calls Apply once. Reinitialize and LoadImage replace the whole picture and take the new
 * version themselves. Image files use the opposite row order, so rows are flipped on the way in
 * and on the way out.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace sp {

namespace {
constexpr int kMaxSide = 8192;
// The lower bound of 1 also keeps the remainders in wrapX and wrapY from dividing by zero.
int clampSide(int v) { return std::clamp(v, 1, kMaxSide); }
}  // namespace

Texture2D::Texture2D(int width, int height, bool mipChain) : mipChain_(mipChain) {
    width_ = clampSide(width);
    height_ = clampSide(height);
    pixels_.assign(size_t(width_) * size_t(height_), Color32(255, 255, 255, 255));
}

// The C++ remainder keeps the sign of x, so negative results are shifted up by one width. With
// width 4, x = -1 gives -1 and then 3, the last column, and x = 5 gives 1.
int Texture2D::wrapX(int x) const {
    if (wrap_ == TextureWrapMode::Clamp) return std::clamp(x, 0, width_ - 1);
    x %= width_;
    return x < 0 ? x + width_ : x;
}
int Texture2D::wrapY(int y) const {
    if (wrap_ == TextureWrapMode::Clamp) return std::clamp(y, 0, height_ - 1);
    y %= height_;
    return y < 0 ? y + height_ : y;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    return pixels_[size_t(wrapY(y)) * size_t(width_) + size_t(wrapX(x))];
}
Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }

// Pixel centres lie at half steps, hence the 0.5 taken off. With width 4 and u = 0.5, fx is 1.5,
// so columns 1 and 2 are blended half and half. The neighbours are read through GetPixel, so at an
// edge they wrap or clamp by the wrap mode. A NaN or infinite coordinate yields pixel (0, 0).
Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!std::isfinite(u) || !std::isfinite(v)) return GetPixel(0, 0);
    float fx = u * float(width_) - 0.5f, fy = v * float(height_) - 0.5f;
    float x0 = std::floor(fx), y0 = std::floor(fy);
    float tx = fx - x0, ty = fy - y0;
    // Keep the integer parts in a sane range before converting (huge u, v).
    int ix = int(std::fmod(x0, float(width_) * 1024.0f)), iy = int(std::fmod(y0, float(height_) * 1024.0f));
    Color a = GetPixel(ix, iy), b = GetPixel(ix + 1, iy), c = GetPixel(ix, iy + 1), d = GetPixel(ix + 1, iy + 1);
    return Color::LerpUnclamped(Color::LerpUnclamped(a, b, tx), Color::LerpUnclamped(c, d, tx), ty);
}

// Unlike GetPixel, nothing wraps here: an outside write must not land on the opposite edge. The
// version stays as it was until Apply.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = Color32(c);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (auto p : pixels_) out.push_back(p);
    return out;
}

// The count is checked before the first write, so a refused call leaves the old pixels whole.
bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != pixels_.size()) {
        Debug::LogError("Texture2D::SetPixels: " + std::to_string(colors.size()) + " colours for a " +
                        std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return false;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Color32(colors[i]);
    return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != pixels_.size()) {
        Debug::LogError("Texture2D::SetPixels32: " + std::to_string(colors.size()) + " colours for a " +
                        std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return false;
    }
    pixels_ = colors;
    return true;
}

// The source is read in rows of bw values, also when part of the block is clipped. With x = -1 and
// bw = 3, the first value of each row is dropped and the second lands in column 0. Extra values at
// the end are ignored; too few refuse the whole block.
void Texture2D::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
    if (bw <= 0 || bh <= 0 || colors.size() < size_t(bw) * size_t(bh)) {
        Debug::LogError("Texture2D::SetPixels: block of " + std::to_string(bw) + "x" + std::to_string(bh) +
                        " needs that many colours");
        return;
    }
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) SetPixel(x + i, y + j, colors[size_t(j) * size_t(bw) + size_t(i)]);
}

void Texture2D::Fill(const Color& c) { std::fill(pixels_.begin(), pixels_.end(), Color32(c)); }

void Texture2D::Apply(bool updateMipmaps) {
    (void)updateMipmaps;  // mipmaps are rebuilt with every upload
    // The new version number is what marks the pixels as changed.
    touch();
}

// False means that a side was clamped, not that nothing happened: asking for 10000 x 16 gives a
// white 8192 x 16 texture and returns false.
bool Texture2D::Reinitialize(int width, int height) {
    width_ = clampSide(width);
    height_ = clampSide(height);
    pixels_.assign(size_t(width_) * size_t(height_), Color32(255, 255, 255, 255));
    touch();
    return width_ == width && height_ == height;
}

bool Texture2D::LoadImage(std::string_view bytes, const ImageLimits& limits) {
    DecodedImage img;
    std::string err;
    // Decoding goes into a local image, and the members are touched only after it succeeds; that
    // is what keeps the texture intact on failure.
    if (!ImageCodec::Decode(bytes, img, &err, limits)) {
        Debug::LogWarning("Texture2D::LoadImage" + (name.empty() ? std::string() : " '" + name + "'") + ": " + err);
        return false;
    }
    width_ = img.width;
    height_ = img.height;
    // The resize must come before the row copy, which writes into existing elements. In a picture
    // 3 rows high, row 0 here is filled from file row 2, and row 2 from file row 0.
    pixels_.resize(img.pixels.size());
    // Files store the top row first; textures keep the bottom row first.
    for (int y = 0; y < height_; ++y)
        std::copy_n(img.pixels.begin() + std::ptrdiff_t(size_t(height_ - 1 - y) * size_t(width_)), width_,
                    pixels_.begin() + std::ptrdiff_t(size_t(y) * size_t(width_)));
    touch();
    return true;
}

// Reverses the row flip of LoadImage in a copy, so encoding leaves the texture itself unchanged.
std::vector<Color32> Texture2D::TopDownPixels() const {
    std::vector<Color32> out(pixels_.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.begin() + std::ptrdiff_t(size_t(y) * size_t(width_)), width_,
                    out.begin() + std::ptrdiff_t(size_t(height_ - 1 - y) * size_t(width_)));
    return out;
}

std::string Texture2D::EncodeToPNG() const {
    auto px = TopDownPixels();
    return ImageCodec::EncodePng(width_, height_, px.data());
}

std::string Texture2D::EncodeToJPG(int quality) const {
    auto px = TopDownPixels();
    return ImageCodec::EncodeJpg(width_, height_, px.data(), quality);
}

// The copy is left to the renderer of the current runtime. With no runtime, no renderer or one
// that isn't drawing, it warns and returns false before touching this texture.
bool Texture2D::ReadPixels(const RenderTexture& source) {
    Runtime* rt = Runtime::CurrentOrNull();
    Renderer* r = rt ? Renderer::Of(*rt) : nullptr;
    if (!r || !r->drawing()) {
        Debug::LogWarning("Texture2D::ReadPixels: nothing is drawn in this run (no renderer)");
        return false;
    }
    return r->ReadPixels(source, *this);
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path, const ImageLimits& limits) {
    std::string err;
    auto bytes = AtomicFile::Read(path, limits.maxEncodedBytes, &err);
    if (!bytes) {
        Debug::LogWarning("texture " + path + " not read: " + err);
        return nullptr;
    }
    // The 1x1 size is a placeholder that LoadImage replaces. The name is set before decoding so
    // that a decoding warning can tell which file was bad.
    auto t = std::make_shared<Texture2D>(1, 1);
    t->name = path;
    if (!t->LoadImage(*bytes, limits)) return nullptr;
    return t;
}

// The path is tried as given first, then with .png, .jpg and .jpeg, and the first file that exists
// decides the result. If that file is bad the loader returns null and doesn't go on to the next
// extension. The check for ".." looks at the whole text, so a name such as "a..b" is refused too.
void Texture2D::RegisterResourceLoader(ResourceRegistry& registry) {
    registry.RegisterLoader<Texture2D>([](const std::string& path) -> std::shared_ptr<Texture2D> {
        // Resource paths are names inside data/, never absolute or climbing out of it.
        if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return nullptr;
        std::string base = Application::dataPath() + "/" + path;
        for (const char* ext : {"", ".png", ".jpg", ".jpeg"}) {
            std::string p = base + ext;
            if (AtomicFile::Exists(p)) {
                auto t = LoadFromFile(p);
                // LoadFromFile names the texture after the full file path; callers should see the
                // resource path they asked for.
                if (t) t->name = path;
                return t;
            }
        }
        return nullptr;
    });
}

// The white comes from the constructor's fill. Each call builds a new texture, so painting on one
// result doesn't affect another.
std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    auto t = std::make_shared<Texture2D>(1, 1, false);
    t->name = "white";
    return t;
}

}  // namespace sp
