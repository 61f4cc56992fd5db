/*
 * Works out how canvas units map to screen pixels. scaleFactor is the base: size divides the
 * screen by it, and RootFrame builds the root rectangle and matrix from both. A nested canvas
 * takes its scale from the outermost one above it. Enabling and disabling add the canvas to the UI
 * module and take it out.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIModule.h"

namespace sp {

Canvas* Canvas::Create(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go->AddComponent<Canvas>();
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas() ? rootCanvas()->scaleFactor() : 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 1e-4f && std::isfinite(constantScaleFactor) ? constantScaleFactor : 1.0f;
    float w = float(Screen::width()), h = float(Screen::height());
    float rw = referenceResolution.x, rh = referenceResolution.y;
    // The negated tests catch NaN too. Falling back to 1 keeps size from dividing by zero.
    if (!(rw > 0) || !(rh > 0) || !(w > 0) || !(h > 0)) return 1.0f;
    if (screenMatch == CanvasScreenMatch::Expand) return std::fmin(w / rw, h / rh);
    float m = std::isfinite(matchWidthOrHeight) ? std::fmin(1.0f, std::fmax(0.0f, matchWidthOrHeight)) : 0.0f;
    // Blending logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 at m = 0.5
    // give logs 1 and -1, so the scale is 1, where a plain average would give 1.25.
    float lw = std::log2(w / rw), lh = std::log2(h / rh);
    return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

// The walk doesn't stop at the first canvas found, so the outermost one wins.
Canvas* Canvas::rootCanvas() const {
    const Canvas* found = this;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return const_cast<Canvas*>(found);
}

RectTransform::Frame Canvas::RootFrame() const {
    // Local origin at the canvas centre (its pivot), y up, like every other element.
    RectTransform::Frame f;
    float s = scaleFactor();
    Vector2 sz = size();
    f.rect = Rect(-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y);
    Matrix4x4 m = Matrix4x4::identity();
    m.m[0] = s;
    // Negative because canvas y points up and screen y down. On a 1920 x 1080 screen at scale 2.4
    // the canvas is 800 x 450, and its top edge, y = 225, lands on 540 - 540 = 0.
    m.m[5] = -s;
    m.m[12] = float(Screen::width()) * 0.5f;
    m.m[13] = float(Screen::height()) * 0.5f;
    f.world = m;
    return f;
}

void Canvas::OnEnable() { UIModule::GetOrCreate(runtime()).Register(this); }

void Canvas::OnDisable() {
    if (UIModule* m = UIModule::Of(runtime())) m->Unregister(this);
}

}  // namespace sp
