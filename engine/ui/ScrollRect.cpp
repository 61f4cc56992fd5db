/*
 * Moves the content rect under a view by writing its anchoredPosition. Drags, the wheel and
 * inertia each propose a position, correct it with calculateOffset and hand it to
 * setContentPosition, which raises onValueChanged; the normalised setters clamp their input
 * instead. Bounds are compared in the view's local space and rebuilt from the current transforms
 * on each call. LateUpdate measures velocity while a drag runs and coasts on it once OnEndDrag has
 * cleared dragging_.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace sp {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::viewLocal(const Vector2& screen) const {
    RectTransform* v = viewRect();
    return v ? v->ScreenToLocal(screen) : screen;
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    RectTransform* v = viewRect();
    Bounds b;
    if (!v) return b;
    Rect r = v->rect();
    b.min = {r.xMin(), r.yMin()};
    b.max = {r.xMax(), r.yMax()};
    return b;
}

// Takes the content's screen corners back through the view's inverse matrix, so any scale between
// the two is included. Without content or view the result is a default Bounds.
ScrollRect::Bounds ScrollRect::contentBounds() const {
    Bounds b;
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return b;
    Vector2 corners[4];
    c->GetScreenCorners(corners);
    Matrix4x4 inv = v->GetFrame().world.inverse();
    for (int i = 0; i < 4; ++i) {
        Vector3 q = inv.MultiplyPoint3x4({corners[i].x, corners[i].y, 0});
        Vector2 p{q.x, q.y};
        if (i == 0) b.min = b.max = p;
        b.min = Vector2::Min(b.min, p);
        b.max = Vector2::Max(b.max, p);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Bounds view = viewBounds();
    Vector2 size = b.size(), center = (b.min + b.max) * 0.5f;
    for (int a = 0; a < 2; ++a) {
        float excess = view.size()[a] - size[a];
        if (excess > 0) {
            // The padding grows away from the pivot, which stays put. With a view of 0..100 and
            // content at 60..100 with pivot 1, excess is 60 and the centre drops from 80 to 50,
            // giving 0..100.
            center[a] -= excess * (c->pivot[a] - 0.5f);
            size[a] = view.size()[a];
        }
    }
    b.min = center - size * 0.5f;
    b.max = center + size * 0.5f;
    return b;
}

// Returns the correction to add after moving the content by delta. View 0..100 and content
// -50..100: a delta of 60 puts the lower edge at 10, so the offset is -10; a delta of -20 puts the
// upper edge at 80, so it is 20.
Vector2 ScrollRect::calculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds c = contentBounds(), v = viewBounds();
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float mn = c.min[a] + delta[a], mx = c.max[a] + delta[a];
        float maxOffset = v.max[a] - mx;
        float minOffset = v.min[a] - mn;
        if (minOffset < -0.001f) offset[a] = minOffset;
        else if (maxOffset > 0.001f) offset[a] = maxOffset;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vector2 pos) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) pos.x = c->anchoredPosition.x;
    if (!vertical) pos.y = c->anchoredPosition.y;
    // Listeners run only on a real change, so LateUpdate can call this each frame without flooding
    // them.
    if (pos.x != c->anchoredPosition.x || pos.y != c->anchoredPosition.y) {
        c->anchoredPosition = pos;
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    pointerStart_ = viewLocal(e.position);
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    // Measured from the drag's start, not the last event: a pointer that overshoots the end by 30
    // has to come back 30 before the content moves again.
    Vector2 pos = contentStart_ + (viewLocal(e.position) - pointerStart_);
    pos += calculateOffset(pos - content->anchoredPosition);
    setContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 d{0, -e.scrollDelta * scrollSensitivity};
    if (!vertical && horizontal) d = {e.scrollDelta * scrollSensitivity, 0};
    Vector2 pos = content->anchoredPosition + d;
    pos += calculateOffset(pos - content->anchoredPosition);
    setContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 pos = c->anchoredPosition;
    if (dragging_) {
        if (inertia && dt > 0 && havePrev_) {
            Vector2 v = (pos - prevPosition_) / dt;
            // Smooths the speed over several frames: at 60 frames a second a new sample weighs
            // 1/6.
            velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
        }
    } else {
        if (inertia && dt > 0 && velocity_.sqrMagnitude() > 1e-4f) {
            pos += velocity_ * dt;
            // The power makes the slowdown independent of frame rate: 0.135 over 1/60 s keeps
            // about 0.967 of the speed.
            float k = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            velocity_ *= k;
            if (velocity_.sqrMagnitude() < 1.0f) velocity_ = {};
        } else {
            velocity_ = {};
        }
        // Runs without velocity too, so content is pulled back in after a resize. Hitting an edge
        // stops the speed on that axis alone.
        Vector2 off = calculateOffset(pos - c->anchoredPosition);
        if (off.x != 0) velocity_.x = 0;
        if (off.y != 0) velocity_.y = 0;
        setContentPosition(pos + off);
    }
    prevPosition_ = c->anchoredPosition;
    havePrev_ = true;
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds c = contentBounds(), v = viewBounds();
    float hidden = c.size().y - v.size().y;
    if (hidden <= 0) return v.min.y > c.min.y ? 1.0f : 0.0f;
    return std::clamp((v.min.y - c.min.y) / hidden, 0.0f, 1.0f);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds c = contentBounds(), v = viewBounds();
    float hidden = c.size().x - v.size().x;
    if (hidden <= 0) return v.min.x > c.min.x ? 1.0f : 0.0f;
    return std::clamp((v.min.x - c.min.x) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* ct = content.get();
    if (!ct || !std::isfinite(value)) return;
    Bounds c = contentBounds(), v = viewBounds();
    float hidden = c.size().y - v.size().y;
    // Where the content's lower edge must go: view 0..100, content 150 tall and value 1 give -50,
    // so content at -20..130 moves by -30.
    float target = v.min.y - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vector2 pos = ct->anchoredPosition;
    pos.y += target - c.min.y;
    // setContentPosition ignores an axis that is switched off, so the flag is raised for the call.
    bool was = vertical;
    vertical = true;
    setContentPosition(pos);
    vertical = was;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* ct = content.get();
    if (!ct || !std::isfinite(value)) return;
    Bounds c = contentBounds(), v = viewBounds();
    float hidden = c.size().x - v.size().x;
    float target = v.min.x - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vector2 pos = ct->anchoredPosition;
    pos.x += target - c.min.x;
    bool was = horizontal;
    horizontal = true;
    setContentPosition(pos);
    horizontal = was;
}

}  // namespace sp
