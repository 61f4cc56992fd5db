#pragma once
// Base of the interactive widgets: the interactable switch (combined with the canvas
// groups above), the pressed / hovered state and the colour tint it puts on its
// target graphic (normal, highlighted, pressed, disabled).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace sp {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the Graphic on the same object
    ColorBlock colors;

    // interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_ > 0; }
    bool isHovered() const { return hovered_; }
    Graphic* target() const;
    // The tint for the current state.
    Color CurrentTint() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    // Pushes the state tint to the target graphic (the canvas walk calls it each frame).
    void ApplyTint();

private:
    int pressed_ = 0;
    bool hovered_ = false;
};

}  // namespace sp
