#pragma once
// The second speed read-out: km/h with one decimal, centred at the bottom of the
// screen, drawn in the immediate-mode pass. The car comes from the player-spawned event.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "vehicle/IControlSizes.h"
#include "vehicle/PartnerRef.h"

namespace sp {

class CarPhysics;
class GameObject;

class ToolSpeed : public Component {
public:
    PartnerRef<IControlSizes> myGui;  // the control layer on "GuiControl"
    Ref<CarPhysics> myAircraft;
    bool initFont = false;
    Rect rectLabel;
    int tailleTexte = 0;

    // "F1": one decimal.
    static std::string FormatSpeed(float kmh);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnGUI() override;

private:
    float pad32() const;
    int subscription_ = 0;
    // A dialog of the mission flow is on screen.
    static bool dialogUp();
};

}  // namespace sp
