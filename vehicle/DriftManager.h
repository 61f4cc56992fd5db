#pragma once
// The drift panel of the open world. It shows the drift in progress (points and
// multiplier), the result of each finished drift and the coin balance and, during a drift
// track, the track's total, time, laps, wrong-way warning and damage bar. In free drive it
// turns every banked drift into coins, one per ten points, saved at once and counted up on
// screen. The drift itself is measured by CarPhysics, which calls the operations below;
// the drift track mission calls the race ones. Lives on the dialog canvas's CanvasDrift.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Animator;
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class Text;

class DriftManager : public Component {
public:
    // Coin roll states.
    static constexpr int RollIdle = 0;
    static constexpr int RollWaiting = 1;
    static constexpr int RollCounting = 2;
    // Pause before the coins count up, and the count's speed (1 / 1.8 s for the whole gain).
    static constexpr float RollPause = 1.3f;
    static constexpr float RollSpeed = 1.8f;
    // How long a finished drift's points stay on screen.
    static constexpr float PointEndShowTime = 1.5f;

    inline static Ref<DriftManager> Instance;  // declared for callers; the panel never sets it

    // ----- layout -----
    Ref<GameObject> canvasWheelAll;  // shown while a drift runs
    Ref<Image> imgWheel;             // drift gauge picture (not driven)
    Ref<Text> textFactor;            // "3X"; its Animator replays on a raise
    Ref<Text> textPoint;
    Ref<Text> textPointEnd;  // states "PointGood" and "PointBad"
    Ref<Text> textPointTotalRace;
    Ref<Text> textPointPercent;
    Ref<Text> textRaceTime;
    Ref<Text> textRaceLap;
    Ref<Text> totalCoins;
    Ref<AudioSource> audioCoin;
    Ref<AudioSource> audio4x;
    Ref<GameObject> imgWrongWay;
    Ref<GameObject> carDamage;
    Ref<Image> imgDamageFill;
    Ref<Text> raceDriftPointLeft;
    Ref<RectTransform> myRadar;
    Ref<GameObject> FreeFlight;
    Ref<GameObject> Race;

    // ----- state -----
    Ref<Animator> animPointEnd;
    int StepDrawCoins = RollIdle;
    float lastCoins = 0;
    float lastCoinsCount = 0;

    // ----- from CarPhysics -----
    void UpdateWheel(float gauge);
    void UpdatePoint(float point);
    void UpdateFactor(int factor);
    void UpdatePointEnd(bool ok);
    void UpdatePointFreeFlight(int point);
    void UpdateWrongWay(bool ok);
    void UpdateCarDamage(float p);
    void StartRace();
    void StopRace();

    // ----- from the drift track mission -----
    void UpdatePointTotalRace(int point, int percent);
    void UpdateRaceTime(float t, bool forceWhite);
    void UpdateRaceLap(int lap, int maxlap);
    void ShowCarDamage(bool yes);

    void UpdateCoinsTotal();

    // "F0": whole points, halves to even.
    static std::string FormatPoints(float point);
    // The panel text after a banked drift: old balance, then the gain in yellow, size 24.
    static std::string GainText(int oldBalance, int gain);

    void Awake() override;
    // The balance may have changed since set-up (start-up reads the saved coins, a won
    // mission pays its prize while the panel is hidden): shown again when idle.
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void hidePointEnd();
    static int balance();
};

}  // namespace sp
