#pragma once
// The paint shop's pictures, drawn by code: the brush tip and its cursor ring, the
// stickers, and the colour wheel (hue around, white in the middle, deep colours at the
// rim). Made once per runtime and kept in its resources.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace sp {

class Sprite;
class Texture2D;

class PaintArt {
public:
    static constexpr int WheelSize = 280;
    static constexpr int StickerSize = 128;

    struct Sticker {
        std::string name;
        std::shared_ptr<Sprite> sprite;
    };

    // A round tip with a soft edge (white; the stroke's colour tints it).
    static std::shared_ptr<Sprite> BrushShape();
    // A ring the size of the tip, to show where the brush will land.
    static std::shared_ptr<Sprite> BrushCursor();
    static std::vector<Sticker> Stickers();
    static std::shared_ptr<Texture2D> ColorWheel();
    // The wheel's colour at a point of its disc, v in [-1, 1] on both axes (y up).
    static Color WheelColor(Vector2 v);
};

}  // namespace sp
