#pragma once
// The sun: a directional light shining along its object's +Z. The renderer uses one
// sun, RenderSettings::sun() when set, else the brightest enabled directional light.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace sp {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights (not drawn yet; kept for the game's data)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sp
