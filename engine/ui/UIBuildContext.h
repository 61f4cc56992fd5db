#pragma once
// What the canvas walk knows about one element while recording its graphics.
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace sp {

class Canvas;

struct UIBuildContext {
    const Canvas* canvas = nullptr;
    RectTransform::Frame frame;  // the element's rect (local, y up) and local -> screen
    float alpha = 1;             // canvas groups above, multiplied
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clip = false;  // screen scissor from masks above
    Rect clipRect;
    int sortingOrder = 0;
    float scaleFactor = 1;  // canvas scale
    int* sequence = nullptr;
    std::string owner;
};

}  // namespace sp
