/*
 * Plays one run as a state machine on the simulated clock. Frame advances the clocks and calls the
 * handler of the current phase; the handler reads the game's state (Config::Step, the current
 * mission, the open dialog), presses a button or steers the DriverBot, then moves on through next
 * or ends the run through fail. Mission 0 goes from Boot to StartCruise and Cruise; any other
 * number goes from Boot through Spawned to Verdict. The phases leave their results in the pilot's
 * fields, from which ResultLine and ExitCode tell the outcome.
 */
#include "app/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/GameplayScene.h"
#include "content/world/WorldData.h"
#include "core/Config.h"
#include "core/MissionCatalogue.h"
#include "core/OneMission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "missions/LoadingMissionGui.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/MissionTypes.h"
#include "missions/Misssion.h"
#include "missions/StartMission.h"
#include "race/DataHandler.h"
#include "vehicle/DriverBot.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

namespace {

// The null test comes first, so callers may pass a button they did not find.
bool usable(Button* b) { return b && b->gameObject()->activeInHierarchy() && b->IsInteractable(); }

// The first spot with this mission id wins; null when the world has none, which callers report as
// a failure.
Misssion* findSpot(int missionId) {
    for (Misssion* m : Runtime::Current().FindObjectsOfType<Misssion>(true))
        if (m->initMissionId == missionId) return m;
    return nullptr;
}

// The free-drive loop: east along the coast road from the foot of the central avenue,
// round to its top, and back down the avenue. Without those roads: the longest road.
std::vector<Vector3> cruiseLoopOf(const WorldData& w, bool& closed) {
    const RoadData* coast = w.Road("Coast Road");
    const RoadData* avenue = w.Road("Central Avenue");
    closed = false;
    // More than two samples each, so that the avenue still has a point left once both its ends are
    // dropped below.
    if (coast && avenue && coast->samples.size() > 2 && avenue->samples.size() > 2) {
        // Index of the coast sample closest to p and its squared distance, with height ignored; on
        // a tie the earlier sample stays.
        auto nearest = [&](const Vector3& p) {
            size_t best = 0;
            float bestD = 1e30f;
            for (size_t i = 0; i < coast->samples.size(); ++i) {
                Vector3 d = coast->samples[i].position - p;
                d.y = 0;
                if (d.sqrMagnitude() < bestD) {
                    bestD = d.sqrMagnitude();
                    best = i;
                }
            }
            return std::make_pair(best, bestD);
        };
        auto [ia, da] = nearest(avenue->samples.front().position);
        auto [ib, db] = nearest(avenue->samples.back().position);
        // The distances are squared, hence 30 * 30: both avenue ends must lie within 30 m of a
        // coast sample. If both ends met the same sample there would be no stretch of coast to
        // drive.
        if (da < 30 * 30 && db < 30 * 30 && ia != ib) {
            std::vector<Vector3> loop;
            // The coast is driven with rising index in both cases, so the avenue's direction
            // depends on which of its ends comes first along the coast. Its end samples are left
            // out because the coast samples beside them are already in the loop. With 5 avenue
            // samples the countdown gives 3, 2, 1: the test sees the old i, the body the lowered
            // one.
            if (ia < ib) {
                for (size_t i = ia; i <= ib; ++i) loop.push_back(coast->samples[i].position);
                for (size_t i = avenue->samples.size() - 1; i-- > 1;) loop.push_back(avenue->samples[i].position);
            } else {
                for (size_t i = ib; i <= ia; ++i) loop.push_back(coast->samples[i].position);
                for (size_t i = 1; i + 1 < avenue->samples.size(); ++i) loop.push_back(avenue->samples[i].position);
            }
            closed = true;
            return loop;
        }
    }
    // The fallback skips race tracks and roads tied to a track spot. With no road left the line
    // stays empty, and onStartCruise fails the run on fewer than 2 points.
    const RoadData* longest = nullptr;
    for (const RoadData& r : w.roads)
        if (r.kind != "track" && r.trackSpot == 0 && (!longest || r.length > longest->length)) longest = &r;
    std::vector<Vector3> line;
    if (longest)
        for (const PathSample& q : longest->samples) line.push_back(q.position);
    return line;
}

}  // namespace

std::vector<Vector3> BotPilot::CruiseLoop(const WorldData& w, bool& closed) { return cruiseLoopOf(w, closed); }

std::vector<Vector3> BotPilot::JoinRoad(const WorldData& w, const Vector3& from, const std::vector<Vector3>& loop) {
    auto flat = [](Vector3 d) {
        d.y = 0;
        return d.sqrMagnitude();
    };
    // Squared flat distance to the nearest loop point, not to the segment between two points, so
    // widely spaced points make the loop seem farther away.
    auto toLoop = [&](const Vector3& p) {
        float best = 1e30f;
        for (const Vector3& q : loop) best = std::min(best, flat(q - p));
        return best;
    };
    // Within 25 m the car counts as already on the loop. The empty test is needed because toLoop
    // would give 1e30 for an empty loop and the search would go on without a goal.
    if (loop.empty() || toLoop(from) < 25.0f * 25.0f) return {};
    // The road under the car.
    const RoadData* road = nullptr;
    size_t at = 0;
    // The starting value is also the limit: a road counts only if one of its samples is less than
    // 30 m from the car.
    float bestD = 30.0f * 30.0f;
    for (const RoadData& r : w.roads) {
        if (r.kind == "track" || r.trackSpot > 0) continue;
        for (size_t i = 0; i < r.samples.size(); ++i) {
            float d = flat(r.samples[i].position - from);
            if (d < bestD) {
                bestD = d;
                road = &r;
                at = i;
            }
        }
    }
    if (!road) return {};
    const auto& q = road->samples;
    // Only the road's two ends are compared; on a tie the car goes to the front end.
    bool forward = toLoop(q.back().position) < toLoop(q.front().position);
    std::vector<Vector3> line;
    // Both ways start at the sample nearest the car. With at = 2 of 5 samples, forward gives 2, 3,
    // 4 and backward 2, 1, 0; counting down from at + 1 keeps the unsigned index from wrapping
    // below 0. A car already at the chosen end gets a single point, which onStartCruise treats as
    // no join line.
    if (forward)
        for (size_t i = at; i < q.size(); ++i) line.push_back(q[i].position);
    else
        for (size_t i = at + 1; i-- > 0;) line.push_back(q[i].position);
    return line;
}

BotPilot::BotPilot(int id) : missionId(id) {}

// The spot is kept between frames and searched for again only when it is gone or belongs to
// another mission.
Misssion* BotPilot::spotOf(int id) {
    if (!spot_ || spot_->initMissionId != id) spot_ = findSpot(id);
    return spot_.get();
}

DriverBot* BotPilot::bot() const {
    MyPlayerManager* p = Config::MyPlayer.get();
    return p ? p->GetComponent<DriverBot>() : nullptr;
}

int BotPilot::balance() const {
    DataHandler* dh = DataHandler::Instance();
    return dh ? dh->data.balance : 0;
}

// Every phase change must come through here: the waits and time-outs of the handlers measure
// phaseTime from zero. The traced frame number assumes 45 frames a second, so 2.00 s prints as
// frame 90.
void BotPilot::next(Phase p) {
    if (trace)
        std::fprintf(stderr, "bot: phase %d at %.2f s (frame %ld)\n", int(p), double(time), long(time * 45.0f + 0.5f));
    phase = p;
    phaseTime = 0;
}

// Ends the run for good: Failed makes done() true, and Frame then calls no handler. The car is
// stopped if there is one, and the reason is kept for ResultLine.
void BotPilot::fail(const std::string& why) {
    failure = why;
    if (DriverBot* b = bot()) b->Stop();
    next(Phase::Failed);
}

// True only when a mission is current, its object exists and the controller of its type sits on
// that object. The out pointer may be set even when the answer is false, so use it only after
// true.
bool BotPilot::missionRunning(GameObject** mission) const {
    const OneMission* m = Config::currentMISSION.get();
    if (!m) return false;
    // Looked up by name only when the one found before is gone (a search of every object
    // each frame was a tenth of a benchmark's time).
    const std::string name = ManageMission::MissionObjectName(m->spotId);
    // The kept object is dropped when it is being destroyed or its name no longer fits, as happens
    // when another spot's mission becomes current.
    GameObject* go = missionObject_.get();
    if (!go || go->isDestroying() || go->name != name) {
        go = GameObject::FindAny(name);
        missionObject_ = go;
    }
    if (mission) *mission = go;
    return go && MissionTypes::ControllerOn(*m, *go);
}

void BotPilot::Frame(float dt) {
    time += dt;
    phaseTime += dt;
    if (done()) return;
    // A watchdog over the whole mission run. timeLimit_ is 0 until onSpawned sets it, so the limit
    // is first 120 s, then for example 60 + 300 + 60 = 420 s. It also ends phases that wait
    // without a time-out of their own, such as Spawned. Free drive is exempt.
    if (missionId != 0 && time > 60 + timeLimit_ + 60) {
        fail("the run took too long");
        return;
    }
    // May be null; onSpawned then waits and onCruise leaves out the respawn.
    ManageMission* mm = Config::myMissionManager.get();
    switch (phase) {
        case Phase::Boot: onBoot(); break;
        case Phase::StartCruise: onStartCruise(); break;
        case Phase::Cruise: onCruise(dt, mm); break;
        case Phase::Spawned: onSpawned(mm); break;
        case Phase::ToAnchor: onToAnchor(); break;
        case Phase::ToPad: onToPad(); break;
        case Phase::PopUp: onPopUp(); break;
        case Phase::Briefing: onBriefing(); break;
        case Phase::Racing: onRacing(dt); break;
        case Phase::Verdict: onVerdict(); break;
        default: break;
    }
}

void BotPilot::onBoot() {
    // The first control after the spawn: the "DRIVE" button.
    MyPlayerManager* p = Config::MyPlayer.get();
    // Runs on each Boot frame until the button is pressed, so the component test keeps the car to
    // one bot.
    if (p && !p->GetComponent<DriverBot>()) p->gameObject()->AddComponent<DriverBot>();
    if (Button* drive = GameplayScene::DriveButton(); drive && usable(drive) && phaseTime > 0.2f) {
        drive->Press();
        next(missionId == 0 ? Phase::StartCruise : Phase::Spawned);
    } else if (phaseTime > 20) {
        fail("the game never offered the drive button");
    }
}

void BotPilot::onStartCruise() {
    // Free drive: round the road loop until stopped.
    if (Config::Step != Config::stepInGameButNotReady && Config::Step != Config::stepInGame) return;
    std::shared_ptr<const WorldData> world = GameplayScene::World();
    DriverBot* b = bot();
    if (!world || !b) {
        fail("no world to cruise in");
        return;
    }
    // Also reached again after a respawn. Building the line anew puts a road that onCruise had
    // reversed back in its first direction.
    cruiseLine_ = CruiseLoop(*world, cruiseClosed_);
    if (cruiseLine_.size() < 2) {
        fail("the world has no road to cruise");
        return;
    }
    trackName = "free drive";
    // Off the loop: first along the car's own road, to its end nearer the loop.
    joinLine_ = JoinRoad(*world, b->transform()->position(), cruiseLine_);
    // A road needs two points, so a shorter join line is skipped and the bot takes the loop at
    // once.
    if (joinLine_.size() >= 2) b->SetRoad(joinLine_, false, 20);
    else b->SetRoad(cruiseLine_, cruiseClosed_, 20);
    joining_ = joinLine_.size() >= 2;
    next(Phase::Cruise);
}

void BotPilot::onCruise(float dt, ManageMission* mm) {
    DriverBot* b = bot();
    if (!b) return;
    traceTime_ += dt;
    if (trace && traceTime_ >= 5.0f) {
        traceTime_ = 0;
        Vector3 p = b->transform()->position();
        std::fprintf(stderr, "t %5.0f pos %7.1f %7.1f v %4.1f/%4.1f along %7.1f off %5.1f rec %d\n", double(time),
                     double(p.x), double(p.z), double(b->speedNow), double(b->targetSpeed), double(b->progress),
                     double(b->lateral), b->recoveries);
    }
    // Stuck for good (a wreck, a ditch): the pause dialog's respawn, as a player would.
    cruiseCheck_ += dt;
    // Every 15 s the progress along the line is compared with the last check; less than 20 m of
    // change, under about 1.3 m/s on average, counts as stuck. The first check cannot, since
    // cruiseProgress_ starts at -1e9.
    if (cruiseCheck_ >= 15.0f) {
        bool stuck = std::fabs(b->progress - cruiseProgress_) < 20.0f;
        cruiseCheck_ = 0;
        cruiseProgress_ = b->progress;
        if (stuck && mm) {
            mm->onClickAbortMission();
            ++respawns;
            b->Stop();
            // Back to StartCruise rather than straight on, because the car now stands elsewhere
            // and may need a new join line.
            next(Phase::StartCruise);
            return;
        }
    }
    // The loop takes over 12 m before the join line ends. Returning here keeps the open-road test
    // below from running in the same frame as the change of line.
    if (joining_ && b->progress > b->lineLength() - 12) {
        joining_ = false;
        b->SetRoad(cruiseLine_, cruiseClosed_, 20);
        return;
    }
    // An open road is driven back and forth.
    if (!joining_ && !cruiseClosed_ && b->progress > b->lineLength() - 15) {
        std::reverse(cruiseLine_.begin(), cruiseLine_.end());
        b->SetRoad(cruiseLine_, false, 20);
    }
}

// Does nothing until the game has reached the step in which the car can be placed; the watchdog in
// Frame bounds the wait.
void BotPilot::onSpawned(ManageMission* mm) {
    if (Config::Step != Config::stepInGameButNotReady || !mm) return;
    std::shared_ptr<OneMission> found = MissionCatalogue::Find(missionId);
    if (!found) {
        fail("there is no mission " + std::to_string(missionId));
        return;
    }
    const OneMission& m = *found;
    trackName = m.line1;
    type_ = MissionTypes::Find(m.Type);
    // Later phases call the hooks of type_ without a null test and rely on this check.
    if (!type_ || !type_->bot.playable()) {
        fail("mission " + std::to_string(missionId) + " is of a type the bot cannot play (" + std::to_string(m.Type) +
             ")");
        return;
    }
    // The drift tracks' time limit; the other types keep their own clock (or none).
    timeLimit_ = m.Type == Config::typeTrackDrift ? m.opt2 : 300;
    // The anchor is matched by the mission's spotId, the pad by the mission id. Both must exist
    // before the car is moved.
    StartMission* anchor = nullptr;
    for (const Ref<StartMission>& a : mm->allMission)
        if (a && a->ID == m.spotId) anchor = a.get();
    if (!anchor || !spotOf(missionId)) {
        fail("mission " + std::to_string(missionId) + " has no spot in the world");
        return;
    }
    // Back on the mission's access road, the place the game's respawn uses.
    mm->SpawnCar(anchor, false);
    next(Phase::ToAnchor);
}

void BotPilot::onToAnchor() {
    if (phaseTime < 0.6f) return;  // the car settles on its wheels
    Misssion* spot = spotOf(missionId);
    DriverBot* b = bot();
    if (!spot || !b) {
        fail("lost the mission spot");
        return;
    }
    b->DriveTo(spot->transform()->position());
    next(Phase::ToPad);
}

void BotPilot::onToPad() {
    Misssion* spot = spotOf(missionId);
    // Arrival is what the spot itself reports, not a distance measured here.
    if (spot && spot->holding()) {
        if (DriverBot* b = bot()) b->Stop();
        next(Phase::PopUp);
    } else if (phaseTime > 60) {
        fail("the bot could not reach the mission pad");
    }
}

void BotPilot::onPopUp() {
    Misssion* spot = spotOf(missionId);
    Button* start = spot ? spot->missionStartBtn.get() : nullptr;
    if (phaseTime > 0.5f && usable(start)) {
        // Read before the press, so that whatever the start does to the balance falls between the
        // two printed coin figures.
        coinsBefore = balance();
        start->Press();
        next(Phase::Briefing);
    } else if (phaseTime > 10) {
        fail("the mission pop-up never offered its start button");
    }
}

void BotPilot::onBriefing() {
    GameObject* box = GameObject::FindAny("LoadingMissionBox");
    LoadingMissionGui* g = box ? box->GetComponent<LoadingMissionGui>() : nullptr;
    Button* go = g ? g->BtGo.get() : nullptr;
    // The press is repeated on each frame while the button stays usable. What ends the phase is
    // the mission running, not the press, so a mission that starts without it is picked up as
    // well.
    if (usable(go) && phaseTime > 0.3f) {
        go->Press();
    }
    GameObject* mission = nullptr;
    // An arrest opens on its camera fly-by (step 7): the bot takes over from there.
    if (missionRunning(&mission) &&
        (Config::Step == Config::stepInGameButNotReady || Config::Step == Config::stepIntroCam)) {
        if (DriverBot* b = bot()) type_->bot.start(*Config::currentMISSION, *mission, *b);
        next(Phase::Racing);
    } else if (phaseTime > 30) {
        fail("the briefing never let the mission start");
    }
}

void BotPilot::onRacing(float dt) {
    GameObject* mission = nullptr;
    if (!missionRunning(&mission)) {
        fail("the mission object went away");
        return;
    }
    // Read before the bot drives, so these are the figures left by the last tick. timeLeft is not
    // read again after this phase, so the result line shows its value from the last racing frame.
    MissionBotReport r = type_->bot.report(*mission);
    timeLeft = r.timeLeft;
    driftPoints = r.points;
    pointsName = r.pointsName;
    bool finished = false;
    if (DriverBot* b = bot()) finished = type_->bot.drive(*mission, *b);
    // A copy is kept because the result is told later, after the dialog has opened; onVerdict
    // prefers this copy to the global text.
    if (Config::Step == Config::stepFinFailed) reason_ = Config::failedExplication;
    if (trace && type_->bot.trace) {
        traceTime_ += dt;
        if (traceTime_ >= 1.0f) {
            traceTime_ = 0;
            if (DriverBot* b = bot()) {
                std::string line = type_->bot.trace(*mission, *b);
                if (!line.empty()) std::fprintf(stderr, "t %5.1f %s\n", double(time), line.c_str());
            }
        }
    }
    // Either the bot's own hook says the course is over or the game has decided; the outcome
    // itself is judged in onVerdict by the dialog shown.
    if (finished || Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission)
        next(Phase::Verdict);
}

void BotPilot::onVerdict() {
    if (Config::Step == Config::stepFinFailed && !Config::failedExplication.empty())
        reason_ = Config::failedExplication;
    GameObject* mission = nullptr;
    // Points may still be banked after the last racing frame, so they are read again; if the
    // object is gone, the earlier count stands.
    if (missionRunning(&mission)) driftPoints = type_->bot.report(*mission).points;
    GameObject* guiObj = GameObject::FindAny("GuiManager");
    ManageDialog* dialogs = guiObj ? guiObj->GetComponent<ManageDialog>() : nullptr;
    GameObject* shown = dialogs ? dialogs->shownPanel() : nullptr;
    // Compared by identity: any other open panel counts as no verdict yet.
    bool winShown = shown && dialogs->WinUI && shown == dialogs->WinUI.get();
    bool lostShown = shown && dialogs->LostUI && shown == dialogs->LostUI.get();
    if (!winShown && !lostShown) {
        if (phaseTime > 10) fail("no verdict after the course");
        return;
    }
    if (DriverBot* b = bot()) b->Stop();
    won = winShown;
    stars = won ? Config::winNbStar : 0;
    // From here on runs on each frame until Done, so the first reason found is kept. A lost
    // mission fills failure too, but its phase becomes Done, not Failed.
    if (!won && failure.empty()) failure = !reason_.empty() ? reason_ : Config::failedExplication;
    // The win dialog pays the prize and counts it up; give it the time.
    if (phaseTime > 4.0f) {
        coinsAfter = balance();
        next(Phase::Done);
    }
}

// A lost mission still gives 0, because it was played to its verdict; 1 means that the pilot gave
// up.
int BotPilot::ExitCode() const {
    if (missionId == 0) return phase == Phase::Failed ? 1 : 0;  // free drive never ends by itself
    if (!done()) return UnfinishedExit;
    return phase == Phase::Done ? 0 : 1;
}

// "1234 drift points, " (with `tail` before the comma), or nothing for a type that banks none.
std::string BotPilot::points(const char* tail) const {
    // The closing comma and space belong to the text, so that the result lines need no gap when
    // there are no points to tell.
    if (pointsName.empty()) return "";
    return std::to_string(driftPoints) + " " + pointsName + tail + ", ";
}

// The order of the tests matters: free drive is normally cut off without being done, so it must be
// told before the unfinished case, and Failed counts as done, so it must be sorted out before the
// won or lost line.
std::string BotPilot::ResultLine() const {
    char buf[512];
    if (missionId == 0) {
        std::snprintf(buf, sizeof buf, "free drive: the bot cruised the roads for %.1f s%s%s", double(time),
                      failure.empty() ? "" : ", then stopped: ", failure.c_str());
        return buf;
    }
    if (!done()) {  // cut off (--frames) before the mission ended: neither a win nor a loss
        std::snprintf(buf, sizeof buf,
                      "mission %d (%s): unfinished, the run stopped after %.1f s before the mission ended, "
                      "%s%.1f s left",
                      missionId, trackName.empty() ? "?" : trackName.c_str(), double(time), points(" so far").c_str(),
                      double(timeLeft));
        return buf;
    }
    if (phase == Phase::Failed) {
        std::snprintf(buf, sizeof buf, "mission %d (%s): not played, %s", missionId, trackName.c_str(),
                      failure.c_str());
        return buf;
    }
    // The temporary string from points lives until this whole call ends, so its c_str() is valid
    // here. The reason for a loss is added afterwards as a string, outside the limit of buf.
    std::snprintf(buf, sizeof buf, "mission %d (%s): %s, %d star%s, %s%.1f s left, coins %d -> %d", missionId,
                  trackName.c_str(), won ? "won" : "lost", stars, stars == 1 ? "" : "s", points("").c_str(),
                  double(timeLeft), coinsBefore, coinsAfter);
    std::string s = buf;
    if (!won && !failure.empty()) s += " (" + failure + ")";
    return s;
}

}  // namespace sp
