/*
 * Turns a graphic's frame and colours into draw commands and tests pointers against that same
 * frame. Local rects have y up while commands have y down, so NewCommand mirrors both the rect and
 * the matrix, and the two flips cancel.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace sp {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    if (auto* rt = rectTransform()) return rt->canvas();
    return nullptr;
}

// Undoes the world matrix on the point, so a rotated graphic is still tested against its plain
// local rect.
bool Graphic::Raycast(const Vector2& s, const RectTransform::Frame& f) const {
    Vector3 q = f.world.inverse().MultiplyPoint3x4({s.x, s.y, 0});
    return f.rect.Contains({q.x, q.y});
}

// A rect with y 10 and height 20 (10..30) becomes y -30, height 20.
Rect Graphic::ToCommandSpace(const Rect& r) { return Rect(r.x, -(r.y + r.height), r.width, r.height); }

Matrix4x4 Graphic::CommandMatrix(const Matrix4x4& world) { return world * Matrix4x4::Scale({1, -1, 1}); }

Color Graphic::FinalColor(const UIBuildContext& ctx) const {
    Color c = color * stateTint_;
    c.a *= ctx.alpha * rendererAlpha_;
    return c;
}

UICommand& Graphic::NewCommand(UICommandType type, const UIBuildContext& ctx, std::vector<UICommand>& out) const {
    out.emplace_back();
    UICommand& c = out.back();
    c.type = type;
    c.source = UICommandSource::Retained;
    c.owner = ctx.owner;
    c.Place(ToCommandSpace(ctx.frame.rect), CommandMatrix(ctx.frame.world));
    c.sortingOrder = ctx.sortingOrder;
    c.sequence = ctx.sequence ? (*ctx.sequence)++ : 0;
    c.enabled = ctx.interactable;
    c.clip = ctx.clip;
    c.clipRect = ctx.clipRect;
    return c;
}

}  // namespace sp
