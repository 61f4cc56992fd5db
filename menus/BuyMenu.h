#pragma once
// The coins panel of the garage: its rate button can be pressed only while the player
// has never opened the rating page.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Button;

class BuyMenu : public Component {
public:
    Ref<Button> rateButton;
    void OnEnable() override;
};

}  // namespace sp
