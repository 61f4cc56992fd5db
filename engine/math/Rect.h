#pragma once
// Axis-aligned rectangle in interface (screen) space: origin at the TOP-LEFT, x to the
// right, y DOWN, in pixels. (x, y) is the top-left corner; yMin is the top edge.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace sp {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Edge setters keep the opposite edge in place.
    constexpr void SetXMin(float v) {
        width += x - v;
        x = v;
    }
    constexpr void SetYMin(float v) {
        height += y - v;
        y = v;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetCenter(const Vector2& c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    constexpr void SetPosition(const Vector2& p) {
        x = p.x;
        y = p.y;
    }
    constexpr void SetSize(const Vector2& s) {
        width = s.x;
        height = s.y;
    }

    // Min edges inclusive, max edges exclusive, so tiled rects never both claim a point.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Maps a point to [0, 1] coordinates inside the rect (clamped), and back.
    static constexpr Vector2 PointToNormalized(const Rect& r, const Vector2& p) {
        return {r.width != 0.0f ? Mathf::Clamp01((p.x - r.x) / r.width) : 0.0f,
                r.height != 0.0f ? Mathf::Clamp01((p.y - r.y) / r.height) : 0.0f};
    }
    static constexpr Vector2 NormalizedToPoint(const Rect& r, const Vector2& n) {
        return {r.x + r.width * n.x, r.y + r.height * n.y};
    }
};

// Exact comparison: rects are layout values, not the result of long computations.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace sp
