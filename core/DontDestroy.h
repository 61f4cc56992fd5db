#pragma once
// Keeps its object (and its children) across scene loads.
#include "engine/core/Component.h"

namespace sp {

class DontDestroy : public Component {
public:
    void Awake() override;
};

}  // namespace sp
