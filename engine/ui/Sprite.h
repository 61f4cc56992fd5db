#pragma once
// A region of a texture drawn by an Image: texture rect in pixels (origin at the
// texture's BOTTOM-left like texture coordinates), and a border for nine-slice
// drawing (left, bottom, right, top, in texture pixels).
#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace sp {

class Sprite {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;       // pixels, y up from the bottom of the texture
    Vector4 border;  // left, bottom, right, top
    std::string name;

    // The whole texture; null when the texture is null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex);
    // A part of it; the rect is clipped to the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, const Rect& rect, const Vector4& border = {});

    // Texture coordinates of the rect (0..1, v up).
    Rect uv() const;
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace sp
