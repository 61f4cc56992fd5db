#pragma once
// The win dialog (on "WinBox"). One second after the win it opens: the best stars of the
// mission are kept, the coin prize of the stars reached is paid into the wallet and
// counted up on screen, the first coin milestone not yet reached is marked (one per win,
// its screen follows the dialog's close), the stars pop in spinning and coins fly. Its
// retry button replays the briefing without an interstitial; continue goes back to free
// drive. Closing it paces an interstitial.
#include <memory>

#include "core/Config.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sp {

class AudioSource;
class Button;
class GameObject;
class Image;
class ManageDialog;
class RectTransform;
class Sprite;
class Text;
struct OneMission;

class WinGui : public Component {
public:
    static constexpr float OpenDelay = 1.0f;    // s from the win to the dialog
    static constexpr float StarsDelay = 0.5f;   // s from the dialog to the stars
    static constexpr float CoinsDelay = 1.5f;   // s from the dialog to the coin count
    static constexpr float CoinsSpeed = 0.55f;  // share of the count per second
    static constexpr int AchievementThresholds[5] = {1500, 4000, 7000, 8500, 10000};

    // ----- scene data -----
    Ref<Image> Star1, Star2, Star3;
    std::shared_ptr<Sprite> StarOn, StarOff;
    Ref<AudioSource> audioWin, audioStar, audioCoins;
    Ref<Text> myScore;
    Ref<Text> scoreCaption;  // over the score: "DRIFTPOINTS", or the type's own
    Ref<Text> goalScore1, goalScore2, goalScore3;
    Ref<Text> coinScore1, coinScore2, coinScore3;
    Ref<Text> totalCoins;
    Color colorGray{0.55f, 0.57f, 0.62f, 1.0f};
    Ref<GameObject> IASi6;  // cross-promotion picture (none in this build)
    Ref<RectTransform> i6Ads;
    Prefab AddCoinsObj;  // coin effect, made three times when the coins count
    Ref<Button> btContinue, btRetry;
    Ref<ManageDialog> myDialogs;  // found on "GuiManager" when empty

    // ----- state -----
    int StepDraw = 0;
    int StepDrawCoins = 0;
    float scaleStar = 0;
    int lastCoins = 0;
    float lastCoinsCount = 0;
    bool HaveToShowAchievement = false;
    bool dontShowInt = false;

    void showWin(bool yes);
    void ShowWinDialog();
    void ShowStars();
    void ShowAddCoins();
    void OnClickRetryMission();
    void OnClickContinue();

    // The coins a win pays: the mission's prize, raised by its bonus for 2 or 3 stars.
    static int Reward(const OneMission& m, int stars);
    // Marks the first unreached milestone for this balance (prefs "achiev1".."achiev5")
    // and returns its number, 0 when none is due.
    static int CheckAchievement(int balance);

    void Awake() override;
    void Update() override;

private:
    void applyResult();
    void spawnCoin();
    bool resultApplied_ = true;  // nothing to pay until a win opens the dialog
    bool showing_ = false;
};

}  // namespace sp
