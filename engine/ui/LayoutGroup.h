#pragma once
// Stacks the active child elements of its object top to bottom (vertical) or left to
// right (horizontal) with padding and spacing, as rows of a list. Children keep their
// own size along the stacking axis; across it they stretch to the group (childExpand)
// or keep their size aligned by childAlignment. With fitContent the group resizes
// itself along the stacking axis to hold every child (a scroll view's content).
// The canvas walk arranges groups every frame before drawing their children.
#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextEnums.h"

namespace sp {

class LayoutGroup : public Component {
public:
    bool vertical = true;
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childExpand = true;
    bool fitContent = false;

    void Arrange();

    void OnEnable() override;
    void OnDisable() override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() { vertical = true; }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() { vertical = false; }
};

}  // namespace sp
