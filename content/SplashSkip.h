#pragma once
// Lets the player skip the splash: a key, a click, a tap or a pad button opens the menu as
// soon as it has loaded (at once when it has), instead of waiting for the progress bar.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class SplashPanel;

class SplashSkip : public Component {
public:
    Ref<SplashPanel> panel;
    bool skipped() const { return skipped_; }

    void Update() override;

private:
    bool skipped_ = false;
};

}  // namespace sp
