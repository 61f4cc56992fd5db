#pragma once
// An on/off switch: a click flips isOn and runs onValueChanged(isOn). The `graphic`
// (a check mark) is shown only while on.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace sp {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the state; listeners run only when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void showGraphic();
    bool isOn_ = true;
};

}  // namespace sp
