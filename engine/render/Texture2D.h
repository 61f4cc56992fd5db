#pragma once
// A picture in memory that can also be drawn. Pixels are kept on the CPU so the game
// can read and paint them; Apply() sends the changes to the graphics card.
// Row 0 is the BOTTOM of the picture (like texture coordinates: v = 0 at the bottom).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace sp {

class RenderTexture;
class ResourceRegistry;

class Texture2D : public Texture {
public:
    // A new texture is opaque white. Sizes are clamped to [1, 8192].
    Texture2D(int width = 2, int height = 2, bool mipChain = true);

    bool mipChain() const { return mipChain_; }

    // Out-of-range coordinates wrap or clamp by the wrap mode, like sampling does.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // u, v in [0, 1] with bilinear filtering.
    Color GetPixelBilinear(float u, float v) const;
    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, const Color& c);
    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Whole texture, width * height values, bottom row first. A wrong count is refused.
    bool SetPixels(const std::vector<Color>& colors);
    bool SetPixels32(const std::vector<Color32>& colors);
    // A block of the texture; parts outside are clipped.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    void Fill(const Color& c);
    // Sends the pixels to the graphics card at the next draw.
    void Apply(bool updateMipmaps = true);
    // New size, contents white.
    bool Reinitialize(int width, int height);

    // Replaces size and pixels with a decoded PNG or JPEG. On failure (bad data, too
    // large) the texture is unchanged, false is returned and the reason logged.
    bool LoadImage(std::string_view bytes, const ImageLimits& limits = {});
    std::string EncodeToPNG() const;
    std::string EncodeToJPG(int quality = 75) const;

    // Copies the pixels of a render texture (resized to fit). Needs a live renderer.
    bool ReadPixels(const RenderTexture& source);

    // Loads a PNG or JPEG file; null and one log line when missing or bad.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path, const ImageLimits& limits = {});
    // Lets Resources::Load<Texture2D>("Textures/road") find data/Textures/road.png (or .jpg).
    static void RegisterResourceLoader(ResourceRegistry& registry);
    // Shared 1x1 textures.
    static std::shared_ptr<Texture2D> whiteTexture();

    // Pixels in top-row-first order, as image files want them.
    std::vector<Color32> TopDownPixels() const;

private:
    friend class GlDevice;
    friend class Renderer;
    int wrapX(int x) const;
    int wrapY(int y) const;

    std::vector<Color32> pixels_;
    bool mipChain_ = true;
};

}  // namespace sp
