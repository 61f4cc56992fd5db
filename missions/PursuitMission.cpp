/*
 * Records how a pursuit ended, passes the result to the mission flow and draws the gauge.
 * findPartners has to fill the writer and flow references before a result goes out or the gauge
 * can appear. A loss takes one call, reportLoss, while a win takes two: decideWin latches it and
 * reportWin later fills the Config win slots and calls WinMission. Both latches test outcome_
 * first, so the earlier result stands.
 */
#include "missions/PursuitMission.h"

#include <algorithm>

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "missions/ManageMission.h"
#include "missions/Write.h"

namespace sp {

void PursuitMission::findPartners() {
    if (!myWrite)
        if (GameObject* cam = GameObject::Find("Main Camera")) myWrite = cam->GetComponent<Write>();
    if (!manageMission)
        if (GameObject* m = GameObject::Find("Missions")) manageMission = m->GetComponent<ManageMission>();
    // The manager kept in Config is the fallback when the scene search finds none.
    if (!manageMission) manageMission = Config::myMissionManager;
}

float PursuitMission::opt(int i) const {
    const OneMission* m = Config::currentMISSION.get();
    // With no current mission the value is 0, which ShakeoffMain::Start treats as "not set" and
    // keeps its own default.
    if (!m) return 0;
    return i == 1 ? m->opt1 : i == 2 ? m->opt2 : m->opt3;
}

float PursuitMission::star(int i) const {
    const OneMission* m = Config::currentMISSION.get();
    if (!m) return 0;
    return i == 1 ? m->star1 : i == 2 ? m->star2 : m->star3;
}

bool PursuitMission::reportLoss(const std::string& msg) {
    if (decided()) return false;
    // Latched before LostMission is called, so a second loss raised from inside that call is
    // turned away.
    outcome_ = -1;
    if (Write* w = myWrite.get()) {
        w->hasFailedExplication = true;
        w->failedExplication = msg;
    }
    Config::failedExplication = msg;
    if (ManageMission* mm = manageMission.get()) mm->LostMission();
    else Debug::LogError("PursuitMission: no mission flow to report the loss to");
    return true;
}

bool PursuitMission::decideWin(bool now) {
    if (decided()) return false;
    outcome_ = 1;
    (void)now;
    return true;
}

void PursuitMission::reportWin(int stars, const std::string& score) {
    // Needs a win latched by decideWin first; repeat calls stop at winReported_.
    if (outcome_ != 1 || winReported_) return;
    winReported_ = true;
    // A win stores at least one star and at most three: 0 becomes 1 and 5 becomes 3.
    Config::winNbStar = std::clamp(stars, 1, 3);
    Config::winScore = score;
    if (Transform* t = ForcePosHeli.get()) {
        Config::ForcePositionCopter = t->position();
        Config::ForceRotationCopter = t->rotation();
    }
    if (ManageMission* mm = manageMission.get()) mm->WinMission();
    else Debug::LogError("PursuitMission: no mission flow to report the win to");
}

bool PursuitMission::gaugeVisible() const {
    const Write* w = myWrite.get();
    if (w && w->isInstruction) return false;
    return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady;
}

void PursuitMission::drawGauge(float share, bool marker) const {
    Write* w = myWrite.get();
    if (!w) return;
    const float r = Config::WidthRatio;
    const float gw = r * 256 * 0.57f, gh = r * 50 * 0.54f;
    const float sw = float(Screen::width());
    // Under the goal label and the score lines; the writer's damage bar goes below it.
    float y = w->labelRectTopLeft.y + w->labelRectTopLeft.height + r * 4;
    if (Config::MissionStep == Config::mstepInGame && w->labelRectLeft.height > 0)
        y = std::max(y, w->labelRectLeft.y + w->labelRectLeft.height * 2 + r * 4);
    w->nextAvailableLeftY = gh + r * 4;
    const Rect frame(sw - gw, y, gw, gh);
    // Both ends are measured leftwards from the right screen edge. With r = 1, gw is 145.92, from
    // about 33.1 and to about 140.8, so a share of 0.5 lies about 86.9 from the edge.
    const float from = gw * 0.2265625f, to = gw * 0.96484375f, range = to - from;
    share = Mathf::Clamp01(share);
    // Both textures are made together on the first draw, so testing one is enough; they are
    // mutable because drawing is const.
    if (!back_) {
        auto plain = [](const Color& c) {
            auto t = std::make_shared<Texture2D>(2, 2, false);
            for (int py = 0; py < 2; ++py)
                for (int px = 0; px < 2; ++px) t->SetPixel(px, py, c);
            t->Apply();
            return t;
        };
        back_ = plain(Color(0.05f, 0.06f, 0.09f, 0.72f));
        marker_ = plain(Color(1.0f, 0.85f, 0.15f, 1));
    }
    // A dark backing under the range, so that the gauge reads over the road and the sky.
    GUI::DrawTexture(Rect(sw - to - r * 2, y + gh * 0.15f, range + r * 4, gh * 0.7f), back_);
    // The marker is drawn after the frame and stays on top of it, whereas the fill goes in before
    // the frame, which then covers its edges.
    if (marker) {
        GUI::DrawTexture(frame, w->JaugeArrest ? w->JaugeArrest : w->JaugeDamage);
        const float mw = gh * 0.26f;
        GUI::DrawTexture(Rect(sw - from - range * share - mw * 0.5f, y, mw, gh), marker_);
    } else {
        const float fw = range * share;
        GUI::DrawTexture(Rect(sw - from - fw, y, fw, gh), w->JaugeFill);
        GUI::DrawTexture(frame, w->JaugeArrest ? w->JaugeArrest : w->JaugeDamage);
    }
}

}  // namespace sp
