/*
 * Paints small white shapes into textures and assembles widgets from them. insideRounded supplies
 * a depth per pixel, roundedTexture and frameTexture turn it into smooth alpha, and makeKit wraps
 * the results as sprites. The shapes are white so that an image's colour tints them. The widget
 * helpers build on each other: button puts a label on an image, and dim is an image stretched over
 * its parent.
 */
#include "content/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace sp::ui {

std::shared_ptr<Texture2D> newTexture(int w, int h, const std::string& name) {
    auto t = std::make_shared<Texture2D>(w, h, false);
    t->name = name;
    t->SetWrapMode(TextureWrapMode::Clamp);
    t->SetFilterMode(FilterMode::Bilinear);
    return t;
}

namespace {
// Depth of a pixel centre inside a rounded square's outer edge (negative outside).
float insideRounded(int x, int y, int size, float r) {
    float px = float(x) + 0.5f, py = float(y) + 0.5f;
    // The nearest point of the square inset by r; the distance to it gives round corners and
    // straight sides with one formula. r must not exceed half of size, or the clamp bounds cross.
    // In the middle the depth levels off at r.
    float cx = std::clamp(px, r, float(size) - r), cy = std::clamp(py, r, float(size) - r);
    return r - std::hypot(px - cx, py - cy);
}
}  // namespace

// Adding 0.5 to the depth spreads the edge over one pixel. With size 32 and r 10, pixel (0, 16)
// has depth 0.5 and alpha 1, while corner (0, 0) has about -3.4 and alpha 0. An r of half the size
// gives a disc.
std::shared_ptr<Texture2D> roundedTexture(int size, float r, const std::string& name) {
    auto t = newTexture(size, size, name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, Color(1, 1, 1, std::clamp(insideRounded(x, y, size, r) + 0.5f, 0.0f, 1.0f)));
    t->Apply(false);
    return t;
}

std::shared_ptr<Texture2D> frameTexture(int size, float r, float line, const std::string& name) {
    auto t = newTexture(size, size, name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = insideRounded(x, y, size, r);
            float a = std::clamp(d + 0.5f, 0.0f, 1.0f) * std::clamp(line - d + 0.5f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    t->Apply(false);
    return t;
}

Kit makeKit(const std::string& prefix, float textInset) {
    Kit k;
    // The 11-pixel border exceeds the corner radius of 10, so the curves stay in the unstretched
    // corners and only the 10 pixels between them stretch.
    k.rounded =
        Sprite::Create(roundedTexture(32, 10, prefix + "-rounded"), Rect(0, 0, 32, 32), Vector4(11, 11, 11, 11));
    k.disc = Sprite::Create(roundedTexture(64, 32, prefix + "-disc"));
    k.frame = Sprite::Create(frameTexture(32, 10, 3, prefix + "-frame"), Rect(0, 0, 32, 32), Vector4(11, 11, 11, 11));
    k.textInset = textInset;
    return k;
}

Canvas* designCanvas(const std::string& name) {
    Canvas* c = Canvas::Create(name);
    c->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    c->referenceResolution = {800, 480};
    // Scales by height alone: 1920 x 1080 gives 2.25 and about 853 units of width, but 1024 x 768
    // gives 1.6 and only 640, so side elements should be anchored to their side.
    c->matchWidthOrHeight = 1;
    return c;
}

RectTransform* rectOf(const Component* c) { return c->GetComponent<RectTransform>(); }

// The component must sit on an object with a RectTransform; the result is used unchecked.
RectTransform* place(Component* c, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) {
    RectTransform* rt = rectOf(c);
    rt->Place(anchor, pos, size, pivot);
    return rt;
}

RectTransform* group(Component* parent, const std::string& name) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

Image* image(Component* parent, const std::string& name, const std::shared_ptr<Sprite>& sprite, Color color,
             bool sliced) {
    Image* img = RectTransform::CreateWith<Image>(name, parent);
    img->sprite = sprite;
    // Falls back to Simple for a null sprite, which dim passes for a plain colour.
    img->type = sliced && sprite && sprite->hasBorder() ? ImageType::Sliced : ImageType::Simple;
    img->color = color;
    return img;
}

Image* dim(Component* parent, Color color) {
    Image* d = image(parent, "Dim", nullptr, color);
    rectOf(d)->Stretch();
    return d;
}

Text* label(Component* parent, const std::string& name, const std::string& s, int size, Color color, TextAnchor align,
            FontStyle style) {
    Text* t = RectTransform::CreateWith<Text>(name, parent);
    t->text = s;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->fontStyle = style;
    t->raycastTarget = false;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    return t;
}

Button* button(const Kit& kit, Component* parent, const std::string& name, const std::string& text, Color color,
               int fontSize, std::function<void()> onClick) {
    Image* bg = image(parent, name, kit.rounded, color);
    Button* b = bg->gameObject()->AddComponent<Button>();
    // An empty function is not added, because calling one would throw.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    Text* t = label(bg, "Text", text, fontSize, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    rectOf(t)->Stretch(kit.textInset, kit.textInset, 2, 2);
    return b;
}

}  // namespace sp::ui
