/*
 * Turns a press or drag on a round colour wheel into a paint colour. A press starts selecting and
 * raises the garage's colorPickActive flag; each pointer position, flipped from y down to y up, is
 * then mapped to a wheel pixel whose colour goes to the paint menu. Release, or being disabled in
 * mid-press, ends selecting and lowers the flag.
 */
#include "menus/ColorPicker.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/CamGarage.h"
#include "menus/PaintMenu.h"

namespace sp {

void ColorPicker::setGarageFlag(bool on) {
    if (PaintMenu* m = myPaintMenu.get())
        if (CamGarage* g = m->myGarage.get()) g->colorPickActive = on;
}

void ColorPicker::OnClickDown() {
    isSelecting = true;
    setGarageFlag(true);
}

void ColorPicker::OnClickUp() {
    isSelecting = false;
    setGarageFlag(false);
}

void ColorPicker::OnGetColor(const Vector2& screenPoint) {
    RectTransform* rt = thisRect ? thisRect.get() : GetComponent<RectTransform>();
    if (!rt) return;
    Canvas* canvas = myCanvas ? myCanvas.get() : rt->canvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    float h = rt->rect().width * scale * 0.5f;
    // A zero width would divide by zero below.
    if (!(h > 0)) return;
    sizeColorPickBigDIV2 = h;
    Rect sr = rt->screenRect();  // GUI space: y down
    // Bottom-left corner with y up: a screen height of 1080 and yMax of 900 give 180.
    Vector2 corner{sr.xMin(), float(Screen::height()) - sr.yMax()};
    Vector2 v{screenPoint.x - corner.x - h, screenPoint.y - corner.y - h};
    float len = v.magnitude();
    // Past the rim the point keeps its direction but lands at 98% of the radius.
    if (len > h) v = v / len * h * 0.98f;
    if (RectTransform* marker = pickerObj.get()) {
        marker->anchorMin = marker->anchorMax = {0, 0};
        marker->anchoredPosition = Vector2(h + v.x, h + v.y) / scale;
    }
    Image* wheel = imgColorPick ? imgColorPick.get() : GetComponent<Image>();
    auto tex = std::dynamic_pointer_cast<Texture2D>(wheel && wheel->sprite ? wheel->sprite->texture : nullptr);
    if (!tex) return;
    // Maps -h..h to 0..width: the centre of a 256-wide texture gives 128. A point exactly on the
    // rim can give 256, hence the clamp.
    int px = Mathf::RoundToInt((v.x / h + 1) * 0.5f * float(tex->width()));
    int py = Mathf::RoundToInt((v.y / h + 1) * 0.5f * float(tex->height()));
    Color c = tex->GetPixel(std::clamp(px, 0, tex->width() - 1), std::clamp(py, 0, tex->height() - 1));
    c.a = 1;
    if (PaintMenu* m = myPaintMenu.get()) m->SetColorPick(c);
}

void ColorPicker::OnPointerDown(PointerEventData& e) {
    OnClickDown();
    OnGetColor({e.position.x, float(Screen::height()) - e.position.y});
}

void ColorPicker::OnDrag(PointerEventData& e) {
    if (isSelecting) OnGetColor({e.position.x, float(Screen::height()) - e.position.y});
}

void ColorPicker::OnPointerUp(PointerEventData&) { OnClickUp(); }

void ColorPicker::OnDisable() {
    // Hidden under a finger (a tool switch): the garage must not stay frozen.
    if (isSelecting) OnClickUp();
}

}  // namespace sp
