#pragma once
// The race HUD and result panel: position, laps, clocks, distance percentage, drift
// figures, the boost gauge, the result board and the leaderboard. When it starts it asks
// the save-data holder to create the race controller of the selected level.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace sp {

class GameObject;
class Slider;
class Text;
class Transform;

class PlayerCanvas : public Component {
public:
    std::vector<std::function<void()>> OnSceneStart;
    std::vector<std::function<void()>> OnSceneChanged;
    Ref<Text> playerPositionTxt;
    Ref<Text> playerLapTxt;
    Ref<Text> timerText;
    Ref<Text> timeTillStart;
    Ref<Text> disPercentage;
    Ref<Text> takeDownText;
    Ref<Slider> boostSlider;
    Ref<GameObject> drifObject;
    Ref<GameObject> endLevelPanel;
    Ref<GameObject> DetailPanel;
    Ref<GameObject> loading;
    Ref<Text> positionText;
    Ref<Text> timeText;
    Ref<Text> levelRewardText;
    Ref<Text> positionReward;
    Ref<Text> totalText;
    Ref<Transform> leaderboardContainer;
    Ref<Text> hudDriftText;
    AsyncOperationPtr async;
    // The seconds left on the grid before the release ("3", "2", "1", "GO").
    Ref<Text> startCountText;
    // The result rows, shown with whichever result panel opens.
    Ref<GameObject> resultBoard;
    // The race figures, hidden while a result panel is up.
    Ref<GameObject> hudGroup;

    static PlayerCanvas* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;

    void DisplayPlayerPosition(int pos, int maxCars, int laps, int maxLaps);
    void DisplayPlayerLaps(int laps, int maxLaps);
    void DisplayTimeLeft(float time);
    void ShowTimeTillStart(float time);
    void UpdateBoostSlider(float value);
    void ShowDistancePrecentage(float maxVal, float currVal);
    void ShowDriftAmountObjective(float currentDrift, float maxDrift);
    void ShowDrift(bool show, float currentDrift);
    // The result board's figures. A career race pays the board's total into the coin
    // wallet as it is shown, once, and saves it (a free race saves nothing).
    void ShowEndRaceDetail(float time, int pos, float levelScore, float takeDowns, float posScore);
    void ShowLeaderboard();
    void ChangeScene(const std::string& sceneName);
    void Pause();

    // Opens a result panel: its animator plays "FadeOut", its group takes touches.
    void OpenPanel(GameObject* panel);
    bool resultShown() const { return resultShown_; }

    // "M:S", both whole numbers without leading zeros (65.4 s reads 1:5).
    static std::string ConvertToTime(float time);
    // "M:S:T" with T the whole number of tenths since the start (75.35 s reads 1:15:753).
    static std::string ConvertToLongTime(float time);
    // The shortest text that reads back as the same float (17.8, 1500, 0.5).
    static std::string Number(float v);

private:
    Coroutine changeSceneRoutine(std::string sceneName);
    bool resultShown_ = false;
    bool paid_ = false;
    inline static Ref<PlayerCanvas> instance_;
};

}  // namespace sp
