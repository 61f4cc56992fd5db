#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace sp {

// A texture region without a sprite (pictures fetched at run time, render textures),
// uvRect in texture coordinates (0..1, v up).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Build(const UIBuildContext& ctx, std::vector<UICommand>& out) override;
};

}  // namespace sp
