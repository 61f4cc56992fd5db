#pragma once
// A scroll view: `content` (usually taller than the view) moves inside `viewport`
// (default: this element) when dragged or scrolled with the wheel. Clamped movement
// keeps the content covering the view; the viewport clips what lies outside it.
// Positions are normalised 0..1 (vertical: 0 bottom, 1 top).
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace sp {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 20.0f;  // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;

    RectTransform* viewRect() const;
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    Vector2 calculateOffset(const Vector2& delta) const;
    void setContentPosition(Vector2 pos);
    Vector2 viewLocal(const Vector2& screen) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 prevPosition_;
    bool havePrev_ = false;
};

}  // namespace sp
