/*
 * Builds the mission's record out of small callbacks that keep no state of their own: they look up
 * the controller or the helicopter's bot again on every call. The HUD and briefing callbacks read
 * the scores that FollowMeCopter leaves in Config. The bot callbacks queue tasks on HeliBot and
 * watch the controller to learn when the run is over.
 */
#include "air/FollowMeCopterMission.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "air/FollowMeCopter.h"
#include "air/HeliBot.h"
#include "air/HelicopterController.h"
#include "air/VehicleSwitch.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/core/Transform.h"
#include "vehicle/DriverBot.h"

namespace sp {

namespace {

FollowMeCopter* controllerOf(GameObject& mission) { return mission.GetComponentInChildren<FollowMeCopter>(true); }

HeliBot* heliBot() {
    VehicleSwitch* sw = VehicleSwitch::Find();
    HelicopterController* h = sw ? sw->heli.get() : nullptr;
    if (!h) return nullptr;
    HeliBot* b = h->GetComponent<HeliBot>();
    // Added on first use, and only by the autoplay callbacks, because HeliBot's Awake switches off
    // the helicopter's own device reading.
    return b ? b : h->gameObject()->AddComponent<HeliBot>();
}

}  // namespace

std::string FollowMeCopterPrefabPath(const std::string& layout) { return "mission/follow-copter/" + layout; }

MissionType FollowMeCopterMission() {
    MissionType t;
    t.type = Config::typeFollowMeCopter;
    t.name = "follow the copter";
    t.controller = [](GameObject& go) -> Component* { return controllerOf(go); };
    t.hudLines = [](const OneMission& m, const Write&, MissionHudLines& l) {
        const float score = Config::currentScore;
        // The score stays at -1 until the controller's grace time has passed, so there is no gap
        // to print or colour yet.
        if (score == -1) {
            l.line1 = "Distance : -- m";
            l.line2 = "Max Distance : -- m";
            return;
        }
        l.line1 = "Distance : " + Config::winScore + " m";
        l.line2 = "Max Distance : " + Utils::FixedText(score, 1) + " m";
        // Orange from opt1 on, red from opt2 on.
        const float d = float(std::atof(Config::winScore.c_str()));
        // The gap is read back from its text, rounded to one decimal. Red is tested first because
        // a gap past opt2 normally passes opt1 too: with 5 and 8, a gap of 6.7 is orange and 8 is
        // red.
        if (d >= m.opt2) l.color1 = Color(0.9f, 0.18f, 0.18f, 1);
        else if (d >= m.opt1) l.color1 = Color(0.9f, 0.46f, 0.17f, 1);
    };
    t.prefab = [](const OneMission& m) { return FollowMeCopterPrefabPath(m.layout); };
    t.briefing = [](const OneMission& m, MissionBriefing& b) {
        const std::string green = "<color=#00ff00ff>", end = "</color>";
        // Rounds to the nearest whole number, so 12.5 shows as 13; the limits themselves are still
        // compared unrounded.
        auto whole = [](float v) { return std::to_string(int(std::lround(v))); };
        b.label1 = "Lost beyond : " + whole(m.opt3) + " m";
        b.label2 = "2 stars: gap under " + whole(m.star2) + " m";
        b.label3 = "3 stars: gap under " + whole(m.star3) + " m";
        b.goal = "FOLLOW";
        b.objective = "Take the helicopter and stay close to the copter to win " + green + std::to_string(m.coin) +
                      end + " DriftCoins";
        b.starGoal[0] = "Followed to the end";
        b.starGoal[1] = "Max Distance <= " + whole(m.star2) + " m";
        b.starGoal[2] = "Max Distance <= " + whole(m.star3) + " m";
        b.score = "Max Distance : " + Config::winScore + " m";
        b.scoreCaption = "RESULT";
    };
    t.bot.start = [](const OneMission&, GameObject& mission, DriverBot& car) {
        car.Stop();  // the car waits beside the helicopter
        HeliBot* b = heliBot();
        FollowMeCopter* f = controllerOf(mission);
        if (!b || !f) return;
        // Leftover tasks would otherwise run before the take-off.
        b->tasks.clear();
        b->TakeOff(10);
        // Follow does not end while its target exists, so it must be queued last. Staying 18 m
        // behind reads as 18 / 1.5 = 12 in the mission's distance.
        b->Follow(f->transform(), 18);
    };
    t.bot.drive = [](GameObject& mission, DriverBot&) {
        FollowMeCopter* f = controllerOf(mission);
        if (!f) return true;
        HeliBot* b = heliBot();
        // An empty queue would leave all sticks at zero, so the chase is queued again.
        if (b && !b->busy()) b->Follow(f->transform(), 18);
        // winIn is negative both before the countdown and after it, so isFinnished is needed to
        // tell the two apart.
        return f->isFinnished && f->winIn() < 0;
    };
    t.bot.report = [](GameObject& mission) {
        MissionBotReport r;
        r.pointsName = "m greatest gap";
        if (FollowMeCopter* f = controllerOf(mission)) r.points = int(std::lround(f->maxDistance));
        return r;
    };
    t.bot.trace = [](GameObject& mission, DriverBot&) {
        FollowMeCopter* f = controllerOf(mission);
        if (!f) return std::string();
        char b[160];
        std::snprintf(b, sizeof b, "follow: distance %.1f max %.1f limit %.0f finished %d", double(f->distance),
                      double(f->maxDistance), double(f->DistanceFailed), f->isFinnished);
        return std::string(b);
    };
    return t;
}

}  // namespace sp
