/*
 * Finds where an element sits by composing frames down the hierarchy, and converts between its
 * local units and screen pixels. GetFrame asks FrameOf for the parent's frame, which calls
 * GetFrame on the next element up until a root canvas or the screen ends the recursion. No frame
 * is stored here, so each query walks the chain again and sees changed fields at once.
 * SetLocalPosition and SetSizeWithCurrentAnchors solve the layout sums backwards, so set the
 * anchors first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace sp {

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(const std::string& name, Component* parent) {
    return Create(name, parent ? parent->transform() : nullptr);
}

namespace {
RectTransform::Frame screenFrame() {
    RectTransform::Frame f;
    float w = float(Screen::width()), h = float(Screen::height());
    f.rect = Rect(-w * 0.5f, -h * 0.5f, w, h);
    Matrix4x4 m = Matrix4x4::identity();
    // Flips y and moves the origin from the centre to the top-left. On an 800x600 screen local
    // (-400, 300) becomes pixel (0, 0).
    m.m[5] = -1;
    m.m[12] = w * 0.5f;
    m.m[13] = h * 0.5f;
    f.world = m;
    return f;
}
}  // namespace

RectTransform::Frame RectTransform::FrameOf(const Transform* t) {
    if (!t) return screenFrame();
    GameObject* go = t->gameObject();
    // Tested before the RectTransform, because a root canvas supplies its own frame and ends the
    // climb.
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->RootFrame();
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->GetFrame();
    // An object with neither component passes its parent's frame through, so its own position,
    // rotation and scale don't affect the layout.
    return FrameOf(t->parent());
}

RectTransform::Frame RectTransform::GetParentFrame() const { return FrameOf(transform()->parent()); }

RectTransform::Frame RectTransform::GetFrame() const {
    if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->RootFrame();
    return ComputeFrame(GetParentFrame());
}

Vector2 RectTransform::anchorReference(const Rect& p) const {
    Vector2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // With split anchors the reference lies between them at the pivot's fraction: a parent from x
    // -100 to 100, anchors 0 and 1 and pivot 0.25 give -50.
    return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = anchorReference(GetParentFrame().rect) + anchoredPosition;
    return {p.x, p.y, transform()->localPosition().z};
}

void RectTransform::SetLocalPosition(const Vector3& p) {
    // Inverse of localPosition for x and y; p.z is ignored.
    anchoredPosition = Vector2(p.x, p.y) - anchorReference(GetParentFrame().rect);
}

RectTransform::Frame RectTransform::ComputeFrame(const Frame& parent) const {
    const Rect& p = parent.rect;
    Vector2 size{(anchorMax.x - anchorMin.x) * p.width + sizeDelta.x,
                 (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y};
    Vector2 pos = anchorReference(p) + anchoredPosition;
    Frame f;
    // The pivot is the local origin, so the rotation and scale below turn and grow the element
    // around it.
    f.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    const Transform* t = transform();
    Matrix4x4 local = Matrix4x4::TRS({pos.x, pos.y, 0}, t->localRotation(), t->localScale());
    f.world = parent.world * local;
    return f;
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    Frame f = GetFrame();
    const Rect& r = f.rect;
    const Vector3 c[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) {
        Vector3 q = f.world.MultiplyPoint3x4(c[i]);
        out[i] = {q.x, q.y};
    }
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    // Takes minima and maxima over all four corners, since rotation and the y flip change which
    // corner is lowest.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenToLocal(const Vector2& s) const {
    Vector3 q = GetFrame().world.inverse().MultiplyPoint3x4({s.x, s.y, 0});
    return {q.x, q.y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& s) const {
    Frame f = GetFrame();
    // Testing in local space keeps the hit exact for a rotated element, where screenRect would be
    // too large.
    Vector3 q = f.world.inverse().MultiplyPoint3x4({s.x, s.y, 0});
    return f.rect.Contains({q.x, q.y});
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 d = v - offsetMin();
    sizeDelta -= d;
    // Moves the pivot just enough to hold the upper-right corner still. With size 100, pivot 0.5
    // and position 0, changing the offset from -50 to -30 gives size 80 and position 10, and
    // offsetMax stays 50.
    anchoredPosition += Vector2(d.x * (1 - pivot.x), d.y * (1 - pivot.y));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Vector2(d.x * pivot.x, d.y * pivot.y);
}

void RectTransform::Stretch(float left, float right, float top, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    // Insets point inwards, hence the minus signs. Insets of 10 left and 20 right leave
    // sizeDelta.x at -30.
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(const Vector2& anchor, const Vector2& pos, const Vector2& size, const Vector2& pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = pos;
    sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Frame p = GetParentFrame();
    // Subtracts the span the anchors already give: size 150 in a parent 200 wide with anchors 0
    // and 1 stores -50.
    if (axis == Axis::Horizontal) sizeDelta.x = size - p.rect.width * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - p.rect.height * (anchorMax.y - anchorMin.y);
}

Vector3 RectTransform::localScale() const { return transform()->localScale(); }
void RectTransform::SetLocalScale(const Vector3& s) { transform()->SetLocalScale(s); }
float RectTransform::rotationZ() const { return transform()->localEulerAngles().z; }
// Replaces the whole rotation, so any tilt about x or y is lost.
void RectTransform::SetRotationZ(float deg) { transform()->SetLocalRotation(Quaternion::Euler(0, 0, deg)); }

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<RectTransform>()) return r;
    return nullptr;
}

}  // namespace sp
