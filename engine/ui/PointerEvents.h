#pragma once
// Pointer events of the retained interface and the handler interfaces a component
// implements to receive them (a Button is a click handler, a ScrollRect a drag handler).
// Positions are screen pixels in GUI space (origin top-left, y down).
#include "engine/math/Vector2.h"

namespace sp {

class GameObject;

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, else the touch's fingerId
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    float scrollDelta = 0;         // wheel steps, positive up
    GameObject* target = nullptr;  // object under the pointer (valid during the call)
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
    // false: dragging starts with the press (a slider), not after a few pixels.
    virtual bool useDragThreshold() const { return true; }
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace sp
