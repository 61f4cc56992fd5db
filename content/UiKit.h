#pragma once
// Widget helpers the menu scenes share (the main menu, the garage and its shops, the mission
// dialogs): the rounded pictures they nine-slice and the few ways they make canvases, images,
// labels, buttons and groups.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace sp {

class Button;
class Canvas;
class Component;
class Image;
class RectTransform;
class Sprite;
class Texture2D;

namespace ui {

// The menus' palette.
inline const Color kWhite{0.96f, 0.97f, 1.0f, 1.0f};
inline const Color kGrey{0.66f, 0.71f, 0.80f, 1.0f};
inline const Color kGold{1.0f, 0.80f, 0.25f, 1.0f};
inline const Color kOrange{1.0f, 0.62f, 0.12f, 1.0f};
inline const Color kGreen{0.15f, 0.70f, 0.36f, 1.0f};
inline const Color kBlueButton{0.17f, 0.30f, 0.55f, 1.0f};

// A clamped, bilinear texture of w x h pixels, still to be filled.
std::shared_ptr<Texture2D> newTexture(int w, int h, const std::string& name);
// Alpha coverage of a rounded square of `size` pixels with corner radius `r`.
std::shared_ptr<Texture2D> roundedTexture(int size, float r, const std::string& name);
// The outline of the same square, `line` pixels wide (selection frames).
std::shared_ptr<Texture2D> frameTexture(int size, float r, float line, const std::string& name);

// The pictures a menu scene makes once per build, named after the scene: a rounded box to
// nine-slice, a disc and a rounded outline (selection frames); and how far a button keeps
// its text off its left and right edges.
struct Kit {
    std::shared_ptr<Sprite> rounded, disc, frame;
    float textInset = 6;
};
Kit makeKit(const std::string& prefix, float textInset = 6);

// A screen-space canvas laid out on the 800 x 480 design grid; the design rows always fit,
// wide screens get more width.
Canvas* designCanvas(const std::string& name);

RectTransform* rectOf(const Component* c);
// Places an element: its `pivot` at `pos` from the `anchor` point of its parent.
RectTransform* place(Component* c, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot);
// A container filling its parent.
RectTransform* group(Component* parent, const std::string& name);
// An image; a sprite with a border is nine-sliced unless `sliced` is false.
Image* image(Component* parent, const std::string& name, const std::shared_ptr<Sprite>& sprite, Color color,
             bool sliced = true);
// A full-screen shade behind a panel or dialog; it also keeps clicks from what lies under it.
Image* dim(Component* parent, Color color);
// A one-line label that does not take clicks and may run past its rect.
Text* label(Component* parent, const std::string& name, const std::string& s, int size, Color color,
            TextAnchor align = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal);
// A rounded button with its bold white text; `onClick` may be empty.
Button* button(const Kit& kit, Component* parent, const std::string& name, const std::string& text, Color color,
               int fontSize, std::function<void()> onClick);

// A click handler calling `fn` on the object behind `r` while it still exists.
template <class T>
std::function<void()> call(const Ref<T>& r, void (T::*fn)()) {
    return [r, fn] {
        if (T* p = r.get()) (p->*fn)();
    };
}

}  // namespace ui
}  // namespace sp
