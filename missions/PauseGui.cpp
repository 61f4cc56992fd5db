/*
 * Switches the game between running and paused and applies the options offered in the pause
 * dialog. Config::Step tells askForPause which way to switch, and Config::LastStep keeps the step
 * to return to. Resume, retry and respawn go through that same toggle before doing their own work,
 * whereas garage and home restart the clock and load the menu scene. Option changes go to Config
 * and to the preferences together, and InitPauseDiag copies the Config values back into the
 * widgets at each pause.
 */
#include "missions/PauseGui.h"

#include "ads/Handler.h"
#include "core/Config.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "missions/ManageDialog.h"
#include "missions/ManageGUI.h"
#include "missions/ManageMission.h"
#include "missions/MissionsGui.h"
#include "missions/Misssion.h"
#include "missions/ShowMiniMap.h"
#include "platform/vehicle/DrivingButtons.h"

namespace sp {

namespace {

// The click belongs to a Button on the same object as the image; without an image or a Button
// nothing is bound.
void bindClick(Image* img, std::function<void()> fn) {
    if (!img) return;
    if (Button* b = img->gameObject()->GetComponent<Button>()) b->onClick.AddListener(std::move(fn));
}

void setText(const Ref<Text>& t, const char* s) {
    if (Text* p = t.get()) p->text = s;
}

}  // namespace

int PauseGui::QualityFromSlider(float v) {
    // Both limits themselves count as normal: 0.2 gives -1, 0.5 gives 0 and 0.9 gives 1.
    if (v < 1.0f / 3.0f) return -1;
    if (v > 2.0f / 3.0f) return 1;
    return 0;
}

// Returns a position that QualityFromSlider maps back to the same level: 0, 0.5 or 1.
float PauseGui::SliderFromQuality(int q) { return q < 0 ? 0.0f : (q > 0 ? 1.0f : 0.5f); }

const char* PauseGui::QualityText(int q) {
    return q < 0 ? "Quality : Low" : (q > 0 ? "Quality : High" : "Quality : Normal");
}

void PauseGui::Awake() {
    if (!myDialogs)
        if (GameObject* g = GameObject::Find("GuiManager")) myDialogs = g->GetComponent<ManageDialog>();
    bindClick(imgCtrlGyro.get(), [this] { onClickGyro(); });
    bindClick(imgCtrlButton.get(), [this] { onClickButtons(); });
    bindClick(imgCtrlWheel.get(), [this] { onClickWheel(); });
    if (Toggle* t = optLefthand.get()) t->onValueChanged.AddListener([this](bool on) { onLeftHand(on); });
    if (Slider* s = sliderQuality.get()) s->onValueChanged.AddListener([this](float v) { onQuality(v); });
    if (Button* b = btResume.get()) b->onClick.AddListener([this] { onClickResume(); });
    if (Button* b = btRetryingMission.get()) b->onClick.AddListener([this] { onClickRetryMission(); });
    if (Button* b = btRespawn.get()) b->onClick.AddListener([this] { onClickRespawn(); });
    if (Button* b = btGarage.get()) b->onClick.AddListener([this] { onClickGarage(); });
    if (Button* b = btHome.get()) b->onClick.AddListener([this] { onClickHome(); });
}

void PauseGui::Start() {
    Runtime& rt = runtime();
    // References set in the scene are kept; the searches in this method fill only the empty ones.
    if (!allControl) {
        if (GameObject* g = rt.FindObject("AllControls")) allControl = g;
        else allControl = Config::AllControl.get();
    }
    if (!allGuiControl)
        if (DrivingButtons* db = rt.FindObjectOfType<DrivingButtons>(true)) allGuiControl = db->gameObject();
    if (!myGui)
        if (GameObject* g = rt.FindObject("GuiControl")) myGui = g->GetComponent<ManageGUI>();
    if (!miniMap) miniMap = rt.FindObjectOfType<ShowMiniMap>(true);
    // This copies the list as it stands now, so spots added to the mission list later are not seen
    // here. If it is still empty, showSpots turns to the mission controller.
    if (misssions.empty())
        if (MissionsGui* list = rt.FindObjectOfType<MissionsGui>(true)) misssions = list->misssions;
}

void PauseGui::askForPause() {
    const int step = Config::Step;
    // After a failed mission the call only silences the audio; the step, the clock and the dialog
    // stay as they are.
    if (step == Config::stepFinFailed) {
        AudioListener::SetPause(true);
        return;
    }
    // In these steps the request is ignored, so LastStep never holds one of them.
    if (step == Config::stepLoadingMission || step == Config::stepWinMission || step == Config::stepRefuel) return;

    if (step == Config::stepPause) {
        if (GameObject* g = allControl.get()) g->SetActive(true);
        if (GameObject* g = allGuiControl.get()) g->SetActive(true);
        Config::showGUI = true;
        Time::SetTimeScale(1);
        // With muteAll set the listener stays paused, so resuming does not bring the sound back
        // against the player's setting.
        if (!Config::muteAll) AudioListener::SetPause(false);
        Config::Step = Config::LastStep == Config::stepIntroCam ? Config::stepRotation : Config::LastStep;
        if (ManageDialog* d = myDialogs.get()) d->showPause(false);
        if (GameObject* o = IASi6.get()) o->SetActive(false);
        return;
    }

    // Saved before Step is overwritten, because the resume branch has no other record of where the
    // game was.
    Config::LastStep = step;
    Config::Step = Config::stepPause;
    if (GameObject* g = allGuiControl.get()) g->SetActive(false);
    Config::showGUI = false;
    Time::SetTimeScale(0);
    AudioListener::SetPause(true);
    // Filled in before the dialog is shown, so it opens with the current settings.
    InitPauseDiag();
    if (ManageDialog* d = myDialogs.get()) d->showPause(true);
    // An interstitial, when one is loaded (the dialogs preload them), over the pause dialog.
    if (Handler* ads = ManageDialog::AdManager()) ads->ShowInterstitialAd();
    setI6Rect();
    if (GameObject* o = IASi6.get()) o->SetActive(true);
}

void PauseGui::InitPauseDiag() {
    selectControl(Config::PadMode);
    // Set without notification: otherwise opening the dialog would run onQuality and write the
    // preferences although the player changed nothing. The left-hand toggle below follows the same
    // rule.
    if (Slider* s = sliderQuality.get()) s->SetValueWithoutNotify(SliderFromQuality(Config::Quality));
    setText(textQuality, QualityText(Config::Quality));
    if (Button* b = btRetryingMission.get()) b->gameObject()->SetActive(Config::MissionStep != Config::mstepNone);
    if (Toggle* t = optLefthand.get()) t->SetIsOnWithoutNotify(Config::leftHand);
}

void PauseGui::setI6Rect() {
    RectTransform* rt = i6Ads.get();
    if (!rt) return;
    sp::Canvas* canvas = rt->canvas();
    float sf = canvas ? canvas->scaleFactor() : 1.0f;
    // Guards the divisions below against a zero or negative scale.
    if (sf <= 0) sf = 1;
    const float w = Config::WidthRatio;
    // A square near the left edge, centred vertically. With WidthRatio 1 and a height of 720, x is
    // 6, y is 260 and size is 200, so it spans 260 to 460 around the middle at 360.
    const float x = w * 6, y = float(Screen::height()) * 0.5f - w * 100, size = w * 200;
    // Dividing by the scale factor turns pixels into canvas units: at a factor of 2, the size 200
    // becomes 100. The y offset is negated because it runs down from the top.
    rt->Place({0, 1}, {x / sf, -y / sf}, {size / sf, size / sf}, {0, 1});
}

// ----- options -----

void PauseGui::selectControl(int mode) {
    if (mode < 0 || mode > 2) mode = 1;  // an unknown stored mode falls back to buttons
    if (Image* i = imgCtrlGyro.get()) i->sprite = mode == 0 ? ctrlGyro1 : ctrlGyro2;
    if (Image* i = imgCtrlButton.get()) i->sprite = mode == 1 ? ctrlButton1 : ctrlButton2;
    if (Image* i = imgCtrlWheel.get()) i->sprite = mode == 2 ? ctrlWheel1 : ctrlWheel2;
    static const char* names[3] = {"Control : Gyro", "Control : Buttons", "Control : Wheel"};
    // The check at the top has brought mode into 0 to 2, so the index stays inside the table.
    setText(textControl, names[mode]);
    Config::PadMode = mode;
    PlayerPrefs::SetInt("pad", mode);
    PlayerPrefs::Save();
}

void PauseGui::onClickGyro() { selectControl(0); }
void PauseGui::onClickButtons() { selectControl(1); }
void PauseGui::onClickWheel() { selectControl(2); }

void PauseGui::onLeftHand(bool on) {
    Config::leftHand = on;
    PlayerPrefs::SetInt("lefthand", on ? 1 : 0);
    PlayerPrefs::Save();
    // myGui is held as a plain Component; if it is not a ManageGUI, the choice is still stored but
    // no layout is updated.
    if (ManageGUI* g = dynamic_cast<ManageGUI*>(myGui.get())) g->UpdateLeftMode();
}

// The handle is not moved to the chosen level: at 0.7 the quality is already high, and the slider
// jumps to 1 only when InitPauseDiag next runs.
void PauseGui::onQuality(float v) {
    const int q = QualityFromSlider(v);
    setText(textQuality, QualityText(q));
    Config::Quality = q;
    PlayerPrefs::SetInt("quality", q);
    PlayerPrefs::Save();
}

// ----- buttons -----

void PauseGui::onClickResume() {
    // The map is closed before the game runs again.
    if (ShowMiniMap* m = miniMap.get()) m->HideMap();
    askForPause();
}

void PauseGui::onClickRetryMission() {
    // askForPause is a toggle, so this relies on the game being paused. It restores the step and
    // the clock before the controller restarts the mission.
    askForPause();
    if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickRetryingMission();
}

void PauseGui::onClickRespawn() {
    // Resumes first, then aborts the mission and undoes what starting one from a spot changed: the
    // traffic density and the hidden spots.
    askForPause();
    if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickAbortMission();
    ManageMission::SetTrafficDensity(ManageMission::TrafficFree);
    showSpots();
}

void PauseGui::onClickGarage() {
    // Pausing set the time scale to 0; without this reset the menu scene would start with a frozen
    // clock.
    Time::SetTimeScale(1);
    SceneManager::LoadScene("CarMenu");
}

void PauseGui::onClickHome() {
    if (Handler* ads = ManageDialog::AdManager()) ads->ShowInterstitialAd();
    Time::SetTimeScale(1);
    SceneManager::LoadScene("CarMenu");
}

void PauseGui::showSpots() {
    // With no spots of its own to show, the dialog leaves the job to the mission controller.
    if (misssions.empty()) {
        if (ManageMission* mm = Config::myMissionManager.get()) mm->ShowAllSpots(true);
        return;
    }
    for (const Ref<Misssion>& m : misssions)
        if (m) m->gameObject()->SetActive(true);
}

}  // namespace sp
