#pragma once
// What a material can sample: a Texture2D (pixels kept in memory) or a RenderTexture
// (pixels that live on the graphics card).
#include <cstdint>
#include <memory>
#include <string>

namespace sp {

namespace detail {
struct GpuHandle;
}

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode f);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode w);

    // Bumped on every change the graphics card must see.
    uint64_t version() const { return version_; }

protected:
    Texture();
    void touch();

    int width_ = 0;
    int height_ = 0;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    uint64_t version_;

    friend class GlDevice;
    mutable std::shared_ptr<detail::GpuHandle> gpu_;
};

}  // namespace sp
