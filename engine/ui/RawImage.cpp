/*
 * Records one image command per element; a fully transparent color records nothing, while a
 * missing texture still yields a command.
 */
#include "engine/ui/RawImage.h"

namespace sp {

void RawImage::Build(const UIBuildContext& ctx, std::vector<UICommand>& out) {
    Color c = FinalColor(ctx);
    if (c.a <= 0) return;
    UICommand& cmd = NewCommand(UICommandType::Image, ctx, out);
    cmd.backgroundColor = c;
    if (texture) {
        cmd.texture = texture.get();
        cmd.textureName = texture->name;
    }
    cmd.uv = uvRect;
}

}  // namespace sp
