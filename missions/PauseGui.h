#pragma once
// The pause dialog (on "PauseBox"). askForPause toggles it: pausing freezes the game
// clock and the audio and hides the driving buttons; resuming brings back the step the
// game was in (the camera intro resumes as step 0). It also holds the in-game options:
// the steering mode (gyro, buttons, wheel), the left-hand layout and the quality, each
// stored in the preferences at once, and the retry, respawn, garage and home buttons.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "vehicle/IPauseMenu.h"

namespace sp {

class Button;
class GameObject;
class Image;
class ManageDialog;
class Misssion;
class RectTransform;
class ShowMiniMap;
class Slider;
class Sprite;
class Text;
class Toggle;

class PauseGui : public Component, public IPauseMenu {
public:
    // ----- scene data -----
    Ref<GameObject> allControl;     // "AllControls" (else the controls root of Config)
    Ref<GameObject> allGuiControl;  // the vehicle package's on-screen buttons
    Ref<Component> myGui;           // the control layer on "GuiControl"
    Ref<ShowMiniMap> miniMap;
    Ref<Text> textQuality, textControl, textRespawn;
    Ref<Button> btRetryingMission;
    Ref<Image> imgCtrlButton, imgCtrlWheel, imgCtrlGyro;
    std::shared_ptr<Sprite> ctrlButton1, ctrlButton2, ctrlWheel1, ctrlWheel2, ctrlGyro1, ctrlGyro2;
    Ref<Toggle> optLefthand;
    Ref<Slider> sliderQuality;
    Ref<GameObject> IASi6;
    Ref<RectTransform> i6Ads;
    Ref<Button> btResume, btRespawn, btGarage, btHome;
    std::vector<Ref<Misssion>> misssions;  // the spot triggers; the mission list's when empty
    Ref<ManageDialog> myDialogs;

    void askForPause() override;
    void InitPauseDiag();

    // ----- buttons -----
    void onClickGyro();
    void onClickButtons();
    void onClickWheel();
    void onLeftHand(bool on);
    void onQuality(float v);
    void onClickResume();
    void onClickRetryMission();
    void onClickRespawn();
    void onClickGarage();
    void onClickHome();

    // Slider value -> quality level: below 1/3 low (-1), above 2/3 high (1), else normal.
    static int QualityFromSlider(float v);
    static float SliderFromQuality(int q);
    static const char* QualityText(int q);

    void Awake() override;
    void Start() override;

private:
    void selectControl(int mode);
    void setI6Rect();
    void showSpots();
};

}  // namespace sp
