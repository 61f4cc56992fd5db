#pragma once
// The scene's list of on-screen controls, for the input devices and the command layer to
// find: the throttle pad, the left/right pad, the steering wheel, the camera drag area,
// the lights button, the handbrake button, and the control layer and dialog manager.
// Exactly one per scene; found by type.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "vehicle/IControlLayer.h"
#include "vehicle/IDialogState.h"
#include "vehicle/PartnerRef.h"

namespace sp {

class GuiButton;
class GuiPad;
class GuiPadHorizontale;
class GuiPadVertical;
class GuiSteerWheel;

class GetButtons : public Component {
public:
    Ref<GuiPadVertical> padLeftPad;
    Ref<GuiPadHorizontale> padRightPad;
    Ref<GuiSteerWheel> padSteerPad;
    Ref<GuiPad> padCenterPad;
    Ref<GuiButton> buttonBreak;      // the lights and siren
    Ref<GuiButton> buttonHandbrake;  // optional
    PartnerRef<IControlLayer> myGui;
    PartnerRef<IDialogState> myDialogs;

    // The scene's one, hidden or not; null when there is none.
    static GetButtons* Find();
};

}  // namespace sp
