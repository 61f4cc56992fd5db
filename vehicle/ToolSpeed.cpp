/*
 * Draws the car's speed as a label at the bottom of the screen. The spawn event supplies the car,
 * and Start fixes the text size and rectangle once from the screen size, so a later resize doesn't
 * move the label. OnGUI then draws it only while there is a car and no dialog is up.
 */
#include "vehicle/ToolSpeed.h"

#include <string_view>

#include <cmath>
#include <cstdio>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "vehicle/CarPhysics.h"

namespace sp {

std::string ToolSpeed::FormatSpeed(float kmh) {
    return Utils::FixedText(kmh, 1);  // a car creeping backwards reads 0.0, not "-0.0"
}

void ToolSpeed::Awake() { myGui = PartnerRef<IControlSizes>::On(GameObject::Find("GuiControl")); }

void ToolSpeed::OnEnable() {
    subscription_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) {
            if (!p) return;
            myAircraft = p->GetComponent<CarPhysics>();
            // The physics component may sit on a child of the spawned object.
            if (!myAircraft) myAircraft = p->GetComponentInChildren<CarPhysics>();
        },
        this);
}

void ToolSpeed::OnDisable() {
    // A zero id means no subscription, so a repeated disable is harmless.
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
}

float ToolSpeed::pad32() const {
    if (myGui) return myGui->pad32();
    // No control layer: the margin it keeps on an ordinary screen.
    return 32.0f * Config::WidthRatio;
}

void ToolSpeed::Start() {
    tailleTexte = Mathf::RoundToInt(Config::WidthRatio * 20);
    const float t = float(tailleTexte);
    // Ten text heights wide and centred, with a quarter of the margin below. On 800 x 480 at ratio
    // 1 with the fallback margin of 32, the text size is 20 and the rectangle is x 300, y 452, 200
    // x 20.
    rectLabel = Rect(float(Screen::width()) / 2 - 5 * t, float(Screen::height()) - t - pad32() * 0.25f, 10 * t, t);
}

bool ToolSpeed::dialogUp() {
    // A new step that shows a dialog needs a case here, or the speed is drawn over it.
    switch (Config::Step) {
        case Config::stepPause:
        case Config::stepPauseLowFps:
        case Config::stepShowMissions:
        case Config::stepLoadingMission:
        case Config::stepWinMission:
        case Config::stepFinFailed:
        case Config::stepRefuel: return true;
        default: return false;
    }
}

void ToolSpeed::OnGUI() {
    GUI::SetSkin(Config::guiskin);
    GUISkin* skin = GUI::skin();
    if (!skin) return;
    GUIStyle& style = skin->GetStyle("GameLabelSpeed");
    // The size is set on the skin's own style, through the reference, and just once; this happens
    // even before a car exists.
    if (!initFont) {
        style.fontSize = tailleTexte;
        initFont = true;
    }
    // Never over a dialog: the pause, mission list, briefing, win, lost and refuel boxes.
    if (!myAircraft || dialogUp()) return;
    GUI::Label(rectLabel, FormatSpeed(myAircraft->Speed * Config::SpeedAdjust), style);
}

}  // namespace sp
