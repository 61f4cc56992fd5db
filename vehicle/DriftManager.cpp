/*
 * Writes drift and race state into text, image and animation widgets, and turns banked points into
 * saved coins. Most calls just push a value to a widget, skipping it when its reference is empty.
 * Banking is the one path with lasting state: UpdatePointFreeFlight changes the wallet and saves
 * at once, then leaves StepDrawCoins, lastCoins and lastCoinsCount for Update, which animates the
 * total over later frames. The wallet is therefore already final while the screen still catches
 * up.
 */
#include "vehicle/DriftManager.h"

#include <cmath>

#include "core/Utils.h"
#include "core/Wallet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sp {

namespace {

void showDrift(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

void setDriftText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// A missing, inactive or disabled source counts as not playable, so callers skip the sound.
bool playable(const AudioSource* a) { return a && a->isActiveAndEnabled(); }

}  // namespace

std::string DriftManager::FormatPoints(float point) { return Utils::FixedText(point, 0); }

std::string DriftManager::GainText(int oldBalance, int gain) {
    return Utils::FormatSpaceNumber(oldBalance) + " <color=yellow><size=24>+" + std::to_string(gain) +
           "</size></color>";
}

int DriftManager::balance() { return Wallet::Balance(); }

void DriftManager::Awake() {
    showDrift(canvasWheelAll, false);
    setDriftText(textPoint, "");
    setDriftText(textFactor, "");
    if (textPointEnd) textPointEnd->gameObject()->SetActive(false);
    UpdateCoinsTotal();
    if (textPointEnd) animPointEnd = textPointEnd->GetComponent<Animator>();
    showDrift(imgWrongWay, false);
    StopRace();
}

// While a roll is waiting or counting, the text belongs to Update; a refresh here would wipe the
// gain text.
void DriftManager::OnEnable() {
    if (StepDrawCoins == RollIdle) UpdateCoinsTotal();
}

void DriftManager::Start() {
    if (StepDrawCoins == RollIdle) UpdateCoinsTotal();
}

void DriftManager::UpdateWheel(float /*gauge*/) {}

void DriftManager::UpdatePoint(float point) {
    // Only an exact zero blanks the text; a small value such as 0.3 still shows as "0".
    setDriftText(textPoint, point == 0 ? std::string() : FormatPoints(point));
}

void DriftManager::UpdateFactor(int factor) {
    if (!textFactor) return;
    if (factor == 0) {
        textFactor->text.clear();
        return;
    }
    textFactor->text = std::to_string(factor) + "X";
    // A factor of 1 shows "1X" without animation. Each call above 1 replays it, even if the number
    // is unchanged, and the sound is tied to exactly 4.
    if (factor > 1 && isActiveAndEnabled()) {
        if (Animator* a = textFactor->GetComponent<Animator>()) a->Replay();
        if (factor == 4 && playable(audio4x.get())) audio4x->Play();
    }
}

void DriftManager::UpdatePointEnd(bool ok) {
    if (textPointEnd) {
        // Each result restarts the timer, so the latest one stays its full time.
        CancelInvoke("HidePointEnd");
        Invoke("HidePointEnd", PointEndShowTime, &DriftManager::hidePointEnd);
        textPointEnd->gameObject()->SetActive(true);
        // The result is copied from the running points text, so this must be called before
        // UpdatePoint(0) blanks it.
        textPointEnd->text = textPoint ? textPoint->text : std::string();
    }
    AudioSource* own = GetComponent<AudioSource>();
    // The panel's own source gates the animations as well as the sound: if it is not playable, the
    // result text appears without either state.
    if (!playable(own)) return;
    if (ok) {
        if (animPointEnd) animPointEnd->Play("PointGood");
        own->Play();
    } else if (animPointEnd) {
        animPointEnd->Play("PointBad");
    }
}

void DriftManager::hidePointEnd() {
    if (textPointEnd) textPointEnd->gameObject()->SetActive(false);
}

void DriftManager::UpdatePointFreeFlight(int point) {
    if (point < 0) {
        // Drifts never cost coins; a negative total is a caller's fault.
        Debug::LogWarning("DriftManager: negative drift points " + std::to_string(point) + " bank no coins");
        point = 0;
    }
    lastCoinsCount = 0;
    // Read before Wallet::Add, because both the gain text and the count-up start from the balance
    // without the gain. With 257 points and a balance of 1000, the gain is 25 and the count runs
    // from 1000 to 1025.
    int old = Wallet::Balance();
    lastCoins = float(old);
    // One coin per ten points, whole coins only (exact in integers, unlike point * 0.1f).
    int gain = point / 10;
    int now = Wallet::Add(gain);
    setDriftText(totalCoins, GainText(old, gain));
    // Banking again during a roll restarts the pause, with the count starting from the balance at
    // that moment.
    StepDrawCoins = RollWaiting;
    // Saved at once: a crash after a drift never loses its coins.
    PlayerPrefs::SetInt("coins", now);
    PlayerPrefs::Save();
}

void DriftManager::Update() {
    const float dt = Time::deltaTime();
    if (StepDrawCoins == RollWaiting) {
        lastCoinsCount += dt;
        if (lastCoinsCount > RollPause) {
            // The counter changes meaning here: seconds waited up to now, then the fraction of the
            // count done, from 0 to 1.
            lastCoinsCount = 0;
            StepDrawCoins = RollCounting;
            if (playable(audioCoin.get())) audioCoin->Play();
        }
    } else if (StepDrawCoins == RollCounting) {
        // Read afresh each frame, so coins added during the count are included in the number it
        // ends on.
        int target = balance();
        if (double(lastCoins) < double(target)) {
            lastCoinsCount += dt * RollSpeed;
            double shown;
            if (lastCoinsCount >= 1) {
                StepDrawCoins = RollIdle;
                // The last step shows the balance itself, not an interpolated value, so rounding
                // cannot leave it a coin off.
                shown = target;
            } else {
                shown = double(lastCoins) + (double(target) - double(lastCoins)) * Mathf::Clamp01(lastCoinsCount);
            }
            // Rounded down so the display never runs ahead of the balance: from 1000 to 1025 at
            // fraction 0.5, 1012.5 shows as 1012.
            setDriftText(totalCoins, Utils::FormatSpaceNumber(static_cast<long long>(std::floor(shown))));
        }
    }
}

void DriftManager::UpdateWrongWay(bool ok) { showDrift(imgWrongWay, ok); }

void DriftManager::UpdateCarDamage(float p) {
    if (imgDamageFill) imgDamageFill->SetFillAmount(p);
}

void DriftManager::StartRace() {
    showDrift(FreeFlight, false);
    showDrift(Race, true);
}

// Awake also uses this to set the initial free-drive layout.
void DriftManager::StopRace() {
    showDrift(FreeFlight, true);
    showDrift(Race, false);
    UpdateCoinsTotal();
}

void DriftManager::UpdateCoinsTotal() { setDriftText(totalCoins, Utils::FormatSpaceNumber(balance())); }

void DriftManager::UpdatePointTotalRace(int point, int percent) {
    setDriftText(textPointTotalRace, std::to_string(point));
    // Zero or less means no bonus yet, so the percentage is blanked and "+0%" never appears.
    if (percent <= 0) {
        setDriftText(raceDriftPointLeft, "DRIFTPOINT LEFT");
        setDriftText(textPointPercent, "");
    } else {
        setDriftText(raceDriftPointLeft, "DRIFTPOINT OK !");
        setDriftText(textPointPercent, "+" + std::to_string(percent) + "%");
    }
}

void DriftManager::UpdateRaceTime(float t, bool forceWhite) {
    if (!textRaceTime) return;
    textRaceTime->text = Utils::FormatSeconds(t);
    if (t < 20) {
        // The last 20 seconds blink, flipping every 2/3 s: white when t x 1.5 rounds to an
        // odd number, red when it rounds to an even one (halves to even).
        int k = Mathf::RoundToInt(t * 1.5f);
        textRaceTime->color = (k % 2 != 0) ? Color::white() : Color(1, 0, 0, 1);
    }
    // Applied last so it overrides the blink. From 20 s up nothing else sets the colour, so this
    // is also what clears a red left by an earlier countdown.
    if (forceWhite) textRaceTime->color = Color::white();
}

void DriftManager::UpdateRaceLap(int lap, int maxlap) {
    setDriftText(textRaceLap, std::to_string(lap) + "/" + std::to_string(maxlap));
}

void DriftManager::ShowCarDamage(bool yes) { showDrift(carDamage, yes); }

}  // namespace sp
