/*
 * Keeps the fuel level and the odometer and shows them with the speed and the mission counter.
 * Awake loads the stored values, and the spawn event then supplies the car, sizes the layout
 * through Init and sets isInit, which Update waits for. Update changes the numbers each frame,
 * while FixedUpdate writes them to the text fields and the gauge. FillFuelCL is a fraction from 0
 * to 1 and is converted to gauge units only when shown.
 */
#include "vehicle/ToolBoard.h"

#include <cmath>
#include <limits>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/CarPhysics.h"

namespace sp {

namespace {

// A stored fuel level outside the tank (or not a number) is read as a full tank.
float sanePref(const char* key, float value, float lo, float hi, float fallback) {
    // Both ends of the range are accepted. NaN and infinity fail the first test, so they can't
    // spread into the running totals.
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    Debug::LogWarning(std::string("ToolBoard: preference \"") + key + "\" = " + std::to_string(value) +
                      " is out of range, using " + std::to_string(fallback));
    return fallback;
}

}  // namespace

IDashboardFlow* ToolBoard::missionFlow() {
    // Looked up again whenever the reference is empty, so a mission flow that appears later or is
    // replaced is still found.
    if (!flow_) flow_ = PartnerRef<IDashboardFlow>::On(GameObject::Find("Missions"));
    return flow_.get();
}

int ToolBoard::MissionsFinished() {
    if (IDashboardFlow* f = missionFlow()) return f->missionsFinished();
    int n = 0;
    for (const auto& m : Config::AllMissions)
        if (m && PlayerPrefs::GetInt("mission_" + std::to_string(m->Id), 0) > 0) ++n;
    return n;
}

void ToolBoard::Awake() {
    myGui = PartnerRef<IControlSizes>::On(GameObject::Find("GuiControl"));
    FillFuelCL = PlayerPrefs::GetFloat("fuel", 1);
    // Only a non-finite value or one above 1 takes the warning path; zero or less falls through to
    // the refill below, which also saves the full tank.
    if (!std::isfinite(FillFuelCL) || FillFuelCL > 1) FillFuelCL = sanePref("fuel", FillFuelCL, 0, 1, 1);
    if (FillFuelCL <= 0) {
        FillFuelCL = 1;
        PlayerPrefs::SetFloat("fuel", 1);
        PlayerPrefs::Save();
    }
    Config::DistanceKM =
        sanePref("distancekm", PlayerPrefs::GetFloat("distancekm", 0), 0, std::numeric_limits<float>::max(), 0);
    Config::MaxSpeed =
        sanePref("maxspeed", PlayerPrefs::GetFloat("maxspeed", 0), 0, std::numeric_limits<float>::max(), 0);
}

void ToolBoard::OnEnable() {
    subscription_ = EventManager::OnPlayerSpawned.Subscribe([this](GameObject* p) { onPlayerSpawned(p); }, this);
}

void ToolBoard::OnDisable() {
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
    // Counts from -1, so the first disable gives 0 and the second gives 1, where it stays. Update
    // ends the blinking once this is above 0.
    if (countDisable <= 0) ++countDisable;
}

void ToolBoard::onPlayerSpawned(GameObject* player) {
    if (!player) return;
    myAircraft = player->GetComponent<CarPhysics>();
    if (!myAircraft) myAircraft = player->GetComponentInChildren<CarPhysics>();
    // A fill-up of the car's tank from outside the refuel stop (the rewarded refuel)
    // fills the dashboard's tank, which is the one the game burns.
    if (CarPhysics* car = myAircraft.get())
        if (CarController* c = car->vehicleController.get()) {
            // The car's controller keeps this callback and may outlive the dashboard, so it holds
            // a checked reference instead of a bare this.
            Ref<ToolBoard> self(this);
            c->onFuelFilled = [self] {
                if (ToolBoard* t = self.get()) t->Refill();
            };
        }
    Init();
    isInit = true;
}

void ToolBoard::Start() {
    // The stored listener id keeps a second Start from adding the click handler twice.
    if (missionBtn && !clickListener_) clickListener_ = missionBtn->onClick.AddListener([this] { OnClickMission(); });
}

// Runs at each spawn and derives everything from WidthRatio. At ratio 1, w is 115.2, the text size
// 16 and the gauge runs from 26.1 to 110.25, a range of 84.15, so half a tank puts the slider at
// 42.075.
void ToolBoard::Init() {
    const float r = Config::WidthRatio;
    const float w = r * 256 * 0.45f;
    tailleTexte = Mathf::RoundToInt(r * 16);
    rectLabelSpeed = Rect(w * 0.296875f, rectImgSpeed.y, float(tailleTexte * 6), r * 50 * 0.45f);
    fillwaterMax = w * 0.95703125f;
    fillwaterMin = w * 0.2265625f;
    rectMissions = Rect(0, rectTexture.yMax() + r * 4, w, w * 0.5f);
    // The gauge's value is in these screen units, so its range follows the screen.
    if (fuelSlider) {
        fuelSlider->minValue = 0;
        fuelSlider->maxValue = fillwaterMax - fillwaterMin;
    }
}

void ToolBoard::Refill() {
    FillFuelCL = 1;
    PlayerPrefs::SetFloat("fuel", 1);
    PlayerPrefs::Save();
    if (fuelSlider) fuelSlider->SetValue(FillFuelCL * (fillwaterMax - fillwaterMin));
}

float ToolBoard::speed() const { return myAircraft ? myAircraft->Speed : 0.0f; }

void ToolBoard::Update() {
    if (!isInit) return;
    const float dt = Time::deltaTime();
    if (warnMission) {
        // countM gains 2 per second and odd whole numbers light the button, so it changes every
        // half second and stops after 20 seconds. This comes before the step check, so it blinks
        // outside driving too.
        mActive = (int(countM) % 2) == 1;
        countM += 2 * dt;
        if (countDisable > 0 || countM >= BlinkEnd) {
            mActive = false;
            warnMission = false;
        }
    }
    if (Config::Step != Config::stepInGame) return;
    // The absolute speed makes reversing count as distance and burn fuel as well. 100 metres add
    // 0.3 to the odometer and take 0.015 of the tank, so a full one lasts about 6667 metres.
    const float metres = Mathf::Abs(speed()) * dt;
    Config::DistanceKM += metres * OdometerRate;
    // The odometer runs during missions, but fuel burns only in free driving.
    if (Config::MissionStep != Config::mstepNone) return;
    FillFuelCL -= metres * FuelRate;
    if (FillFuelCL <= 0) {
        // Refilled and saved before the refuel stop opens, so the next frame doesn't find an empty
        // tank and open it again.
        FillFuelCL = 1;
        PlayerPrefs::SetFloat("fuel", 1);
        PlayerPrefs::Save();
        if (IDashboardFlow* f = missionFlow()) f->LoadingRefuel();
    }
}

void ToolBoard::FixedUpdate() { ShowCarSpeed(); }

void ToolBoard::ShowCarSpeed() {
    if (!myAircraft) return;
    if (Config::MissionStep == Config::mstepNone) {
        if (missionText)
            missionText->text =
                "Mission \n" + std::to_string(MissionsFinished()) + "/" +
                // Every mission counts, the second catalogue's too (24 when there is none).
                std::to_string(Config::AllMissions.empty() ? CatalogueSize : int(Config::AllMissions.size()));
        if (fuelSlider) fuelSlider->SetValue(FillFuelCL * (fillwaterMax - fillwaterMin));
    }
    const float s = myAircraft->Speed;
    if (s >= 0 && speedText) speedText->text = Utils::FixedText(s * Config::SpeedAdjust, 0) + " km/h";
}

void ToolBoard::OnClickMission() {
    if (Config::MissionStep != Config::mstepNone) return;
    if (IDashboardFlow* f = missionFlow()) f->onClickMissionsShow();
}

void ToolBoard::OnGUI() {
    GUI::SetDepth(2);
    GUI::SetSkin(Config::guiskin);
    GUISkin* skin = GUI::skin();
    // Font sizes depend on tailleTexte, so this waits for Init and then runs once. A text size of
    // 16 gives 13 for the distance style and 18 for the button.
    if (skin && !initFont && isInit) {
        skin->GetStyle("GameLabelSpeed").fontSize = tailleTexte;
        skin->GetStyle("GameLabelDist").fontSize = Mathf::RoundToInt(float(tailleTexte) * 0.8f);
        skin->GetStyle("MissionsBT").fontSize = Mathf::RoundToInt(float(tailleTexte) * 1.1f);
        initFont = true;
    }
    // warnMissionGUI outlasts warnMission by one pass. Update has cleared mActive by then, so that
    // last pass leaves the normal background in place.
    if (skin && warnMissionGUI) {
        GUIStyle& bt = skin->GetStyle("MissionsBT");
        bt.normal.background = mActive ? missionActive : missionNormal;
        missionBTStyle = bt;
        if (!warnMission) warnMissionGUI = false;  // the last background stays
    }
    if (SpeedTxt) GUI::DrawTexture(rectImgSpeed, SpeedTxt);
}

}  // namespace sp
