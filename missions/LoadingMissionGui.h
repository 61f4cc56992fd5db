#pragma once
// The mission briefing and the refuel screen (on "LoadingMissionBox"). The briefing
// shows the mission's number, name, best stars, laps, time, bonus and objective, then
// after 3.8 s swaps its waiting button for the go button (ManageMission's
// onClickLaunchMission). The refuel screen shows the odometer, the best speed and the
// bonus stars found, fills its bar over the same 3.8 s, then offers its go button
// (onClickLoadingRefuelEnd). The audio is paused while either is up. The briefing shows
// a banner; closing the refuel screen paces an interstitial.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Button;
class GameObject;
class Image;
class ManageDialog;
class Sprite;
class Text;
struct OneMission;

class LoadingMissionGui : public Component {
public:
    static constexpr float GoDelay = 3.8f;     // s before the go button shows
    static constexpr float DotsPeriod = 0.2f;  // s between two frames of the loading dots
    static constexpr int TypeBriefing = 0;
    static constexpr int TypeRefuel = 1;

    // ----- scene data -----
    Ref<Text> NbMission, NameMission, Label1, Label2, Label3, Objective, DriftPointGoal, DriftCoinsPrize;
    Ref<Text> Loading, LoadingFUEL, KMtext, Speedtext, Startext;
    Ref<Image> Star1, Star2, Star3;
    std::shared_ptr<Sprite> StarOn, StarOff;
    Ref<Button> BtGo, BtLoading, BtGoFUEL, BtLoadingFUEL;
    Ref<GameObject> UILoadingMission, UIRefuel;
    Ref<Image> foregroundProgress;
    Ref<ManageDialog> myDialogs;  // found on "GuiManager" when empty

    // ----- state -----
    float countLoading = 0;
    float countLoading2 = 0;
    int StepLoading = 0;
    int typeLoading = TypeBriefing;

    // Opens (yes) or closes the briefing (type 0) or the refuel screen (type 1).
    void showLoadingMission(bool yes, int type);
    bool isShowing() const { return showing_; }

    // "LOADING", "LOADING." ... by step 0..5 (or "REFUEL"...).
    static std::string LoadingText(int step, bool refuel);
    static std::string ObjectiveText(const OneMission& m);

    void Awake() override;
    void Update() override;

private:
    void fillBriefing(const OneMission& m);
    void fillRefuel();
    void setStars(int n);
    void showGoButton(bool go);
    bool showing_ = false;
};

}  // namespace sp
