#pragma once
// The free-drive dashboard: the car's speed in km/h, the fuel gauge and the mission
// counter button that opens the mission list. It keeps the odometer (Config::DistanceKM)
// and burns fuel while the player drives freely; an empty tank is refilled and the
// refuel stop of the mission flow opens. The car comes from the player-spawned event.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/GUIStyle.h"
#include "vehicle/IControlSizes.h"
#include "vehicle/IDashboardFlow.h"
#include "vehicle/PartnerRef.h"

namespace sp {

class Button;
class CarPhysics;
class GameObject;
class Slider;
class Text;
class Texture;

class ToolBoard : public Component {
public:
    // Odometer per metre of driving (the game's kilometre scale) and fuel per metre.
    static constexpr float OdometerRate = 0.003f;
    static constexpr float FuelRate = 1.5e-4f;
    // The mission button blinks this long after the dashboard starts (countM runs at 2/s).
    static constexpr float BlinkEnd = 40.0f;
    static constexpr int CatalogueSize = 24;

    bool isInit = false;
    PartnerRef<IControlSizes> myGui;  // the control layer on "GuiControl"
    Rect rectLabelSpeed, rectImgSpeed, rectMissions, rectTexture, rectTextureFill;
    Ref<CarPhysics> myAircraft;
    bool initFont = false;
    int tailleTexte = 0;
    std::shared_ptr<Texture> JaugeFuel, JaugeFill, SpeedTxt, DistTxt;
    float fillwaterMax = 0;
    float fillwaterMin = 0;
    float FillFuelCL = 1;
    std::shared_ptr<Texture> missionNormal, missionActive;
    int countDisable = -1;
    float countM = 0;
    bool mActive = false;
    bool warnMission = true;
    bool warnMissionGUI = true;
    Ref<Button> missionBtn;
    Ref<Text> missionText;
    Ref<Text> speedText;
    Ref<Slider> fuelSlider;
    GUIStyle missionBTStyle;  // the skin's "MissionsBT" as last set

    void Init();
    void ShowCarSpeed();
    void OnClickMission();
    // A full tank, saved at once.
    void Refill();

    // Missions of the catalogue with at least one star: the mission flow's count, else
    // counted from the stored stars.
    int MissionsFinished();
    // The mission flow on "Missions", when there is one.
    IDashboardFlow* missionFlow();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnGUI() override;

private:
    float speed() const;
    void onPlayerSpawned(GameObject* player);
    int subscription_ = 0;
    int clickListener_ = 0;
    PartnerRef<IDashboardFlow> flow_;
};

}  // namespace sp
