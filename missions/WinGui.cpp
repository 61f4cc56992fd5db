/*
 * Runs the win dialog from the win to its close, and pays the prize. showWin(true) starts a delay,
 * after which ShowWinDialog pays, fills in the texts and schedules ShowStars and ShowAddCoins.
 * Those two only set StepDraw and StepDrawCoins to 1; Update then plays the animations and moves
 * each step to 2 when done. resultApplied_ ties the payment to one win, whether the dialog opens
 * or is closed before that.
 */
#include "missions/WinGui.h"

#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/MissionTypes.h"
#include "race/DataHandler.h"

namespace sp {

namespace {

constexpr float kCoinTimes[2] = {0.3f, 0.7f};  // after the first coin, at once

int walletBalance() { return DataHandler::GetOrCreate()->data.balance; }

// An unassigned text is skipped, so a scene may leave labels out.
void setWinText(const Ref<Text>& t, const std::string& s) {
    if (Text* p = t.get()) p->text = s;
}

void setColor(const Ref<Text>& t, const Color& c) {
    if (Text* p = t.get()) p->color = c;
}

// "+" and a number (built by appending: GCC 12 warns falsely on "+" + std::string).
std::string plus(const std::string& n) {
    std::string r = "+";
    r += n;
    return r;
}

void setStarTransform(Image* star, float scale, float rotation) {
    if (!star) return;
    RectTransform* rt = star->rectTransform();
    if (!rt) return;
    rt->SetLocalScale({scale, scale, 1});
    rt->SetRotationZ(rotation);
}

}  // namespace

int WinGui::Reward(const OneMission& m, int stars) {
    // star2 and star3 are bonus percentages on a drift track only; for the other types they
    // are times, counts or distances, and the bonus is the tracks' usual 10 and 20 %.
    const bool drift = m.Type == Config::typeTrackDrift;
    const float b2 = drift ? m.star2 : 10.0f, b3 = drift ? m.star3 : 20.0f;
    float c = float(m.coin);
    float paid = c;
    // A prize of 200 with a 20 % bonus pays 200 * 1.2 = 240 for three stars; with one star or none
    // it stays 200.
    if (stars >= 3) paid = c * (1 + b3 / 100);
    else if (stars == 2) paid = c * (1 + b2 / 100);
    return Mathf::RoundToInt(paid);
}

int WinGui::CheckAchievement(int balance) {
    for (int i = 0; i < 5; ++i) {
        std::string key = "achiev" + std::to_string(i + 1);
        // Returning at the first match leaves higher milestones for later calls: a first balance
        // of 5000 marks 1500 now, and 4000 on the next call if the balance still reaches it.
        if (PlayerPrefs::GetInt(key, 0) == 0 && balance >= AchievementThresholds[i]) {
            PlayerPrefs::SetInt(key, 1);
            return i + 1;
        }
    }
    return 0;
}

void WinGui::Awake() {
    if (!myDialogs)
        if (GameObject* g = GameObject::Find("GuiManager")) myDialogs = g->GetComponent<ManageDialog>();
    if (Button* b = btContinue.get()) b->onClick.AddListener([this] { OnClickContinue(); });
    if (Button* b = btRetry.get()) b->onClick.AddListener([this] { OnClickRetryMission(); });
    SetEnabled(false);
}

void WinGui::showWin(bool yes) {
    if (yes) {
        Component::SetEnabled(true);
        StepDraw = StepDrawCoins = 0;
        showing_ = true;
        // Opens the way for one payment; applyResult sets it again, so opening and then closing
        // the dialog cannot pay twice.
        resultApplied_ = false;
        if (AudioSource* a = audioWin.get()) a->Play();
        // Drops timers still pending from an earlier opening, which would otherwise start stars or
        // coins in this one.
        CancelInvoke();
        Invoke("ShowWinDialog", OpenDelay, &WinGui::ShowWinDialog);
        return;
    }
    // Closed before it opened (the back key in the first second): the win still counts.
    CancelInvoke();
    // Must come before HaveToShowAchievement is read below, because the payment may set that flag.
    if (!resultApplied_) applyResult();
    Component::SetEnabled(false);
    StepDraw = StepDrawCoins = 0;
    scaleStar = 0;
    for (Image* s : {Star1.get(), Star2.get(), Star3.get()}) setStarTransform(s, 1, 0);
    if (GameObject* o = IASi6.get()) o->SetActive(false);
    if (HaveToShowAchievement) {
        HaveToShowAchievement = false;  // shown once, not after every later win
        if (ManageDialog* d = myDialogs.get()) d->showAchievement();
    }
    if (ManageDialog* d = myDialogs.get()) d->showWin(false);
    // A close with no win before it does not count towards the interstitial pacing.
    if (!showing_) return;
    showing_ = false;
    // The retry button's exemption covers one close only and is used up here.
    if (dontShowInt) dontShowInt = false;
    else ManageDialog::PaceInterstitial(Config::nbMissionJouer, Config::PubHz);
}

void WinGui::applyResult() {
    // Set before the mission check, so a win without a current mission is also treated as settled.
    resultApplied_ = true;
    const OneMission* m = Config::currentMISSION.get();
    if (!m) return;
    const std::string key = "mission_" + std::to_string(m->Id);
    // The stored stars only go up: one star after an earlier three leaves three.
    if (PlayerPrefs::GetInt(key, 0) < Config::winNbStar) PlayerPrefs::SetInt(key, Config::winNbStar);

    lastCoinsCount = 0;
    // Read before the payment, as this is where the on-screen count starts; the balance is read
    // again afterwards for the milestone check and the stored copy.
    lastCoins = walletBalance();
    setWinText(totalCoins, Utils::FormatSpaceNumber(lastCoins));
    DataHandler::GetOrCreate()->IncreamentBalance(Reward(*m, Config::winNbStar));
    const int balance = walletBalance();
    if (CheckAchievement(balance) > 0) HaveToShowAchievement = true;
    PlayerPrefs::SetInt("coins", balance);
    PlayerPrefs::Save();
}

void WinGui::ShowWinDialog() {
    if (ManageDialog* d = myDialogs.get()) d->showWin(true);
    if (!resultApplied_) applyResult();

    const int stars = Config::winNbStar;
    Image* images[3] = {Star1.get(), Star2.get(), Star3.get()};
    for (int i = 0; i < 3; ++i)
        if (images[i]) images[i]->sprite = i < stars ? StarOn : StarOff;

    // The default score text; a mission type with a briefing replaces it just below.
    setWinText(myScore, Utils::FixedText(Config::currentScore, 0) + " (<color=#00ff00ff>+" +
                            Utils::FixedText(Config::currentScore2, 0) + "%</color>)");

    const OneMission* cm = Config::currentMISSION.get();
    const MissionType* type = cm ? MissionTypes::Find(cm->Type) : nullptr;
    if (cm && type && type->briefing) {
        MissionBriefing b;
        type->briefing(*cm, b);
        setWinText(myScore, b.score);
        setWinText(scoreCaption, b.scoreCaption);
        const Ref<Text>* lines[3] = {&goalScore1, &goalScore2, &goalScore3};
        const Ref<Text>* prizes[3] = {&coinScore1, &coinScore2, &coinScore3};
        for (int i = 0; i < 3; ++i) {
            setWinText(*lines[i], ": " + b.starGoal[i]);
            // Uses the same Reward as the payment, so the listed prize for each star count is the
            // amount paid.
            setWinText(*prizes[i], plus(std::to_string(Reward(*cm, i + 1))));
        }
    } else if (const OneMission* m = cm) {
        // For a mission whose type is unknown or has no briefing. star1 is the points goal, and
        // star2 and star3 are percentages on top: 1000 with 10 and 20 lists 1000, 1100 and 1200.
        setWinText(scoreCaption, MissionBriefing{}.scoreCaption);
        const float s1 = m->star1;
        const float coin = float(m->coin);
        setWinText(goalScore1, ": DriftPoints > " + Utils::FixedText(s1, 0));
        setWinText(goalScore2, ": DriftPoints > " + Utils::FixedText(s1 + s1 * m->star2 / 100, 0));
        setWinText(goalScore3, ": DriftPoints > " + Utils::FixedText(s1 + s1 * m->star3 / 100, 0));
        setWinText(coinScore1, plus(std::to_string(m->coin)));
        setWinText(coinScore2, plus(Utils::FixedText(m->star2 * coin / 100 + coin, 0)));
        setWinText(coinScore3, plus(Utils::FixedText(m->star3 * coin / 100 + coin, 0)));
    }
    const Ref<Text>* goals[3] = {&goalScore1, &goalScore2, &goalScore3};
    const Ref<Text>* coins[3] = {&coinScore1, &coinScore2, &coinScore3};
    for (int i = 0; i < 3; ++i) {
        // Only the row of the stars reached is white; with no stars all three are grey.
        Color c = (i + 1 == stars) ? Color::white() : colorGray;
        setColor(*goals[i], c);
        setColor(*coins[i], c);
    }

    // Shrinks the stars to nothing, so they stay unseen until ShowStars starts their growth.
    for (Image* s : images) setStarTransform(s, 0, 0);
    Invoke("ShowStars", StarsDelay, &WinGui::ShowStars);
    Invoke("ShowAddCoins", CoinsDelay, &WinGui::ShowAddCoins);
    if (GameObject* o = IASi6.get()) o->SetActive(true);
}

void WinGui::ShowStars() {
    if (AudioSource* a = audioStar.get()) a->Play();
    scaleStar = 0;
    StepDraw = 1;
}

void WinGui::ShowAddCoins() {
    if (AudioSource* a = audioCoins.get()) a->Play();
    StepDrawCoins = 1;
    spawnCoin();
    // Both delays run from this call, so coins appear at 0, 0.3 and 0.7 s.
    for (float t : kCoinTimes) Invoke("AddCoinsObj", t, &WinGui::spawnCoin);
}

void WinGui::spawnCoin() {
    if (!AddCoinsObj) return;
    Transform* parent = nullptr;
    // Places the coin beside the total in the hierarchy; without that text it is made with no
    // parent.
    if (Text* t = totalCoins.get()) parent = t->transform()->parent();
    runtime().Instantiate(AddCoinsObj, parent);
}

void WinGui::Update() {
    const float dt = Time::deltaTime();
    if (StepDrawCoins == 1) {
        const int balance = walletBalance();
        if (lastCoins < balance) {
            // lastCoinsCount is the share of the gain already shown; at 0.55 per second the count
            // takes about 1.8 s. From 300 to 500, a share of 0.5 shows 400.
            lastCoinsCount += dt * CoinsSpeed;
            if (lastCoinsCount >= 1) {
                StepDrawCoins = 2;
                setWinText(totalCoins, Utils::FormatSpaceNumber(balance));
            } else {
                float shown = float(lastCoins) + float(balance - lastCoins) * lastCoinsCount;
                setWinText(totalCoins, Utils::FormatSpaceNumber(Mathf::RoundToInt(shown)));
            }
        } else {
            // Nothing was gained, so the balance is shown at once without counting.
            StepDrawCoins = 2;
            setWinText(totalCoins, Utils::FormatSpaceNumber(balance));
        }
    }
    if (StepDraw == 1) {
        // scaleStar serves as both clock and size: the stars reach full size in one second, and at
        // 360 degrees per second they make about one turn.
        scaleStar += dt;
        Image* images[3] = {Star1.get(), Star2.get(), Star3.get()};
        if (scaleStar < 1) {
            for (Image* s : images) {
                if (!s || !s->rectTransform()) continue;
                setStarTransform(s, scaleStar, s->rectTransform()->rotationZ() + dt * 360);
            }
        } else {
            StepDraw = 2;
            // Sets exact size and angle, since the last frame rarely lands on a full turn.
            for (Image* s : images) setStarTransform(s, 1, 0);
            scaleStar = 0;
        }
    }
}

void WinGui::OnClickRetryMission() {
    // Set before the manager is called, so it already holds if that call closes the dialog.
    dontShowInt = true;
    if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickRetryMission();
}

void WinGui::OnClickContinue() {
    if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickWinEndMission();
}

}  // namespace sp
