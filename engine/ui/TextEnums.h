#pragma once
// Small enums shared by the immediate-mode styles and the retained Text.
#include "engine/math/Vector2.h"

namespace sp {

// Where text sits inside its rectangle (rows top to bottom, columns left to right).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Overflow draws text past its rectangle; Clip cuts it at the rectangle.
enum class TextClipping { Overflow, Clip };

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// 0, 0.5 or 1 along each axis (x to the right, y downwards).
constexpr Vector2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

constexpr bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
constexpr bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
constexpr FontStyle MakeFontStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                : (italic ? FontStyle::Italic : FontStyle::Normal);
}

}  // namespace sp
