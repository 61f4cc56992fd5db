#pragma once
// Delivers pointer events to the retained widgets: the topmost hit graphic under each
// pointer (canvas groups that do not block raycasts are skipped) and the nearest
// component above it that handles the event. A click needs the press and the release
// on the same handler; a drag that takes the pointer to another handler cancels it.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/UIPointers.h"

namespace sp {

class EventRouter {
public:
    static constexpr float kDragThreshold = 10.0f;  // pixels

    void Process(const std::vector<UIPointer>& pointers, const std::vector<UIHitTarget>& hits, float scrollDelta);
    void Reset();
    // The game object under a screen point (GUI space), topmost first; null if none.
    static GameObject* HitTest(const std::vector<UIHitTarget>& hits, const Vector2& p);
    // Whether the pointer is pressing or hovering a retained widget.
    bool IsPointerOverUI(int pointerId) const;

private:
    struct State {
        Ref<Component> press, drag, hover;
        bool dragging = false;
        bool eligibleForClick = false;
        bool over = false;
        Vector2 pressPosition;
    };
    std::map<int, State> states_;
};

}  // namespace sp
