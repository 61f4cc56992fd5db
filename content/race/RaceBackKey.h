#pragma once
// The back key (Escape, a gamepad's Back) in a race: leaves for the race menu.
#include "engine/core/Component.h"

namespace sp {

class RaceBackKey : public Component {
public:
    void Update() override;

private:
    bool leaving_ = false;
};

}  // namespace sp
