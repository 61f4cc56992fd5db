#pragma once
// Base of everything a canvas draws (Image, RawImage, Text). A graphic fills its
// RectTransform's rect; color tints it; raycastTarget makes it catch pointers (it is
// what buttons and scroll views are hit through).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UIBuildContext.h"
#include "engine/ui/UICommand.h"

namespace sp {

class Canvas;
class RectTransform;
class Selectable;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Extra alpha for this graphic alone (fades of overlays), multiplied with color.a.
    void SetAlpha(float a) { rendererAlpha_ = a; }
    float GetAlpha() const { return rendererAlpha_; }

    // Colour multiplier of the widget state (pressed, disabled...), set by the Selectable
    // that targets this graphic.
    void SetStateTint(const Color& c) { stateTint_ = c; }
    const Color& stateTint() const { return stateTint_; }

    // Records this graphic's commands for one frame.
    virtual void Build(const UIBuildContext& ctx, std::vector<UICommand>& out) = 0;
    // Whether a screen point (GUI space) hits the graphic, given its frame.
    virtual bool Raycast(const Vector2& screen, const RectTransform::Frame& frame) const;

protected:
    // A command covering the graphic's rect, with geometry, order and clipping set.
    UICommand& NewCommand(UICommandType type, const UIBuildContext& ctx, std::vector<UICommand>& out) const;
    // color x state tint x group alpha x renderer alpha.
    Color FinalColor(const UIBuildContext& ctx) const;
    // Local rect (y up) -> command space (y down): the same rect mirrored.
    static Rect ToCommandSpace(const Rect& local);
    static Matrix4x4 CommandMatrix(const Matrix4x4& world);

private:
    float rendererAlpha_ = 1;
    Color stateTint_ = Color::white();
};

}  // namespace sp
