/*
 * Records one image command per visible frame: tint first, then sprite, aspect correction and fill
 * settings. Fully transparent images and empty filled ones record nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace sp {

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    // With both anchors equal the parent's size adds nothing, so sizeDelta is the whole size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

void Image::SetFillAmount(float f) { fillAmount = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

void Image::Build(const UIBuildContext& ctx, std::vector<UICommand>& out) {
    Color c = FinalColor(ctx);
    if (c.a <= 0) return;
    // fillAmount is a public field that can be set without SetFillAmount, so the range is enforced
    // again; NaN counts as 0.
    float fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    if (type == ImageType::Filled && fill <= 0) return;
    UICommand& cmd = NewCommand(UICommandType::Image, ctx, out);
    cmd.backgroundColor = c;
    if (sprite && sprite->texture) {
        cmd.texture = sprite->texture.get();
        cmd.textureName = sprite->texture->name;
        cmd.uv = sprite->uv();
        if (type == ImageType::Sliced && sprite->hasBorder()) cmd.border = sprite->border;
    }
    if (preserveAspect && sprite && sprite->rect.height > 0 && type != ImageType::Sliced) {
        float ta = sprite->rect.width / sprite->rect.height;
        Rect r = cmd.localRect;
        // A square sprite in a 200 x 100 rect has ratio 2 against 1, so it is drawn 100 wide and
        // moved 50 to the centre.
        if (r.height > 0 && r.width / r.height > ta) {
            float w = r.height * ta;
            r = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
        } else if (ta > 0) {
            float h = r.width / ta;
            r = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
        }
        // Placing again also updates the rect that Place derives from the matrix.
        cmd.Place(r, cmd.matrix);
    }
    cmd.preserveAspect = preserveAspect;
    if (type == ImageType::Filled) {
        cmd.filled = true;
        cmd.fillMethod = fillMethod;
        cmd.fillAmount = fill;
        cmd.fillOrigin = fillOrigin;
        cmd.fillClockwise = fillClockwise;
    }
}

}  // namespace sp
