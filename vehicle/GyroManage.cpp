/*
 * Switches two light bars and a siren together, with isActive as the record of their state.
 * SetGyro flips whatever that record says, while SetForceGyro imposes a state regardless of it and
 * also updates the control layer's button picture.
 */
#include "vehicle/GyroManage.h"

#include "engine/core/GameObject.h"
#include "vehicle/Gyrophare.h"
#include "vehicle/Siren.h"

namespace sp {

void GyroManage::Awake() {
    if (!myGui) myGui = PartnerRef<IControlLayer>::On(GameObject::Find("GuiControl"));
}

void GyroManage::Start() { SetForceGyro(isActive); }

void GyroManage::bars(bool on) {
    if (Gyrophare* g = gyro1.get()) g->SetActive(on);
    if (Gyrophare* g = gyro2.get()) g->SetActive(on);
}

bool GyroManage::SetGyro() {
    if (isActive) {
        bars(false);
        if (Siren* s = audioSiren.get()) s->Stop();
    } else {
        bars(true);
        if (Siren* s = audioSiren.get()) s->Play();
    }
    isActive = !isActive;
    return isActive;
}

void GyroManage::SetForceGyro(bool onoff) {
    // The picture flag is the inverse of the lights: switching them on sends false.
    if (IControlLayer* g = myGui.get()) g->RefreshBreakTexture(!onoff);
    bars(onoff);
    if (Siren* s = audioSiren.get()) {
        if (onoff) s->Play();
        else s->Stop();
    }
    isActive = onoff;
}

}  // namespace sp
