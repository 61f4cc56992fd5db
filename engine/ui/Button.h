#pragma once
// A clickable widget: onClick runs its listeners once per click (press and release
// over the button), only while the button is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace sp {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (a key, the bot), with the same interactable check.
    void Press();
};

}  // namespace sp
