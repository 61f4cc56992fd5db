#include "missions/PursuitMissionTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "missions/AICarController.h"
#include "missions/AIMain.h"
#include "missions/ArrestMain.h"
#include "missions/CarMissionTypes.h"
#include "missions/DriverMain.h"
#include "missions/FollowCar.h"
#include "missions/NoescapeMain.h"
#include "missions/ShakeoffMain.h"
#include "vehicle/DriverBot.h"

namespace sp {

namespace {

constexpr float kTownSpeed = 21;      // m/s: 84 on the dashboard, under the town's 100
constexpr float kEscapeSpeed = 46;    // m/s, flat out
constexpr float kFollowGap = 16;      // m behind the lead car
constexpr float kArrestClosing = 17;  // m/s faster than the fugitive when it is rammed
constexpr float kRamClosing = 11;     // the gang's cars

template <class T>
T* controllerOf(GameObject& missionObject) {
    GameObject* m = PursuitControllerObject(missionObject);
    return m ? m->GetComponent<T>() : nullptr;
}

template <class T>
std::function<Component*(GameObject&)> on() {
    return [](GameObject& go) -> Component* { return controllerOf<T>(go); };
}

// The player's way laid by the world object (children of "Mission/Path"), from the point
// nearest the car on.
std::vector<Vector3> wayFrom(GameObject& missionObject, const char* child, const Vector3& at) {
    std::vector<Vector3> way{at};
    GameObject* m = PursuitControllerObject(missionObject);
    Transform* path = m ? m->transform()->Find(child) : nullptr;
    if (!path) return way;
    size_t best = 0;
    float bd = 1e30f;
    for (int i = 0; i < path->childCount(); ++i) {
        Vector3 d = path->GetChild(i)->position() - at;
        d.y = 0;
        if (d.sqrMagnitude() < bd) {
            bd = d.sqrMagnitude();
            best = size_t(i);
        }
    }
    for (int i = int(best) + 1; i < path->childCount(); ++i) way.push_back(path->GetChild(i)->position());
    return way;
}

MissionBotReport noReport(GameObject&) {
    return {};
}

std::string traceOf(GameObject& missionObject, DriverBot& b) {
    char buf[512];
    Vector3 p = b.transform()->position();
    int n = std::snprintf(buf, sizeof buf,
                          "step %d pos %7.1f %7.1f v %4.1f/%4.1f score %.1f/%.1f damage %.2f win '%s'",
                          Config::Step, double(p.x), double(p.z), double(b.speedNow), double(b.targetSpeed),
                          double(Config::currentScore), double(Config::currentScore2),
                          double(Config::CarDamage), Config::winScore.c_str());
    for (AICarController* ai : missionObject.GetComponentsInChildren<AICarController>(true)) {
        Vector3 q = ai->transform()->position();
        n += std::snprintf(buf + n, sizeof buf - size_t(n),
                           " | ai %.0f %.0f v %.0f wp %d st %.2f br %.2f%s%s%s", double(q.x), double(q.z),
                           double(ai->Speed), ai->currentWaypoint, double(ai->steerInput),
                           double(ai->brakeInput), ai->IsCrashed ? " crashed" : "",
                           ai->IsFinnished ? " done" : "", ai->IsTransparent ? " ghost" : "");
        if (n > int(sizeof buf) - 100) break;
    }
    return buf;
}

}  // namespace

GameObject* PursuitControllerObject(GameObject& missionObject) {
    if (missionObject.name == "Mission") return &missionObject;
    Transform* t = missionObject.transform()->Find("Mission");
    return t ? t->gameObject() : nullptr;
}

// ---------------------------------------------------------------- arrest

MissionType PoliceArrestMission() {
    MissionType t = ArrestMission();
    t.controller = on<ArrestMain>();
    t.bot.start = [](const OneMission&, GameObject&, DriverBot& b) { b.Stop(); };
    t.bot.drive = [](GameObject& mo, DriverBot& b) {
        ArrestMain* c = controllerOf<ArrestMain>(mo);
        if (!c) return false;
        if (c->StepIntro) {
            // A tap once the fly-by may be cut short.
            if (c->count > ArrestMain::IntroMinTime + 0.3f) c->EndIntro();
            return false;
        }
        if (AICarController* ai = c->aiCar.get(); ai && b.chaseTarget() != ai->transform())
            b.Chase(ai->transform(), kArrestClosing);
        return c->decided();
    };
    t.bot.report = [](GameObject& mo) {
        MissionBotReport r;
        if (ArrestMain* c = controllerOf<ArrestMain>(mo)) r.timeLeft = std::max(0.0f, c->mytime);
        return r;
    };
    t.bot.trace = traceOf;
    return t;
}

// ---------------------------------------------------------------- shake-off

MissionType PoliceShakeOffMission() {
    MissionType t = ShakeOffMission();
    t.controller = on<ShakeoffMain>();
    t.bot.start = [](const OneMission&, GameObject& mo, DriverBot& b) {
        b.SetRoad(wayFrom(mo, "Path", b.transform()->position()), false, kEscapeSpeed);
    };
    t.bot.drive = [](GameObject& mo, DriverBot&) {
        ShakeoffMain* c = controllerOf<ShakeoffMain>(mo);
        return c && c->decided();
    };
    t.bot.report = noReport;
    t.bot.trace = traceOf;
    return t;
}

// ---------------------------------------------------------------- follow

MissionType PoliceFollowMission() {
    MissionType t = FollowMeMission();
    t.controller = on<FollowCar>();
    t.bot.start = [](const OneMission&, GameObject& mo, DriverBot& b) {
        FollowCar* c = controllerOf<FollowCar>(mo);
        const float v = c && c->aiCar ? c->aiCar->originalMaxSpeed / 3.6f : 20;
        b.SetRoad(wayFrom(mo, "Route", b.transform()->position()), false, v);
    };
    t.bot.drive = [](GameObject& mo, DriverBot& b) {
        FollowCar* c = controllerOf<FollowCar>(mo);
        if (!c) return false;
        if (AICarController* ai = c->aiCar.get()) {
            Vector3 d = ai->transform()->position() - b.transform()->position();
            d.y = 0;
            const float v = ai->Speed / 3.6f;
            b.SetRoadSpeed(std::clamp(v + (d.magnitude() - kFollowGap) * 0.6f, 0.0f, 42.0f));
        }
        return c->decided();
    };
    t.bot.report = noReport;
    t.bot.trace = traceOf;
    return t;
}

// ---------------------------------------------------------------- chauffeur

MissionType PoliceDriveBossMission() {
    MissionType t = DriveBossMission();
    t.controller = on<DriverMain>();
    // The boss is there: the violations make the stars, then the finish line reports the win.
    t.finishLine = [](GameObject* mission) {
        if (mission)
            if (DriverMain* c = mission->GetComponent<DriverMain>()) c->MissionOK();
        return true;
    };
    t.bot.start = [](const OneMission&, GameObject& mo, DriverBot& b) {
        b.SetRoad(wayFrom(mo, "Path", b.transform()->position()), false, kTownSpeed);
    };
    t.bot.drive = [](GameObject& mo, DriverBot&) {
        DriverMain* c = controllerOf<DriverMain>(mo);
        return c && c->outcome() < 0;
    };
    t.bot.report = noReport;
    t.bot.trace = traceOf;
    return t;
}

// ---------------------------------------------------------------- no escape

MissionType NoEscapeMission() {
    MissionType t;
    t.type = Config::typeNoEscape;
    t.name = "no escape";
    t.controller = on<NoescapeMain>();
    t.bot.start = [](const OneMission&, GameObject&, DriverBot& b) { b.Stop(); };
    t.bot.drive = [](GameObject& mo, DriverBot& b) {
        NoescapeMain* c = controllerOf<NoescapeMain>(mo);
        if (!c) return false;
        // The nearest of the gang still driving.
        const Vector3 me = b.transform()->position();
        AIMain* best = nullptr;
        float bd = 1e30f;
        for (AIMain* ai : mo.GetComponentsInChildren<AIMain>(true)) {
            if (ai->isFinnish || ai->engineCut) continue;
            Vector3 d = ai->transform()->position() - me;
            d.y = 0;
            if (d.sqrMagnitude() < bd) {
                bd = d.sqrMagnitude();
                best = ai;
            }
        }
        if (best && b.chaseTarget() != best->transform())
            b.Chase(best->transform(), kRamClosing);
        else if (!best && b.mode != DriverBot::Mode::Idle)
            b.Stop();
        return c->decided();
    };
    t.bot.report = noReport;
    t.bot.trace = traceOf;
    return t;
}

}  // namespace sp
