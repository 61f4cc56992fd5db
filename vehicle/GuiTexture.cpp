/*
 * Draws a texture through the immediate-mode interface, converting its bottom-left based rectangle
 * to the top-left based one drawing expects.
 */
#include "vehicle/GuiTexture.h"

#include "engine/core/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUI.h"

namespace sp {

Rect GuiTexture::ToGuiRect(const Rect& r) {
    // On a screen 600 high, y 20 with height 100 gives 480, and 480 gives 20 again.
    return Rect(r.x, float(Screen::height()) - r.y - r.height, r.width, r.height);
}

Rect GuiTexture::FromGuiRect(const Rect& r) { return ToGuiRect(r); }  // the flip is its own inverse

void GuiTexture::OnGUI() {
    if (!drawn || !texture) return;
    GUI::SetDepth(depth);
    GUI::SetColor(color);
    GUI::DrawTexture(ToGuiRect(pixelInset), texture.get());
}

}  // namespace sp
