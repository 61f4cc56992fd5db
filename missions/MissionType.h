#pragma once
// Everything the shared mission flow needs to know about one mission type (the catalogue's
// OneMission::Type): which controller serves it on the mission's world object, the score
// lines the head-up writer shows under the goal, what a finish line does, which world
// object a launch makes, and how the autoplay drives it. A type fills what it has; an
// empty hook means the flow's plain behaviour, written beside each hook.
//
// A type lives in its own files (its controller, plus a function returning its
// MissionType) and is registered by one line in MissionTypes.cpp. See docs/ARCHITECTURE.md,
// "How to add a mission type".
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace sp {

class Component;
class DriverBot;
class Write;
struct OneMission;

// The two score lines under the goal, as the head-up writer draws them.
struct MissionHudLines {
    std::string line1, line2;
    Color color1 = Color::white(), color2 = Color::white();
};

// What the briefing and win dialogs say of a mission whose goal is not drift points.
struct MissionBriefing {
    std::string label1, label2, label3;        // the briefing's three lines (laps, time, bonus for a track)
    std::string goal;                          // the big goal figure
    std::string objective;                     // the sentence under it
    std::string starGoal[3];                   // the win dialog's line for one, two and three stars
    std::string score;                         // the win dialog's score line (read at the win)
    std::string scoreCaption = "DRIFTPOINTS";  // the small caption over the score line
};

// What the autoplay reports of a running mission.
struct MissionBotReport {
    float timeLeft = 0;  // s on the mission's clock
    int points = 0;      // drift points banked, or the type's own figure
    // What `points` counts, for the result line ("drift points"); empty: the line leaves it out.
    std::string pointsName = "drift points";
};

// How the autoplay plays a type: it reaches the pad and presses the player's buttons by
// itself; these hooks are what it does once the mission's world object is up.
struct MissionBot {
    // Puts the driver bot on its course; called once, when the controller is found.
    std::function<void(const OneMission&, GameObject& missionObject, DriverBot& bot)> start;
    // Every frame while the mission runs; true once the controller has finished.
    std::function<bool(GameObject& missionObject, DriverBot& bot)> drive;
    // What the result line tells (read only; also called after the finish).
    std::function<MissionBotReport(GameObject& missionObject)> report;
    // Optional: a line about the drive for the autoplay's trace (--trace), once a second.
    std::function<std::string(GameObject& missionObject, DriverBot& bot)> trace;

    bool playable() const { return start && drive && report; }
};

struct MissionType {
    int type = -1;     // OneMission::Type, one of Config's type constants
    std::string name;  // for logs and lists: "drift track"

    // The component that runs the mission on its world object; null while it is not there.
    // Empty: the type has no controller of its own yet (its missions end at a finish line).
    std::function<Component*(GameObject& missionObject)> controller;

    // The score lines under the goal while the mission runs. Empty: none (the type draws
    // its own panel).
    std::function<void(const OneMission&, const Write&, MissionHudLines&)> hudLines;

    // The head-up writer raises the wrong-way banner when the player faces away from the
    // radar target for a while.
    bool wrongWayAlarm = false;

    // The player's car crossed a finish line (EndMission) of the running mission; the
    // argument is the scene object "Mission" (may be null). Returns true when the finish
    // line should report the win, false when the controller reports it itself.
    // Empty: the finish line reports the win.
    std::function<bool(GameObject* missionObject)> finishLine;

    // The path of the world object a launch makes (Resources, a Prefab).
    // Empty: "mission/M" + spot + "-prefab".
    std::function<std::string(const OneMission&)> prefab;

    // The briefing's and win dialog's texts. Empty: the drift track's (laps, time, bonus
    // percentages, drift points).
    std::function<void(const OneMission&, MissionBriefing&)> briefing;

    // A road-traffic car was wrecked while a mission of this type runs.
    std::function<void(GameObject* car)> trafficCrash;

    // How the autoplay plays it; a type without one cannot be autoplayed.
    MissionBot bot;

    // Controller hook for a component class: `t.controller = MissionType::On<TrackMain>();`
    template <class T>
    static std::function<Component*(GameObject&)> On() {
        return [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
    }
};

}  // namespace sp
