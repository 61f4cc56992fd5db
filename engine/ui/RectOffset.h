#pragma once
// Inner or outer margins of a style, in pixels.
#include "engine/math/Rect.h"

namespace sp {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    // The rect shrunk by the offsets (padding applied).
    constexpr Rect Remove(const Rect& r) const {
        return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
    }
    constexpr Rect Add(const Rect& r) const {
        return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()};
    }
};

constexpr bool operator==(const RectOffset& a, const RectOffset& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

}  // namespace sp
