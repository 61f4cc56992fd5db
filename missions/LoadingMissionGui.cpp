/*
 * Runs the waiting screen shown before a mission or during a refuel. showLoadingMission() opens or
 * closes it, fills the texts and enables the component; Update() then animates the label until
 * GoDelay has passed and swaps the waiting button for the go button. typeLoading selects the
 * layout throughout, so it must be set before the button helper runs. Clicking a go button hands
 * control to the mission manager.
 */
#include "missions/LoadingMissionGui.h"

#include <cmath>
#include <cstdio>

#include "ads/AdmobController.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/MissionTypes.h"

namespace sp {

// The dots grow to three and shrink again over steps 0 to 5; step 4 with refuel set gives
// "REFUEL..". A step outside that range is treated as 0, which keeps the array index valid.
std::string LoadingMissionGui::LoadingText(int step, bool refuel) {
    static const char* dots[6] = {"", ".", "..", "...", "..", "."};
    if (step < 0 || step > 5) step = 0;
    return std::string(refuel ? "REFUEL" : "LOADING") + dots[step];
}

// Used for mission types that have no briefing hook of their own. The figures are wrapped in
// rich-text colour tags, and opt2 is read as a time in seconds.
std::string LoadingMissionGui::ObjectiveText(const OneMission& m) {
    const std::string green = "<color=#00ff00ff>";
    return "Get " + green + ManageDialog::NumberText(m.star1) + "</color> DriftPoints in " + green +
           Utils::FormatSeconds(m.opt2) + "</color> to win " + green + std::to_string(m.coin) + "</color> DriftCoins";
}

void LoadingMissionGui::Awake() {
    if (!myDialogs)
        if (GameObject* g = GameObject::Find("GuiManager")) myDialogs = g->GetComponent<ManageDialog>();
    if (Button* b = BtGo.get())
        b->onClick.AddListener([] {
            // The manager is looked up at the click rather than captured here, so one that is set
            // or replaced after Awake() is still found, and a click without one does nothing.
            if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickLaunchMission();
        });
    if (Button* b = BtGoFUEL.get())
        b->onClick.AddListener([] {
            if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickLoadingRefuelEnd();
        });
    SetEnabled(false);  // per-frame updates only while a screen is up
}

void LoadingMissionGui::showLoadingMission(bool yes, int type) {
    const bool wasShowing = showing_;
    showing_ = yes;
    if (ManageDialog* d = myDialogs.get()) d->showLoadingMission(yes);
    // Sound resumes on closing only if the player has not muted everything; otherwise closing the
    // screen would undo the mute.
    if (yes) AudioListener::SetPause(true);
    else if (!Config::muteAll) AudioListener::SetPause(false);
    typeLoading = type;

    if (!yes) {
        Component::SetEnabled(false);
        // By this point the dialog is hidden, the sound state restored and updates are off. Only
        // the advertising steps are skipped, since they belong to a screen that was really shown.
        if (!wasShowing) return;  // closing a screen that never opened (abort before the briefing)
        if (type == TypeRefuel) {
            ManageDialog::PaceInterstitial(Config::nbMissionRefuel, 2);
        } else if (AdmobController* ad = ManageDialog::Admob()) {
            ad->hideAd();
        }
        return;
    }

    // The counters must restart on each opening. With countLoading left over from the last wait,
    // the first Update() would show the go button at once.
    countLoading = 0;
    countLoading2 = 0;
    StepLoading = 0;
    if (type == TypeRefuel) {
        if (GameObject* o = UILoadingMission.get()) o->SetActive(false);
        if (GameObject* o = UIRefuel.get()) o->SetActive(true);
        fillRefuel();
    } else {
        if (AdmobController* ad = ManageDialog::Admob())
            if (!ad->isAdMini()) ad->showAd();
        if (GameObject* o = UILoadingMission.get()) o->SetActive(true);
        if (GameObject* o = UIRefuel.get()) o->SetActive(false);
        if (const OneMission* m = Config::currentMISSION.get()) fillBriefing(*m);
    }
    showGoButton(false);
    Component::SetEnabled(true);
}

namespace {
// The caption over the goal figure ("Caption" beside it), when the dialog has one.
void caption(Text* goal, const char* s) {
    // The caption is a sibling of the goal text, so the search goes through the parent. A layout
    // without a parent or a caption is left as it is.
    Transform* parent = goal->transform()->parent();
    if (Transform* c = parent ? parent->Find("Caption") : nullptr)
        if (Text* t = c->GetComponent<Text>()) t->text = s;
}
}  // namespace

void LoadingMissionGui::fillBriefing(const OneMission& m) {
    // A type with its own hook supplies the labels, goal and objective, and the return below keeps
    // the drift texts from overwriting them.
    if (const MissionType* type = MissionTypes::Find(m.Type); type && type->briefing) {
        MissionBriefing b;
        type->briefing(m, b);
        if (Text* t = NbMission.get()) t->text = "- Mission " + std::to_string(m.Id) + " - ";
        if (Text* t = NameMission.get()) t->text = m.line1;
        // Best stars are stored per mission id, so mission 12 reads "mission_12"; a mission with
        // no entry shows none.
        setStars(PlayerPrefs::GetInt("mission_" + std::to_string(m.Id), 0));
        if (Text* t = Label1.get()) t->text = b.label1;
        if (Text* t = Label2.get()) t->text = b.label2;
        if (Text* t = Label3.get()) t->text = b.label3;
        if (Text* t = DriftPointGoal.get()) {
            t->text = b.goal;
            // Both branches set the caption because the same widgets serve successive missions;
            // leaving it out of one would keep the previous mission's wording.
            caption(t, "MISSION");
        }
        if (Text* t = DriftCoinsPrize.get()) t->text = std::to_string(m.coin);
        if (Text* t = Objective.get()) t->text = b.objective;
        if (Text* t = Loading.get()) t->text = LoadingText(0, false);
        return;
    }
    if (Text* t = NbMission.get()) t->text = "- Mission " + std::to_string(m.Id) + " - ";
    if (Text* t = NameMission.get()) t->text = m.line1;
    setStars(PlayerPrefs::GetInt("mission_" + std::to_string(m.Id), 0));
    if (Text* t = Label1.get()) t->text = "Laps : " + ManageDialog::NumberText(m.opt1);
    if (Text* t = Label2.get()) t->text = "Time : " + Utils::FormatSeconds(m.opt2);
    // In this fallback star1 is the points goal, while star2 and star3 are shown as bonus
    // percentages.
    if (Text* t = Label3.get())
        t->text = "Bonus : +" + ManageDialog::NumberText(m.star2) + "% +" + ManageDialog::NumberText(m.star3) + "%";
    if (Text* t = DriftPointGoal.get()) {
        // The goal's fraction is dropped before formatting, so 1500.7 is shown as 1500 points.
        t->text = Utils::FormatSpaceNumber(std::floor(double(m.star1)));
        caption(t, "DRIFTPOINT GOAL");
    }
    if (Text* t = DriftCoinsPrize.get()) t->text = std::to_string(m.coin);
    if (Text* t = Objective.get()) t->text = ObjectiveText(m);
    if (Text* t = Loading.get()) t->text = LoadingText(0, false);
}

void LoadingMissionGui::fillRefuel() {
    if (Text* t = KMtext.get()) t->text = "Total Distance : " + Utils::FixedText(Config::DistanceKM, 1) + " km";
    // Multiplied by SpeedAdjust, the same conversion the driving mission applies before comparing
    // with its km/h limits.
    if (Text* t = Speedtext.get())
        t->text = "Max Speed : " + Utils::FixedText(Config::MaxSpeed * Config::SpeedAdjust, 0) + " km/h";
    if (Text* t = Startext.get())
        t->text = "Bonus $$$ found : " + std::to_string(PlayerPrefs::GetInt("findstars", 0)) + " / 10";
    if (Text* t = LoadingFUEL.get()) t->text = LoadingText(0, true);
    if (Image* p = foregroundProgress.get()) p->SetFillAmount(0);
}

void LoadingMissionGui::setStars(int n) {
    // Needs no clamp: a count above 3 lights all three images and a negative one lights none.
    Image* stars[3] = {Star1.get(), Star2.get(), Star3.get()};
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->sprite = i < n ? StarOn : StarOff;
}

void LoadingMissionGui::showGoButton(bool go) {
    // Only the pair of the current layout is touched, and its two buttons are always set to
    // opposite states.
    const bool refuel = typeLoading == TypeRefuel;
    Button* goBt = refuel ? BtGoFUEL.get() : BtGo.get();
    Button* waitBt = refuel ? BtLoadingFUEL.get() : BtLoading.get();
    if (goBt) goBt->gameObject()->SetActive(go);
    if (waitBt) waitBt->gameObject()->SetActive(!go);
}

void LoadingMissionGui::Update() {
    const float dt = Time::deltaTime();
    countLoading += dt;
    countLoading2 += dt;
    const bool refuel = typeLoading == TypeRefuel;
    if (countLoading2 > DotsPeriod) {
        countLoading2 = 0;
        // The text is written before the step advances. The fill already showed step 0, so the
        // first tick repeats it and the first dot appears on the second tick.
        if (Text* t = (refuel ? LoadingFUEL : Loading).get()) t->text = LoadingText(StepLoading, refuel);
        StepLoading = StepLoading >= 5 ? 0 : StepLoading + 1;
    }
    if (countLoading >= GoDelay) {
        // Stops further updates but leaves the screen open, waiting for the click. The rest of
        // this call still runs.
        Component::SetEnabled(false);
        showGoButton(true);
    }
    // Kept after the check above so that the last frame also draws the bar. There countLoading has
    // reached or passed GoDelay, and the clamp makes the bar exactly full.
    if (refuel)
        if (Image* p = foregroundProgress.get()) p->SetFillAmount(Mathf::Clamp01(countLoading / GoDelay));
}

}  // namespace sp
