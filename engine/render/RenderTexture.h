#pragma once
// A picture a camera draws into (minimap, garage preview, paint canvas). It lives on the
// graphics card; Texture2D::ReadPixels brings it back into memory.
#include "engine/render/Texture.h"

namespace sp {

class RenderTexture : public Texture {
public:
    // Sizes are clamped to [1, 8192]. depthBits 0 draws without a depth buffer.
    RenderTexture(int width, int height, int depthBits = 24);

    int depth() const { return depthBits_; }
    // Changes the size; the contents are lost.
    void Resize(int width, int height);
    // True once the renderer made it on the graphics card.
    bool IsCreated() const;

private:
    int depthBits_;
};

}  // namespace sp
