/*
 * Steers the driver bot through a pursuit by giving it high-level orders: chase a target, follow a
 * road, hold a speed or stop. Start finds the mission's controller object and records the type and
 * layout, and Frame then picks the behaviour by type on each call. The chase target and the
 * started flag carry over between frames, so an order is repeated only when something changes.
 * Roads come from the mission's layout, joined at the point nearest the car.
 */
#include "app/PursuitBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/PursuitMissions.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "missions/AICarController.h"
#include "missions/AIMain.h"
#include "missions/ArrestMain.h"
#include "missions/DriverMain.h"
#include "missions/FollowCar.h"
#include "missions/NoescapeMain.h"
#include "missions/ShakeoffMain.h"
#include "vehicle/DriverBot.h"

namespace sp {

namespace {
constexpr float kTownSpeed = 21;    // m/s: 84 on the dashboard, under the town's 100
constexpr float kEscapeSpeed = 46;  // m/s flat out
constexpr float kFollowGap = 16;    // m behind the lead car
}  // namespace

// The child's name is not enough: it must also carry one of the five pursuit controllers. Null
// otherwise, which makes Start return false.
GameObject* PursuitBot::MissionOf(GameObject* missionObject) {
    if (!missionObject) return nullptr;
    Transform* t = missionObject->transform()->Find("Mission");
    if (!t) return nullptr;
    GameObject* m = t->gameObject();
    if (m->GetComponent<ArrestMain>() || m->GetComponent<ShakeoffMain>() || m->GetComponent<FollowCar>() ||
        m->GetComponent<DriverMain>() || m->GetComponent<NoescapeMain>())
        return m;
    return nullptr;
}

// The way begins at the car's own position. With no layout found, that single point is all it
// holds. The layout's path is preferred, and its route is used only when the path is empty.
std::vector<Vector3> PursuitBot::wayFrom(const Vector3& at) const {
    std::vector<Vector3> way{at};
    auto layouts = PursuitMissions::Current();
    const PursuitLayout* l = layouts ? layouts->Find(layout_) : nullptr;
    if (!l) return way;
    const std::vector<Vector3>& pts = !l->path.empty() ? l->path : l->route;
    // From the point of the way nearest the car onwards.
    size_t best = 0;
    // Distances ignore height, so a slope or bridge does not change which point counts as nearest.
    float bd = 1e30f;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector3 d = pts[i] - at;
        d.y = 0;
        if (d.sqrMagnitude() < bd) {
            bd = d.sqrMagnitude();
            best = i;
        }
    }
    // The nearest point itself is left out, as the car may already be past it. With five points
    // and number 2 nearest, the way is the car, points 3 and 4, then the end if there is one.
    for (size_t i = best + 1; i < pts.size(); ++i) way.push_back(pts[i]);
    if (l->hasEnd) way.push_back(l->end);
    return way;
}

// The driver is kept as a plain pointer, so it must outlive the calls to Frame. The fields are set
// even when the result is false; Frame does nothing while either object is null.
bool PursuitBot::Start(GameObject* missionObject, DriverBot* bot, const OneMission& m) {
    mission_ = MissionOf(missionObject);
    bot_ = bot;
    type_ = m.Type;
    layout_ = m.layout;
    started_ = false;
    return mission_ && bot_;
}

void PursuitBot::Frame(float) {
    GameObject* mo = mission_.get();
    DriverBot* b = bot_;
    if (!mo || !b) return;
    const Vector3 me = b->transform()->position();
    switch (type_) {
        case Config::typeArrest: {
            auto* c = mo->GetComponent<ArrestMain>();
            if (!c) return;
            if (c->StepIntro) {
                // A tap once the fly-by may be cut short.
                if (c->count > ArrestMain::IntroMinTime + 0.3f) c->EndIntro();
                return;
            }
            // Chase is ordered on the first frame after the intro and again if the mission's car
            // is replaced, not on every frame.
            if (AICarController* ai = c->aiCar.get(); ai && (!started_ || target_.get() != ai->transform())) {
                target_ = ai->transform();
                b->Chase(ai->transform(), 17);
                started_ = true;
            }
            break;
        }
        case Config::typeShakeOff:
        case Config::typeDriveBoss: {
            // The road is laid once, from where the car stands on the first frame. Only the speed
            // differs between the two types.
            if (started_) break;
            b->SetRoad(wayFrom(me), false, type_ == Config::typeDriveBoss ? kTownSpeed : kEscapeSpeed);
            started_ = true;
            break;
        }
        case Config::typeFollowMe: {
            auto* c = mo->GetComponent<FollowCar>();
            AICarController* ai = c ? c->aiCar.get() : nullptr;
            if (!ai) return;
            if (!started_) {
                leadSpeed_ = ai->originalMaxSpeed / 3.6f;
                b->SetRoad(wayFrom(me), false, leadSpeed_);
                started_ = true;
            }
            Vector3 d = ai->transform()->position() - me;
            d.y = 0;
            const float gap = d.magnitude();
            const float v = ai->Speed / 3.6f;
            // Matches the lead car's speed and corrects by 0.6 m/s for each metre off the wanted
            // gap. At 20 m/s with a gap of 26 m the order is 20 + 10 * 0.6 = 26 m/s; at 6 m it
            // drops to 14. The clamp stops a close, slow leader from producing a negative speed.
            b->SetRoadSpeed(std::clamp(v + (gap - kFollowGap) * 0.6f, 0.0f, 42.0f));
            break;
        }
        case Config::typeNoEscape: {
            // The nearest of the gang still on the road.
            AIMain* best = nullptr;
            float bd = 1e30f;
            for (AIMain* ai : mo->GetComponentsInChildren<AIMain>(true)) {
                // Cars that have finished or lost their engine are passed over, so the chase moves
                // on to the next one.
                if (ai->isFinnish || ai->engineCut) continue;
                Vector3 d = ai->transform()->position() - me;
                d.y = 0;
                if (d.sqrMagnitude() < bd) {
                    bd = d.sqrMagnitude();
                    best = ai;
                }
            }
            // The nearest car is worked out afresh each frame, so the target can switch in
            // mid-chase when another comes closer. A new order goes out only when the choice
            // changes.
            if (best && target_.get() != best->transform()) {
                target_ = best->transform();
                b->Chase(best->transform(), 11);
            } else if (!best && b->mode != DriverBot::Mode::Idle) {
                b->Stop();
            }
            break;
        }
        default: break;
    }
}

// An expired clock reads as 0, never negative.
float PursuitBot::timeLeft() const {
    GameObject* mo = mission_.get();
    if (!mo) return 0;
    if (auto* c = mo->GetComponent<ArrestMain>()) return std::max(0.0f, c->mytime);
    return 0;
}

std::string PursuitBot::State() const {
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, "type %d score %.1f/%.1f damage %.2f win '%s'", type_,
                          double(Config::currentScore), double(Config::currentScore2), double(Config::CarDamage),
                          Config::winScore.c_str());
    // Once the controller object is gone, the line holds just the type and the shared Config
    // figures.
    if (GameObject* mo = mission_.get())
        for (AICarController* ai : mo->GetComponentsInChildren<AICarController>(true)) {
            Vector3 p = ai->transform()->position();
            n += std::snprintf(buf + n, sizeof buf - size_t(n), " | ai %.0f %.0f v %.0f wp %d (%.0f %.0f) st %.2f br %.2f gas %.2f ray %.2f%s%s%s dir %d",
                               double(p.x), double(p.z), double(ai->Speed), ai->currentWaypoint,
                               double(ai->currentCheckpointPos.x), double(ai->currentCheckpointPos.z),
                               double(ai->steerInput), double(ai->brakeInput), double(ai->gasInput), double(ai->rayInput),
                               ai->IsCrashed ? " crashed" : "", ai->IsFinnished ? " done" : "",
                               ai->IsTransparent ? " ghost" : "", ai->carController() ? ai->carController()->direction : 0);
            if (n >= int(sizeof buf) - 80) break;
        }
    return buf;
}

}  // namespace sp
