/*
 * Builds a sprite from a texture with its rect cut to the texture's bounds, and converts that rect
 * to texture coordinates on each call of uv().
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace sp {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex) {
    if (!tex) return nullptr;
    Rect r(0, 0, float(tex->width()), float(tex->height()));
    return Create(std::move(tex), r);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, const Rect& rect, const Vector4& border) {
    if (!tex) return nullptr;
    auto s = std::make_shared<Sprite>();
    float w = float(tex->width()), h = float(tex->height());
    // Both edges are clamped separately: x 50 with width 30 on a texture 64 wide becomes 50..64,
    // and a rect wholly outside ends up empty.
    float x0 = std::clamp(rect.xMin(), 0.0f, w), x1 = std::clamp(rect.xMax(), 0.0f, w);
    float y0 = std::clamp(rect.yMin(), 0.0f, h), y1 = std::clamp(rect.yMax(), 0.0f, h);
    s->rect = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    s->border = {std::max(0.0f, border.x), std::max(0.0f, border.y), std::max(0.0f, border.z),
                 std::max(0.0f, border.w)};
    // Must come before the move below, which empties tex.
    s->name = tex->name;
    s->texture = std::move(tex);
    return s;
}

Rect Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    float w = float(texture->width()), h = float(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace sp
