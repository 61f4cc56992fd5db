#pragma once
// Root of a retained interface. Its elements are laid out in canvas units; with
// ScaleWithScreenSize a unit is (screen / referenceResolution) pixels, blending the
// width and height ratios logarithmically by matchWidthOrHeight (0 width, 1 height),
// so an 800 x 480 design fills a 1920 x 1080 screen at 2.4x (match 0) or 2.25x (1).
// Canvases are drawn by sortingOrder (lower first), then in the order they appeared;
// within a canvas, parents before children, siblings in order.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace sp {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize picks its ratio: blended by matchWidthOrHeight, or Expand, the
// smaller of the two, which keeps the whole reference rectangle on any screen shape.
enum class CanvasScreenMatch { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800.0f, 480.0f};
    float matchWidthOrHeight = 0.0f;
    CanvasScreenMatch screenMatch = CanvasScreenMatch::MatchWidthOrHeight;
    float constantScaleFactor = 1.0f;  // ConstantPixelSize
    // Drawn after the immediate-mode pass too, over everything (full-screen overlays such
    // as an ad); such canvases keep their sorting order among themselves.
    bool overImmediateGUI = false;

    // A new root canvas object (with its RectTransform).
    static Canvas* Create(const std::string& name = "Canvas", Transform* parent = nullptr);

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Canvas size in canvas units.
    Vector2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform::Frame RootFrame() const;

    void OnEnable() override;
    void OnDisable() override;
    // Creation order, the tie-break between equal sorting orders.
    int serial() const { return serial_; }

private:
    friend class UIModule;
    int serial_ = 0;
};

}  // namespace sp
