#pragma once
// The paint shop's colour wheel. Pressing or dragging on it moves the marker under the
// pointer (kept just inside the disc when the pointer is outside it) and hands the
// wheel's colour at that point to the shop; while a finger is on the wheel the garage
// does not orbit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace sp {

class Canvas;
class Image;
class PaintMenu;
class RectTransform;

class ColorPicker : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    bool isSelecting = false;
    Ref<RectTransform> pickerObj;  // the marker, a child of the wheel anchored at its lower-left
    Ref<PaintMenu> myPaintMenu;
    Ref<Image> imgColorPick;         // the wheel; its sprite's texture is read
    Ref<RectTransform> thisRect;     // null: this object's
    float sizeColorPickBigDIV2 = 0;  // half the wheel's size, screen pixels
    Ref<Canvas> myCanvas;            // null: the wheel's own canvas

    void OnClickDown();
    // The colour under a screen point (pixels, bottom-left origin).
    void OnGetColor(const Vector2& screenPoint);
    void OnClickUp();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

private:
    void setGarageFlag(bool on);
};

}  // namespace sp
