#pragma once
// A value between minValue and maxValue picked by pressing or dragging along the
// slider. fillRect (the bar) and handleRect (the knob) follow the value through their
// anchors; the drag area is the handle's parent rect (else the fill's parent, else
// the slider's own rect). onValueChanged runs when the value changes.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace sp {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return clampValue(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }

    // Moves the fill and handle to the current value.
    void UpdateVisuals();

private:
    float clampValue(float v) const;
    void dragTo(const Vector2& screen);
    RectTransform* dragArea() const;
    float value_ = 0.0f;
};

}  // namespace sp
