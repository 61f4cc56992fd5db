#pragma once
// The autoplay of one catalogue mission in the "Gameplay" scene, through the game's own
// flow as a player goes through it: the "DRIVE" button (the first throttle), a respawn at
// the mission's start anchor, a short drive onto the mission's pad, the pop-up's start
// button, the briefing's go button, then the driver bot round the track until the win or
// lost dialog opens, and a few seconds for the prize to be paid. Call Frame once before
// every runtime tick; it reads the game's state and presses what a player would press.
// Mission 0 is free drive: after the "DRIVE" button the bot cruises the roads.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class DriverBot;
class GameObject;
class ManageMission;
class Misssion;
struct MissionType;
class Transform;
struct WorldData;

class BotPilot {
public:
    enum class Phase {
        Boot,
        Spawned,
        ToAnchor,
        ToPad,
        PopUp,
        Briefing,
        Racing,
        Verdict,
        Done,
        Failed,
        StartCruise,
        Cruise
    };

    // Mission 0: no mission, the bot cruises the roads in free drive (it never finishes).
    explicit BotPilot(int missionId);

    // The free-drive loop: east along the coast road from the foot of the central avenue,
    // round to its top, and back down the avenue; without those roads, the longest road
    // (driven back and forth, `closed` false).
    static std::vector<Vector3> CruiseLoop(const WorldData& w, bool& closed);
    // From a place off the loop: along the road under it to the end nearer the loop (empty
    // when the place is on the loop or on no road).
    static std::vector<Vector3> JoinRoad(const WorldData& w, const Vector3& from, const std::vector<Vector3>& loop);

    // One frame of decisions (before the tick that runs it).
    void Frame(float dt);
    bool done() const { return phase == Phase::Done || phase == Phase::Failed; }

    // "mission 1 (Docker Track): won, 3 stars, 2150 drift points, 31.2 s left, coins 0 -> 600"
    // Before the end (a run cut off by --frames): "mission 1 (Docker Track): unfinished, ...".
    std::string ResultLine() const;
    // The process's exit code for this run: 0 played to its end (or free drive), 1 not played,
    // UnfinishedExit when the run stopped before the mission ended.
    static constexpr int UnfinishedExit = 3;
    int ExitCode() const;

    Phase phase = Phase::Boot;
    float phaseTime = 0;
    float time = 0;
    int missionId = 1;
    std::string trackName;
    std::string failure;  // why the run stopped early
    bool won = false;
    int stars = 0;
    int driftPoints = 0;
    std::string pointsName = "drift points";  // what driftPoints counts for this type; empty: untold
    float timeLeft = 0;
    int coinsBefore = 0, coinsAfter = 0;
    bool trace = false;  // a line a second about the drive on stderr
    int respawns = 0;    // free drive: times the bot asked for a respawn

    std::string points(const char* tail) const;
    // The bot on the player's car (null before the spawn).
    DriverBot* bot() const;

private:
    // One frame of each phase, in the order a run goes through them.
    void onBoot();
    void onStartCruise();
    void onCruise(float dt, ManageMission* mm);
    void onSpawned(ManageMission* mm);
    void onToAnchor();
    void onToPad();
    void onPopUp();
    void onBriefing();
    void onRacing(float dt);
    void onVerdict();

    void next(Phase p);
    void fail(const std::string& why);
    // The running mission's world object with its type's controller on it.
    bool missionRunning(GameObject** mission) const;
    int balance() const;
    Misssion* spotOf(int id);
    Ref<Misssion> spot_;
    const MissionType* type_ = nullptr;      // the mission's type, with its autoplay hooks
    mutable Ref<GameObject> missionObject_;  // the running mission's object, once found
    std::vector<Vector3> cruiseLine_;
    bool cruiseClosed_ = false;
    std::vector<Vector3> joinLine_;
    bool joining_ = false;
    float cruiseCheck_ = 0;
    float cruiseProgress_ = -1e9f;
    float timeLimit_ = 0;
    float traceTime_ = 0;
    std::string reason_;
};

}  // namespace sp
