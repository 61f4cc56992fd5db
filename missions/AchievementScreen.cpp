/*
 * Start fills in the text and schedules six bursts and the timed removal. The timer and the back
 * button both end in remove(), while the garage button loads another scene. OnDestroy then informs
 * the dialog manager, at most once thanks to told_.
 */
#include "missions/AchievementScreen.h"

#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "missions/ManageDialog.h"
#include "missions/WinGui.h"

namespace sp {

namespace {
constexpr float kBurstTimes[6] = {0.2f, 0.5f, 0.8f, 1.2f, 1.5f, 1.8f};
}

int AchievementScreen::LastAchievement() {
    // Searches from the top, so with flags 1 and 2 set the result is 2.
    for (int i = 5; i >= 1; --i)
        if (PlayerPrefs::GetInt("achiev" + std::to_string(i), 0) == 1) return i;
    return 0;
}

std::string AchievementScreen::MilestoneText(int achievement) {
    // Also covers the 0 that LastAchievement returns when no flag is set; 1 to 5 map to threshold
    // indexes 0 to 4.
    if (achievement < 1 || achievement > 5) return "New milestone reached!";
    return Utils::FormatSpaceNumber(WinGui::AchievementThresholds[achievement - 1]) + " DriftCoins collected!";
}

void AchievementScreen::Awake() {
    if (Button* b = btBack.get()) b->onClick.AddListener([this] { onClickBack(); });
    if (Button* b = btGarage.get()) b->onClick.AddListener([this] { onClickGarage(); });
}

void AchievementScreen::Start() {
    if (Text* t = textMilestone.get()) t->text = MilestoneText(LastAchievement());
    if (AudioSource* a = music.get()) a->Play();
    for (int k = 0; k < 6; ++k) {
        // k runs 0 to 5 and i repeats 0, 1, 2, so firework 0 bursts at 0.2 s and again at 1.2 s.
        int i = k % 3;
        Invoke("burst", kBurstTimes[k], [this, i] { burst(i); });
    }
    Invoke("remove", LifeTime, &AchievementScreen::remove);
}

void AchievementScreen::burst(int i) {
    if (i < 0 || size_t(i) >= fireworks.size()) return;
    if (Animator* a = fireworks[size_t(i)].get()) {
        a->gameObject()->SetActive(true);
        a->Play(BurstState);
    }
}

void AchievementScreen::remove() {
    // Leaving early, say at 1.0 s, drops the bursts still due from 1.2 s on and the timed removal.
    CancelInvoke();
    Destroy(gameObject());
}

void AchievementScreen::onClickBack() { remove(); }

void AchievementScreen::onClickGarage() { SceneManager::LoadScene("CarMenu"); }

void AchievementScreen::OnDestroy() {
    if (told_) return;
    told_ = true;
    // Without a current runtime, the scene lookup below is skipped.
    if (!Runtime::CurrentOrNull()) return;
    if (GameObject* gui = GameObject::Find("GuiManager"))
        if (ManageDialog* d = gui->GetComponent<ManageDialog>()) d->hideAchievment();
}

}  // namespace sp
