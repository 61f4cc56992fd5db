/*
 * Describes the drift track mission type and supplies the hooks that let a DriverBot play it.
 * TrackDriftMission fills a MissionType with the type number, a name, the TrackMain controller and
 * four bot functions. Of these, startCourse gives the bot its line and banking goal, driveCourse
 * keeps its distance to the finish current, and report and traceLine read the state back. All four
 * look up TrackMain on the mission object and cope with its absence.
 */
#include "missions/TrackDriftMission.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/Transform.h"
#include "missions/TrackMain.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/DriverBot.h"

namespace sp {

namespace {

void startCourse(const OneMission& m, GameObject& missionObject, DriverBot& b) {
    TrackMain* tm = missionObject.GetComponent<TrackMain>();
    if (!tm || !tm->trackPath) return;
    std::vector<Vector3> nodes;
    Transform* path = tm->trackPath.get();
    // Nodes are looked up by name, so the line follows their numbers and not the child order; a
    // missing number is skipped.
    for (int i = 1; i <= path->childCount(); ++i)
        if (Transform* n = path->Find(std::to_string(i))) nodes.push_back(n->position());
    b.SetCourse(nodes, true, tm->roadHalfWidth);
    // Three stars are 20 % above the goal here; a little more is banked to be sure.
    // When the clock is tight (the course asks for more than a slide's pace), the goal and a
    // margin are banked, and the rest is driven on grip.
    float course = b.lineLength() * std::max(1.0f, std::floor(m.opt1));
    // A 600 m line driven for 2 laps in 100 s needs 12 m/s, which is tight. A time of 0 never
    // counts as tight.
    bool tight = m.opt2 > 0 && course / m.opt2 > 10.5f;
    // With star1 at 1000 and star3 at 20, the tight target is 1210 points and the normal one 1000
    // * 1.2 * 1.15 + 300 = 1680.
    b.bankAtPoints = tight ? m.star1 * 1.06f + 150 : m.star1 * (1 + m.star3 / 100.0f) * 1.15f + 300;
    b.careful = m.opt3 != 0;
}

bool driveCourse(GameObject& missionObject, DriverBot& b) {
    TrackMain* tm = missionObject.GetComponent<TrackMain>();
    if (!tm) return false;
    // The finish is the last node on the last lap.
    Transform* last = nullptr;
    if (Transform* path = tm->trackPath.get()) last = path->Find(std::to_string(path->childCount()));
    // Before the last lap 1e9 stands for a finish that is still far off.
    b.finishAhead = (last && tm->currentLap >= tm->NbLap) ? b.AheadTo(last->position()) : 1e9f;
    // True after a failed run as well, since MissionFailed also sets isFinished.
    return tm->isFinished;
}

MissionBotReport report(GameObject& missionObject) {
    MissionBotReport r;
    if (TrackMain* tm = missionObject.GetComponent<TrackMain>()) {
        r.timeLeft = tm->TimeLeft;
        if (tm->carPhysics) r.points = tm->carPhysics->driftPointTotal;
    }
    return r;
}

std::string traceLine(GameObject& missionObject, DriverBot& b) {
    TrackMain* tm = missionObject.GetComponent<TrackMain>();
    CarPhysics* cp = tm ? tm->carPhysics.get() : nullptr;
    if (!cp) return {};
    CarController* cc = cp->GetComponent<CarController>();
    char buf[512];
    // A crash count of -1 means the car has no CarController; finishAhead is capped so that its
    // 1e9 fits the column.
    std::snprintf(buf, sizeof buf,
                  "s %6.1f lat %5.1f v %4.1f/%4.1f slide %5.1f tgt %5.1f drift %d gauge %.2f "
                  "x%d pts %5.0f total %5d rec %d kick %d pl %5.1f fin %6.0f bank %d crash %d goal %s",
                  double(b.progress), double(b.lateral), double(b.speedNow), double(b.targetSpeed), double(b.slideNow),
                  double(b.slideTarget), cp->isDrifting ? 1 : 0, double(cp->delayDrift), cp->driftFactor,
                  double(cp->driftPoint), cp->driftPointTotal, b.recoveries, b.kicks, double(b.predictedLateral),
                  double(std::min(b.finishAhead, 99999.0f)), b.banking ? 1 : 0, cc ? cc->crashCount() : -1,
                  tm->goalNode ? tm->goalNode->gameObject()->name.c_str() : "-");
    return buf;
}

}  // namespace

MissionType TrackDriftMission() {
    MissionType t;
    t.type = Config::typeTrackDrift;
    t.name = "drift track";
    t.controller = MissionType::On<TrackMain>();
    t.bot.start = startCourse;
    t.bot.drive = driveCourse;
    t.bot.report = report;
    t.bot.trace = traceLine;
    return t;
}

}  // namespace sp
