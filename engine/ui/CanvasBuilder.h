#pragma once
// Walks one canvas: arranges layout groups, combines canvas groups and masks down the
// hierarchy, records every visible graphic's commands and notes the graphics that can
// be hit by pointers (in drawing order, so the last one is on top).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICommand.h"

namespace sp {

class Canvas;

struct UIHitTarget {
    Ref<Graphic> graphic;
    RectTransform::Frame frame;
    bool clip = false;
    Rect clipRect;
    int sortingOrder = 0;
};

class CanvasBuilder {
public:
    static void Build(Canvas& canvas, std::vector<UICommand>& out, std::vector<UIHitTarget>& hits, int& sequence);
};

}  // namespace sp
