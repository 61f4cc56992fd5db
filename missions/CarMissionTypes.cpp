/*
 * Builds the mission type records whose hudLines functions write the score lines of the HUD. Each
 * builder passes its type, name and a lambda to withLines; race and meeting then set one more
 * field. The lambdas keep no state: when called they read the current Config scores and, where
 * needed, the mission's options, so a running mission changes its lines by updating those values.
 */
#include "missions/CarMissionTypes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Config.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/math/Mathf.h"
#include "missions/Write.h"

namespace sp {

namespace {

// A float in its shortest general form: 2, 2.5, 0.1.
std::string general(float v) {
    // Handled apart because to_chars would write nan, inf and -inf.
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    // Also catches negative zero, which to_chars would print as -0.
    if (v == 0) return "0";
    char buf[64];
    // With no format given, to_chars writes the shortest text that reads back as the same float,
    // far under 64 characters, so its error code is not needed.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// A score text read back as a number; text that is not one counts as 0.
float asNumber(const std::string& s) {
    const char* p = s.c_str();
    char* end = nullptr;
    double v = std::strtod(p, &end);
    // end == p means no number was read; "12.5 m" still gives 12.5, since strtod stops at the
    // first character that does not fit.
    if (end == p || !std::isfinite(v)) return 0;
    return float(v);
}

// Follow missions colour the distance orange, then red, as it nears the limits.
Color distanceColor(const OneMission& m) {
    float d = asNumber(Config::winScore);
    // The larger limit is tested first: with opt1 at 50 and opt2 at 80, a distance of 60 is orange
    // and 80 is red.
    if (d >= m.opt2) return Color(0.9f, 0.18f, 0.18f, 1);
    if (d >= m.opt1) return Color(0.9f, 0.46f, 0.17f, 1);
    return Color::white();
}

MissionType withLines(int type, const char* name,
                      std::function<void(const OneMission&, const Write&, MissionHudLines&)> lines) {
    MissionType t;
    t.type = type;
    t.name = name;
    t.hudLines = std::move(lines);
    return t;
}

}  // namespace

MissionType CheckpointMission() {
    return withLines(Config::typeCheckpoint, "checkpoint", [](const OneMission& m, const Write& w, MissionHudLines& l) {
        l.line1 = "Time : " + Config::winScore + " sec";
        // currentScore serves as a yes/no flag here; opt1 chooses what it stands for, and an opt1
        // other than 0, 1 or 2 leaves line2 untouched.
        bool yes = Config::currentScore != 0;
        if (m.opt1 == 0) {
            l.line2 = yes ? "Touched Cone : YES" : "Touched Cone : NO";
            if (yes) l.color2 = w.colorRouge;
        } else if (m.opt1 == 1) {
            l.line2 = yes ? "Reach 240 km/h : YES" : "Reach 240 km/h : NO";
            if (yes) l.color2 = w.colorVert;
        } else if (m.opt1 == 2) {
            l.line2 = yes ? "Touched Border : YES" : "Touched Border : NO";
            if (yes) l.color2 = w.colorRouge;
        }
    });
}

MissionType FollowMeMission() {
    return withLines(Config::typeFollowMe, "follow me", [](const OneMission& m, const Write&, MissionHudLines& l) {
        float score = Config::currentScore;
        if (score == -1) {
            l.line1 = "Max Distance : -- m";
        } else {
            l.line1 = "Max Distance : " + Utils::FixedText(score, 1) + " m";
            // The colour follows winScore, not the currentScore printed above.
            l.color1 = distanceColor(m);
        }
    });
}

MissionType ParcoursMission() {
    return withLines(Config::typeParcours, "course", [](const OneMission&, const Write&, MissionHudLines& l) {
        l.line1 = "Stars collected: " + general(Config::currentScore) + " / 2";
    });
}

MissionType RaceMission() {
    MissionType t = withLines(Config::typeRace, "race", [](const OneMission&, const Write&, MissionHudLines& l) {
        // Clamped because converting a float outside int's range is undefined; 2.9 becomes
        // position 2, and NaN or infinity becomes 0.
        float pos = std::isfinite(Config::currentScore2) ? Mathf::Clamp(Config::currentScore2, -1e6f, 1e6f) : 0.0f;
        l.line1 = "Position : " + Utils::NbToPos(int(std::floor(pos)));
    });
    t.wrongWayAlarm = true;
    return t;
}

MissionType DemolitionMission() {
    return withLines(Config::typeDemolition, "demolition", [](const OneMission&, const Write&, MissionHudLines& l) {
        l.line1 = "Destroyed Cars : " + general(Config::currentScore);
        l.line2 = "Timeleft : " + Config::winScore + " sec";
    });
}

MissionType MeetingMission() {
    MissionType t = withLines(Config::typeMeeting, "meeting", [](const OneMission&, const Write&, MissionHudLines& l) {
        l.line1 = "Timeleft : " + Config::winScore + " sec";
        l.line2 = "Distance : " + general(Config::currentScore) + " m";
    });
    // The meeting's controller decides the win itself: the finish line only stops.
    t.finishLine = [](GameObject*) { return false; };
    return t;
}

MissionType ShakeOffMission() {
    return withLines(Config::typeShakeOff, "shake off", [](const OneMission&, const Write&, MissionHudLines& l) {
        // CarDamage is a fraction: 0.5 shows as 50 %.
        l.line1 = "Arrest : " + Utils::FixedText(Config::CarDamage * 100, 0) + " %";
    });
}

MissionType ArrestMission() {
    return withLines(Config::typeArrest, "arrest", [](const OneMission&, const Write&, MissionHudLines& l) {
        // ArrestMain::Update keeps this text, with one decimal and held at 0 once time is up.
        l.line1 = "Timeleft : " + Config::winScore + " sec";
    });
}

MissionType DriveBossMission() {
    return withLines(Config::typeDriveBoss, "chauffeur", [](const OneMission&, const Write&, MissionHudLines& l) {
        l.line1 = "Violations : " + general(Config::currentScore);
        l.line2 = "Maxspeed : " + general(Config::currentScore2) + " km/h";
    });
}

}  // namespace sp
