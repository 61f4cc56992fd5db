/*
 * Keeps a render texture's clamped size and reports whether its GPU copy exists; resizing to the
 * same clamped size changes nothing.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/GlDevice.h"

namespace sp {

RenderTexture::RenderTexture(int width, int height, int depthBits) : depthBits_(depthBits) {
    width_ = std::clamp(width, 1, 8192);
    height_ = std::clamp(height, 1, 8192);
    wrap_ = TextureWrapMode::Clamp;
}

void RenderTexture::Resize(int width, int height) {
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    touch();
}

bool RenderTexture::IsCreated() const {
    auto& h = gpu_;
    // The copy counts only while the device that made it lives.
    return h && h->a && !h->bad && !h->device.expired();
}

}  // namespace sp
