/*
 * Builds the five pursuit mission types as sets of callbacks. Four start from an existing car
 * mission type and replace its controller, bot and briefing; no escape starts from an empty one.
 * The lambdas capture nothing: they look the controller up from the mission object on each call,
 * so no pointer outlives a mission. For the bot, start gives the first order, drive adjusts it and
 * tells when the run is over, and report and trace read the state. Briefing texts combine the
 * mission record with Config::winScore as it stands at the time of the call.
 */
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
    // Null when there is no "Mission" object or it lacks the component, so callers test the result
    // before use.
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
    // The car's own position is the first point, so the way is never empty, even when the path
    // child is not found.
    std::vector<Vector3> way{at};
    GameObject* m = PursuitControllerObject(missionObject);
    Transform* path = m ? m->transform()->Find(child) : nullptr;
    if (!path) return way;
    size_t best = 0;
    float bd = 1e30f;
    for (int i = 0; i < path->childCount(); ++i) {
        Vector3 d = path->GetChild(i)->position() - at;
        // Height is ignored, so a path point above or below the road does not count as farther
        // away.
        d.y = 0;
        if (d.sqrMagnitude() < bd) {
            bd = d.sqrMagnitude();
            best = size_t(i);
        }
    }
    // Starts one past the nearest point, as that one may already lie behind the car. With points
    // at x = 0, 100 and 200 and the car at 90, the nearest is 100 and the way becomes 90, 200. If
    // the last point is nearest, only the car's position remains.
    for (int i = int(best) + 1; i < path->childCount(); ++i) way.push_back(path->GetChild(i)->position());
    return way;
}

MissionBotReport noReport(GameObject&) {
    MissionBotReport r;
    r.pointsName.clear();  // a chase banks no drift points
    return r;
}

// A number as the dialogs write it: no decimals when whole.
std::string num(float v) {
    char b[32];
    // Values within 0.05 of a whole number lose their decimals: 2.96 gives "3", 2.94 gives "2.9"
    // and 2.5 gives "2.5".
    if (std::fabs(v - std::round(v)) < 0.05f) std::snprintf(b, sizeof b, "%.0f", double(v));
    else std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}

std::string mmss(float s) {
    char b[32];
    // Fractions of a second are cut off and negative times count as zero: 125.9 gives "02:05" and
    // -3 gives "00:00".
    const int t = std::max(0, int(s));
    std::snprintf(b, sizeof b, "%02d:%02d", t / 60, t % 60);
    return b;
}

const std::string kGreen = "<color=#00ff00ff>";
const std::string kEnd = "</color>";

std::string prize(const OneMission& m) { return " to win " + kGreen + std::to_string(m.coin) + kEnd + " DriftCoins"; }

std::string traceOf(GameObject& missionObject, DriverBot& b) {
    char buf[512];
    Vector3 p = b.transform()->position();
    // n carries the write position on to the car records, which are appended behind this one.
    int n = std::snprintf(buf, sizeof buf, "step %d pos %7.1f %7.1f v %4.1f/%4.1f score %.1f/%.1f damage %.2f win '%s'",
                          Config::Step, double(p.x), double(p.z), double(b.speedNow), double(b.targetSpeed),
                          double(Config::currentScore), double(Config::currentScore2), double(Config::CarDamage),
                          Config::winScore.c_str());
    for (AICarController* ai : missionObject.GetComponentsInChildren<AICarController>(true)) {
        Vector3 q = ai->transform()->position();
        Vector3 e = ai->transform()->eulerAngles();
        n += std::snprintf(buf + n, sizeof buf - size_t(n),
                           " | ai %.0f %.1f %.0f yaw %.0f ray %.2f roll %.0f v %.0f wp %d st %.2f br %.2f%s%s%s",
                           double(q.x), double(q.y), double(q.z), double(e.y), double(ai->rayInput), double(e.z),
                           double(ai->Speed), ai->currentWaypoint, double(ai->steerInput), double(ai->brakeInput),
                           ai->IsCrashed ? " crashed" : "", ai->IsFinnished ? " done" : "",
                           ai->IsTransparent ? " ghost" : "");
        // Ends the loop once more than 412 of the 512 bytes are used, so a car after the first
        // starts with at least 100 bytes left and the size passed to snprintf cannot wrap below
        // zero. snprintf returns the full length even when it cuts the text, so a truncated record
        // ends the loop too.
        if (n > int(sizeof buf) - 100) break;
    }
    return buf;
}

}  // namespace

GameObject* PursuitControllerObject(GameObject& missionObject) {
    if (missionObject.name == "Mission") return &missionObject;
    // Finds the controller's object by its child name; null tells the callers that this mission
    // object has none.
    Transform* t = missionObject.transform()->Find("Mission");
    return t ? t->gameObject() : nullptr;
}

// ---------------------------------------------------------------- arrest

MissionType PoliceArrestMission() {
    MissionType t = ArrestMission();
    t.controller = on<ArrestMain>();
    // The bot waits here; the chase order comes from drive, once the intro is over and the
    // fugitive exists.
    t.bot.start = [](const OneMission&, GameObject&, DriverBot& b) { b.Stop(); };
    t.bot.drive = [](GameObject& mo, DriverBot& b) {
        ArrestMain* c = controllerOf<ArrestMain>(mo);
        if (!c) return false;
        if (c->StepIntro) {
            // A tap once the fly-by may be cut short.
            if (c->count > ArrestMain::IntroMinTime + 0.3f) c->EndIntro();
            return false;
        }
        // The order is given only when the target differs from the current one, so repeated calls
        // do not issue the same chase again.
        if (AICarController* ai = c->aiCar.get(); ai && b.chaseTarget() != ai->transform())
            b.Chase(ai->transform(), kArrestClosing);
        // Becomes true on a win as well as a loss, since decided() covers both.
        return c->decided();
    };
    t.bot.report = [](GameObject& mo) {
        MissionBotReport r = noReport(mo);
        // The clock may have run below zero when the time is up; the report shows 0 then.
        if (ArrestMain* c = controllerOf<ArrestMain>(mo)) r.timeLeft = std::max(0.0f, c->mytime);
        return r;
    };
    t.bot.trace = traceOf;
    t.briefing = [](const OneMission& m, MissionBriefing& b) {
        // For an arrest opt1 is the time limit in seconds, and star2 and star3 are seconds left on
        // the clock. An opt1 of 90 reads "01:30".
        b.label1 = "Time : " + mmss(m.opt1);
        b.label2 = "2 stars: " + num(m.star2) + " s left";
        b.label3 = "3 stars: " + num(m.star3) + " s left";
        b.goal = "ARREST";
        b.objective = "Arrest the fugitive within " + kGreen + mmss(m.opt1) + kEnd + prize(m);
        b.starGoal[0] = "Arrested in time";
        b.starGoal[1] = "Time left > " + num(m.star2) + " s";
        b.starGoal[2] = "Time left > " + num(m.star3) + " s";
        b.score = "Time left : " + Config::winScore + " s";
        b.scoreCaption = "RESULT";
    };
    return t;
}

// ---------------------------------------------------------------- shake-off

MissionType PoliceShakeOffMission() {
    MissionType t = ShakeOffMission();
    t.controller = on<ShakeoffMain>();
    t.bot.start = [](const OneMission&, GameObject& mo, DriverBot& b) {
        // The road is laid once, from where the car stands at the start; drive only watches for
        // the outcome.
        b.SetRoad(wayFrom(mo, "Path", b.transform()->position()), false, kEscapeSpeed);
    };
    t.bot.drive = [](GameObject& mo, DriverBot&) {
        ShakeoffMain* c = controllerOf<ShakeoffMain>(mo);
        return c && c->decided();
    };
    t.bot.report = noReport;
    t.bot.trace = traceOf;
    t.briefing = [](const OneMission& m, MissionBriefing& b) {
        // Must agree with ShakeoffMain, which divides the distance by 1.5 before comparing it with
        // DistanceWin and falls back to 2. An opt1 of 100 is announced as 150 m, an unset one as 3
        // m.
        const float away = (m.opt1 > 0 ? m.opt1 : 2.0f) * 1.5f;
        b.label1 = "Lose them: " + num(away) + " m";
        b.label2 = "2 stars: " + num(m.star2) + " %";
        b.label3 = "3 stars: " + num(m.star3) + " %";
        b.goal = "ESCAPE";
        b.objective = "Shake off the police and reach the safe place" + prize(m);
        b.starGoal[0] = "Not arrested";
        // Here the star values are upper limits in percent of the arrest bar, so a lower score is
        // better.
        b.starGoal[1] = "Arrest bar <= " + num(m.star2) + " %";
        b.starGoal[2] = "Arrest bar <= " + num(m.star3) + " %";
        b.score = "Arrest : " + Config::winScore + " %";
        b.scoreCaption = "RESULT";
    };
    return t;
}

// ---------------------------------------------------------------- follow

MissionType PoliceFollowMission() {
    MissionType t = FollowMeMission();
    t.controller = on<FollowCar>();
    // Stands still until drive finds the lead car.
    t.bot.start = [](const OneMission&, GameObject&, DriverBot& b) { b.Stop(); };
    t.bot.drive = [](GameObject& mo, DriverBot& b) {
        FollowCar* c = controllerOf<FollowCar>(mo);
        if (!c) return false;
        // In the lead car's wheel tracks, a steady gap behind it.
        if (AICarController* ai = c->aiCar.get(); ai && b.chaseTarget() != ai->transform())
            b.Chase(ai->transform(), 12, kFollowGap);
        return c->decided();
    };
    t.bot.report = noReport;
    t.bot.trace = traceOf;
    t.briefing = [](const OneMission& m, MissionBriefing& b) {
        // Here opt2 holds the distance limit, scaled by 1.5 for display: 20 reads "30 m", and an
        // unset value falls back to 2 and reads "3 m".
        b.label1 = "Keep within " + num((m.opt2 > 0 ? m.opt2 : 2.0f) * 1.5f) + " m";
        b.label2 = "2 stars: " + num(m.star2 * 1.5f) + " m";
        b.label3 = "3 stars: no dents";
        b.goal = "FOLLOW";
        b.objective = "Follow the car to the end of its drive" + prize(m);
        b.starGoal[0] = "Kept up to the end";
        // star2 gets the same factor as the limit in label1, so both texts are in the same unit.
        b.starGoal[1] = "Largest gap <= " + num(m.star2 * 1.5f) + " m";
        b.starGoal[2] = "And the car in good shape";
        // winScore is inserted as it is, without the factor or a unit.
        b.score = "Max Distance : " + Config::winScore;
        b.scoreCaption = "RESULT";
    };
    return t;
}

// ---------------------------------------------------------------- chauffeur

MissionType PoliceDriveBossMission() {
    MissionType t = DriveBossMission();
    t.controller = on<DriverMain>();
    // The boss is there: the violations make the stars, then the finish line reports the win.
    t.finishLine = [](GameObject* mission) {
        // Looks on the given object itself rather than its "Mission" child, so it has to be the
        // one that carries DriverMain. The callback returns true even when no controller is found.
        if (mission)
            if (DriverMain* c = mission->GetComponent<DriverMain>()) c->MissionOK();
        return true;
    };
    t.bot.start = [](const OneMission&, GameObject& mo, DriverBot& b) {
        b.SetRoad(wayFrom(mo, "Path", b.transform()->position()), false, kTownSpeed);
    };
    t.bot.drive = [](GameObject& mo, DriverBot&) {
        DriverMain* c = controllerOf<DriverMain>(mo);
        // Only a loss ends the drive here; a win is left to the finish line, so the bot keeps
        // driving after any other state.
        return c && c->outcome() < 0;
    };
    t.bot.report = noReport;
    t.bot.trace = traceOf;
    t.briefing = [](const OneMission& m, MissionBriefing& b) {
        // The two speeds and the 8 violations are fixed text, unlike the star limits further down,
        // which come from the mission. A change of the rules has to be repeated here and in the
        // objective.
        b.label1 = "Town 100 km/h";
        b.label2 = "Open 150 km/h";
        b.label3 = "Max 8 violations";
        b.goal = "DRIVE";
        b.objective = "Drive the boss to the GPS place without " + kGreen + "8" + kEnd + " violations" + prize(m);
        b.starGoal[0] = "Fewer than 8 violations";
        b.starGoal[1] = "Violations <= " + num(m.star2);
        b.starGoal[2] = "Violations <= " + num(m.star3);
        b.score = "Violations : " + Config::winScore;
        b.scoreCaption = "RESULT";
    };
    return t;
}

// ---------------------------------------------------------------- no escape

MissionType NoEscapeMission() {
    // No base type is taken over here, so the type and name must be set by hand.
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
            // Cars that have finished or have their engine cut are no longer targets.
            if (ai->isFinnish || ai->engineCut) continue;
            Vector3 d = ai->transform()->position() - me;
            d.y = 0;
            if (d.sqrMagnitude() < bd) {
                bd = d.sqrMagnitude();
                best = ai;
            }
        }
        // Runs on each call, so the target changes as soon as another car is nearer. With nobody
        // left the bot is stopped once; the Idle test keeps the order from being repeated.
        if (best && b.chaseTarget() != best->transform()) b.Chase(best->transform(), kRamClosing);
        else if (!best && b.mode != DriverBot::Mode::Idle) b.Stop();
        return c->decided();
    };
    t.bot.report = noReport;
    t.bot.trace = traceOf;
    t.briefing = [](const OneMission& m, MissionBriefing& b) {
        // Here opt2 is the number of gang cars, and the star values count stopped cars. An opt2 of
        // 5 with a score of 2 ends as "Stopped : 2 / 5".
        b.label1 = "Gang: " + num(m.opt2) + " cars";
        b.label2 = "2 stars: " + num(m.star2) + " stopped";
        b.label3 = "3 stars: " + num(m.star3) + " stopped";
        b.goal = "STOP THEM";
        b.objective = "Stop the gang's cars before they get away" + prize(m);
        b.starGoal[0] = "One stopped";
        b.starGoal[1] = num(m.star2) + " stopped";
        b.starGoal[2] = num(m.star3) + " stopped";
        b.score = "Stopped : " + Config::winScore + " / " + num(m.opt2);
        b.scoreCaption = "RESULT";
    };
    return t;
}

}  // namespace sp
