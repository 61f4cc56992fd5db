/*
 * Writes the race figures into text fields and runs the result panels and the change of scene.
 * Start has the save-data holder set the race up before the start callbacks run, and Update drives
 * the grid count from the race controller's clocks. The display methods take ready values and skip
 * a field that is not assigned. For the result, ShowEndRaceDetail fills the board and pays the
 * reward, OpenPanel swaps the HUD for the panel, and ChangeScene hands over to a coroutine that
 * loads the next scene.
 */
#include "race/PlayerCanvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/Car.h"
#include "race/DataHandler.h"
#include "race/GameManager.h"
#include "race/RuntimeData.h"
#include "race/VehicleMovement.h"

namespace sp {

namespace {

void set(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.get()) x->text = s;
}

std::string integer(float v) {
    // Casting NaN or an infinity to an integer is undefined, so such a clock reads 0.
    if (!std::isfinite(v)) return "0";
    return std::to_string((long long)v);
}

}  // namespace

std::string PlayerCanvas::Number(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string PlayerCanvas::ConvertToTime(float time) {
    float m = std::floor(time / 60.0f);
    float s = std::floor(std::fmod(time, 60.0f));
    return integer(m) + ":" + integer(s);
}

std::string PlayerCanvas::ConvertToLongTime(float time) {
    return ConvertToTime(time) + ":" + integer(std::floor(time * 10.0f));
}

PlayerCanvas* PlayerCanvas::Instance() {
    PlayerCanvas* p = instance_.get();
    if (p && !p->isDestroying()) return p;
    Runtime* rt = Runtime::CurrentOrNull();
    p = rt ? rt->FindObjectOfType<PlayerCanvas>() : nullptr;
    instance_ = p;
    if (!p) Debug::LogError("There is no PlayerCanvas in the scene");
    return p;
}

void PlayerCanvas::Awake() {
    // The search includes inactive children, so the drift text is found even while its object is
    // hidden.
    if (GameObject* d = drifObject.get()) hudDriftText = d->GetComponentInChildren<Text>(true);
}

void PlayerCanvas::Start() {
    DataHandler::GetOrCreate()->InitializeGameplay();
    // Runs over a copy, so a callback may add or remove handlers without breaking the loop.
    for (auto& fn : std::vector<std::function<void()>>(OnSceneStart))
        if (fn) fn();
}

void PlayerCanvas::Update() {
    Text* count = startCountText.get();
    if (!count) return;
    GameManager* gm = GameManager::InstanceIfAny();
    if (!gm) return;
    // The grid count: the last three seconds of the wait, then "GO" for a second.
    if (!gm->gameStart) {
        float left = GameManager::kStartDelay - gm->gridTime;
        // Rounded up, so each digit stands for a full second: 2.4 s left reads "3" and 0.3 s reads
        // "1". More than 3 s reads "GET READY", and zero or less leaves the text empty.
        count->text = left <= 3.0f && left > 0 ? std::to_string(int(std::ceil(left))) : (left > 3 ? "GET READY" : "");
    } else {
        count->text = gm->timeTillStart < 1.0f ? "GO" : "";
    }
}

void PlayerCanvas::DisplayPlayerPosition(int pos, int maxCars, int laps, int maxLaps) {
    set(playerLapTxt, "Laps " + std::to_string(laps) + "/" + std::to_string(maxLaps));
    set(playerPositionTxt, "POS\t\t" + std::to_string(pos) + "/" + std::to_string(maxCars));
}

void PlayerCanvas::DisplayPlayerLaps(int laps, int maxLaps) {
    set(playerLapTxt, "Laps " + std::to_string(laps) + "/" + std::to_string(maxLaps));
}

void PlayerCanvas::DisplayTimeLeft(float time) { set(timerText, ConvertToTime(time)); }

void PlayerCanvas::ShowTimeTillStart(float time) { set(timeTillStart, ConvertToLongTime(time)); }

void PlayerCanvas::UpdateBoostSlider(float value) {
    if (Slider* s = boostSlider.get()) s->SetValue(value);
}

void PlayerCanvas::ShowDistancePrecentage(float maxVal, float currVal) {
    // A track with no length (or no target) has no percentage yet: 0, never NaN.
    float pct = maxVal != 0 ? currVal / maxVal * 100.0f : 0.0f;
    // Catches NaN or infinite inputs, and a quotient that overflows, before the rounding to int.
    if (!std::isfinite(pct)) pct = 0;
    set(disPercentage, std::to_string(Mathf::RoundToInt(pct)) + "%");
}

// Shares playerLapTxt with the lap count, so whichever was written last is what shows.
void PlayerCanvas::ShowDriftAmountObjective(float currentDrift, float maxDrift) {
    set(playerLapTxt, Number(currentDrift) + "/" + Number(maxDrift));
}

void PlayerCanvas::ShowDrift(bool show, float currentDrift) {
    set(hudDriftText, show ? Number(currentDrift) : std::string());
}

void PlayerCanvas::ShowEndRaceDetail(float time, int pos, float levelScore, float takeDowns, float posScore) {
    set(timeText, ConvertToTime(time));
    set(positionText, std::to_string(pos));
    set(levelRewardText, Number(levelScore));
    set(positionReward, Number(posScore));
    set(takeDownText, Number(takeDowns) + "x 20");
    // Each takedown is worth 20: a level score of 500, a position score of 300 and 3 takedowns
    // make 860.
    const float total = levelScore + posScore + takeDowns * 20;
    set(totalText, Number(total));
    DataHandler* dh = DataHandler::Instance();
    // paid_ keeps a second showing of the board from paying again. Writing the test as !(total >
    // 0) also turns away a NaN total, which total <= 0 would let through.
    if (paid_ || !dh || dh->FreeMode() || !(total > 0)) return;
    paid_ = true;
    // The cap keeps the rounded sum within a 32-bit int, even for an infinite total.
    dh->IncreamentBalance(Mathf::RoundToInt(std::min(total, 1e9f)));
    dh->Save();
}

void PlayerCanvas::OpenPanel(GameObject* panel) {
    if (!panel) return;
    resultShown_ = true;
    panel->SetActive(true);
    if (GameObject* h = hudGroup.get()) h->SetActive(false);
    if (GameObject* b = resultBoard.get()) {
        b->SetActive(true);
        b->transform()->SetAsLastSibling();  // drawn over the panel
    }
    // The state is checked first, so a panel whose animator lacks "FadeOut" still opens.
    if (Animator* a = panel->GetComponent<Animator>(); a && a->HasState("FadeOut")) a->Play("FadeOut");
    if (CanvasGroup* g = panel->GetComponent<CanvasGroup>()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

void PlayerCanvas::ShowLeaderboard() {
    auto rd = RuntimeData::Instance();
    GameManager* gm = GameManager::Instance();
    Transform* box = leaderboardContainer.get();
    if (!rd || !gm || !box || !rd->leaderboardPrefab) return;
    const std::vector<Ref<Car>> cars = gm->cars;
    // The first car's time is the base for every row; an empty list or a missing first car gives
    // 0.
    const float lead = cars.empty() || !cars.front() ? 0 : cars.front().get()->totalLapTime;
    for (size_t i = 0; i < cars.size(); ++i) {
        Car* c = cars[i].get();
        if (!c) continue;
        GameObject* row = runtime().Instantiate(rd->leaderboardPrefab, box);
        if (!row) continue;
        if (RectTransform* r = row->GetComponent<RectTransform>()) r->SetLocalPosition(Vector3::zero());
        std::vector<Text*> texts = row->GetComponentsInChildren<Text>(true);
        // The rank is the car's place in the list, so a missing car is skipped but its number
        // stays used.
        const int rank = int(i) + 1;
        if (texts.size() > 0) texts[0]->text = std::to_string(rank);
        if (texts.size() > 1) texts[1]->text = c->gameObject()->name;
        // Times below the first are computed from the rank, not measured: rank 2 shows the lead
        // plus 9 s, rank 4 plus 18 s, rank 8 plus 27 s.
        if (texts.size() > 2) texts[2]->text = ConvertToTime(lead + 9.0f * std::log2(float(rank)));
        // Text 3 of the row keeps what the prefab gave it; the speed goes into text 4, if the row
        // has that many.
        if (texts.size() > 4)
            if (VehicleMovement* m = c->movement.get()) texts[4]->text = Number(m->terminalVelocity);
    }
}

void PlayerCanvas::ChangeScene(const std::string& sceneName) {
    for (auto& fn : std::vector<std::function<void()>>(OnSceneChanged))
        if (fn) fn();
    StartCoroutine(changeSceneRoutine(sceneName));
}

// The name is taken by value because the coroutine runs on after ChangeScene has returned, when a
// reference to the caller's string could be dead.
Coroutine PlayerCanvas::changeSceneRoutine(std::string sceneName) {
    // Leaving a slowed race must not leave the next scene slowed.
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.02f);
    // The waits count real time, so they last as long even if something changes the time scale
    // meanwhile.
    co_await WaitForSecondsRealtime{2};
    if (GameObject* l = loading.get()) l->SetActive(true);
    co_await WaitForSecondsRealtime{3};
    async = SceneManager::LoadSceneAsync(sceneName);
    AsyncOperation* op = async.get();
    co_await WaitUntil{[op] { return op->isDone(); }};
}

void PlayerCanvas::Pause() {
    if (GameManager* gm = GameManager::Instance()) gm->PuaseGame();
}

}  // namespace sp
