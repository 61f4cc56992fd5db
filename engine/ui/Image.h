#pragma once
// A picture (or a plain colour without a sprite) filling its rect. Sliced images keep
// the sprite's border at its size and stretch the middle; filled images show a part:
// fillAmount 0..1 of the rect, horizontally/vertically from fillOrigin (0 left/bottom,
// 1 right/top) or as a pie (radial) clockwise or not.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace sp {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();
    void SetFillAmount(float f);
    void Build(const UIBuildContext& ctx, std::vector<UICommand>& out) override;
};

}  // namespace sp
