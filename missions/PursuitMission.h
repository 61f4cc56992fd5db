#pragma once
// What the police pursuit controllers (ArrestMain, ShakeoffMain, FollowCar, DriverMain,
// NoescapeMain) share: the head-up writer and the mission flow found by object name, the
// one outcome of a mission latched the moment it is decided (a loss cannot follow a
// decided win, nor a win a loss, even while a win waits to be shown), the forced respawn
// pose, the crash smoke, and the gauge under the goal label.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class ManageMission;
class Texture;
class Transform;
class Write;

class PursuitMission : public Component {
public:
    static constexpr float WinDelay = 0.8f;  // s from a decided win to its report

    // ----- scene data -----
    Ref<Write> myWrite;                // on "Main Camera"
    Ref<ManageMission> manageMission;  // on "Missions"
    Ref<GameObject> CrashedSmokes;     // shown when the player's car is wrecked or caught
    Ref<Transform> ForcePosHeli;       // optional: where the car goes after the win

    // The outcome: 0 none yet, 1 won, -1 lost. Set once.
    int outcome() const { return outcome_; }
    bool decided() const { return outcome_ != 0; }

protected:
    void findPartners();
    // Latches a loss and reports it at once (false when the outcome was already decided).
    bool reportLoss(const std::string& msg);
    // Latches a win; with `now` it is reported at once, else after WinDelay. The stars and
    // score are stored when the report goes out. False when the outcome was already decided.
    bool decideWin(bool now);
    // Fills the win slots and reports the win (once).
    void reportWin(int stars, const std::string& score);
    // The mission's own record.
    float opt(int i) const;
    float star(int i) const;
    // The gauge under the goal label: a growing fill (arrest) or a sliding marker (share 0..1).
    void drawGauge(float share, bool marker) const;
    bool gaugeVisible() const;

    int outcome_ = 0;
    bool winReported_ = false;

private:
    mutable std::shared_ptr<Texture> back_, marker_;  // the gauge's backing and its slider
};

}  // namespace sp
