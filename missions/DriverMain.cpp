/*
 * Applies the speed limit and crash rules of a driving mission and turns the violation count into
 * stars or a loss. Update() picks the limit from the car's position and tests the speed; crashes
 * arrive through the car's damage event. Both lead to violation(), which starts the shared
 * waitBeforeNextViolation window, so a speeding violation also mutes a crash that follows within
 * it, and the reverse.
 */
#include "missions/DriverMain.h"

#include <algorithm>

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "missions/Write.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

void DriverMain::OnEnable() {
    if (!myCar)
        if (MyPlayerManager* p = Config::MyPlayer.get()) myCar = p->carPhysics;
    // A zero crashSub_ means no subscription. Testing it here and clearing it in OnDisable() keeps
    // repeated enabling from counting one crash twice.
    if (CarPhysics* cp = myCar.get(); cp && !crashSub_)
        crashSub_ = cp->GetCarDamageFunc.Subscribe([this] { GetCarDamage(); }, this);
}

void DriverMain::OnDisable() {
    if (CarPhysics* cp = myCar.get()) {
        if (crashSub_) cp->GetCarDamageFunc.Unsubscribe(crashSub_);
        if (!cityZones.empty()) cp->isInCity = true;  // the car's own default again
    }
    crashSub_ = 0;
}

void DriverMain::Start() {
    findPartners();
    Config::winScore.assign(1, '0');
    Config::currentScore = 0;
    Config::currentScore2 = CityLimit;
    if (Write* w = myWrite.get()) {
        w->ecrireTopLeft("City speed 100 km/h - Otherwise 150 km/h\nGo to the GPS location", 0, true);
        if (GameObject* z = endZone.get()) w->radarTarget = z->transform();
        w->InstructionMsg(
            "Hey, you\xE2\x80\x99re now the official driver of the big boss. Don't commit any violations, "
            "don't go too "
            "quick or damage the car!",
            10, 0.5f);
    }
}

float DriverMain::currentLimit() const {
    const CarPhysics* cp = myCar.get();
    return cp && !cp->isInCity ? OpenLimit : CityLimit;
}

void DriverMain::Update() {
    CarPhysics* cp = myCar.get();
    if (cp && !cityZones.empty()) {
        const Vector3 p = cp->transform()->position();
        bool in = false;
        for (const Rect& r : cityZones)
            if (p.x >= r.x && p.x <= r.x + r.width && p.z >= r.y && p.z <= r.y + r.height) in = true;
        cp->isInCity = in;
    }
    Config::currentScore2 = currentLimit();
    // Counted down before the early return, so the window also runs out while the mission step is
    // not the in-game one.
    if (waitBeforeNextViolation > 0) waitBeforeNextViolation -= Time::deltaTime();
    if (Config::Step != Config::stepInGame || decided() || !cp) return;
    // Holding the speed too high costs a new violation per window: with 3 s and a maximum of 8,
    // the eighth comes after about 21 s.
    if (waitBeforeNextViolation <= 0 && cp->Speed * Config::SpeedAdjust > currentLimit()) violation(false);
}

void DriverMain::GetCarDamage() {
    if (Config::Step != Config::stepInGame || decided() || waitBeforeNextViolation > 0) return;
    violation(true);
}

void DriverMain::violation(bool crash) {
    ++violations;
    Config::currentScore = float(violations);
    waitBeforeNextViolation = TimeViolation;
    // Only the sound waits; the count and the window have already changed.
    if (crash) Invoke("playViolation", CrashSoundDelay, &DriverMain::playViolation);
    else playViolation();
    if (violations >= MaxViolation) missionFailed();
}

void DriverMain::playViolation() {
    if (AudioSource* a = violationSound.get()) a->Play();
}

void DriverMain::MissionOK() {
    if (!decideWin(true)) return;
    const float x = float(violations);
    // The strictest limit is tested first: with star3 = 1 and star2 = 3, two violations give two
    // stars.
    Config::winNbStar = x <= star(3) ? 3 : x <= star(2) ? 2 : 1;
    Config::winScore = std::to_string(violations);
    Config::currentScore = x;
    // The finish line reports the win itself right after this.
}

void DriverMain::missionFailed() {
    std::string msg = "You have committed ";  // built in steps: g++ 12 warns wrongly on "..." + to_string
    msg += std::to_string(MaxViolation);
    msg += " violations";
    reportLoss(msg);
}

}  // namespace sp
