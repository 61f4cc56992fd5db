/*
 * Runs the arrest from fly-by to verdict. Start sets the clock and begins the intro, during which
 * Update only counts its time; EndIntro hands the controls back, and the clock then runs in
 * stepInGame. The gauge fills through SetCarDamage, one contact step at a time, while Update
 * watches the clock and the fugitive. A full gauge and a crashed fugitive both lead to arrested,
 * which leaves the report to a delayed MissionOK; losses go through missionFailed.
 */
#include "missions/ArrestMain.h"

#include <cmath>
#include <cstdio>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "missions/AICarController.h"
#include "missions/Write.h"
#include "vehicle/CameraMove.h"

namespace sp {

void ArrestMain::Start() {
    findPartners();
    Config::currentScore = 0;
    Config::winScore = "0";
    mytime = opt(1);
    Config::winScore = Utils::FixedText(mytime, 1);
    if (Write* w = myWrite.get()) {
        w->ecrireTopLeft("Stop the car", 0, true);
        if (AICarController* ai = aiCar.get()) w->radarTarget = ai->transform();
    }
    if (!myCameraMove)
        if (GameObject* cam = GameObject::Find("Main Camera")) myCameraMove = cam->GetComponent<CameraMove>();
    StartCameraIntro();
    Invoke("IntroMessage", 1.0f, &ArrestMain::IntroMessage);
}

void ArrestMain::StartCameraIntro() {
    CameraMove* cam = myCameraMove.get();
    Transform* from = CameraFirstPos.get();
    Transform* look = CameraFirstLook.get();
    if (!cam || !from || !look) {
        StepIntro = false;  // nothing to fly over: straight to the chase
        return;
    }
    cam->DecrocheAndGo(from->position(), look->position(), from->right() * -1.0f);
    if (GameObject* c = Config::AllControl.get()) c->SetActive(false);
}

void ArrestMain::IntroMessage() {
    if (Write* w = myWrite.get()) w->InstructionMsg(Msg1, 0, 0.5f);
}

void ArrestMain::EndIntro() {
    // Without a fly-by StepIntro is already false and AllControl was not hidden, so there is
    // nothing to undo.
    if (!StepIntro) return;
    StepIntro = false;
    // Drops IntroMessage if it is still pending, so it cannot bring the text back after
    // InstructionEnd.
    CancelInvoke();
    if (Write* w = myWrite.get()) w->InstructionEnd();
    if (CameraMove* cam = myCameraMove.get()) cam->StopDecroche(true);
    if (GameObject* c = Config::AllControl.get()) c->SetActive(true);
    if (GameObject* d = DecorsIntro.get()) d->SetActive(false);
}

void ArrestMain::Update() {
    const float dt = Time::deltaTime();
    if (StepIntro) {
        count += dt;
        return;
    }
    if (Config::Step != Config::stepInGame || decided()) return;
    mytime -= dt;
    Config::winScore = Utils::FixedText(std::max(0.0f, mytime), 1);
    AICarController* ai = aiCar.get();
    // Tested before the clock, so a crash in the very frame time runs out still counts as an
    // arrest.
    if (ai && ai->IsCrashed && CarDamage < 1) {  // crashed by itself, or rammed
        CarDamage = 1;
        arrested();
        return;
    }
    if (!ai) {  // the fugitive left play: it cannot be arrested any more
        missionFailed(MsgFailed);
        return;
    }
    if (mytime < 0) missionFailed(MsgFailed);
}

// The intro ends after the frame's updates, so a back key that ends it has already been
// seen by the car in step 7 (nothing) and does not also open the pause dialog.
void ArrestMain::LateUpdate() {
    if (!StepIntro || count <= IntroMinTime) return;
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0 || Input::backKeyDown()) EndIntro();
}

void ArrestMain::SetCarDamage() {
    if (Config::Step != Config::stepInGame || decided()) return;
    // Adds up over separate contacts and does not drain: at 0.15 per second a full gauge takes
    // about 6.7 s of contact in all. The call comes once per physics step, hence fixedDeltaTime.
    CarDamage = std::min(1.0f, CarDamage + DamagePerSecond * Time::fixedDeltaTime());
    if (CarDamage >= 1) {
        if (AICarController* ai = aiCar.get()) ai->ForceFinnishCrashed();
        arrested();
    }
}

void ArrestMain::arrested() {
    if (!decideWin(false)) return;
    Config::winScore = Utils::FixedText(std::max(0.0f, mytime), 1);
    Invoke("MissionOK", WinDelay, &ArrestMain::MissionOK);
}

void ArrestMain::MissionOK() {
    if (outcome_ == 0) decideWin(true);
    // The time left as shown when the gauge filled.
    const float x = std::strtof(Config::winScore.c_str(), nullptr);
    // The comparisons are strict: with star(3) at 30 and star(2) at 15, 30 s left gives two stars
    // and 15 s gives one.
    const int stars = x > star(3) ? 3 : x > star(2) ? 2 : 1;
    Config::currentScore = x;
    reportWin(stars, Utils::FixedText(x, 1));
}

void ArrestMain::missionFailed(const std::string& msg) {
    // When reportLoss refuses the loss, the smoke stays as it was.
    if (!reportLoss(msg)) return;
    if (GameObject* s = CrashedSmokes.get()) s->SetActive(true);
}

void ArrestMain::OnGUI() {
    if (gaugeVisible() && !StepIntro) drawGauge(CarDamage, false);
}

}  // namespace sp
