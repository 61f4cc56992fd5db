#pragma once
// Strips the garage stage of its costly extras on slow devices: when created it removes
// every object of `details`. The quality switches record the chosen lighting path; our
// renderer has a single forward path and no per-pixel light budget, so they change
// nothing on screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;

class DetailShow : public Component {
public:
    std::vector<Ref<GameObject>> details;
    int pixelLightCount = 0;
    bool vertexLit = false;

    void Awake() override;
    void setLowQuality();
    void setHighQuality();
};

}  // namespace sp
