#pragma once
// The light copter's bot: game code that flies the velocity-driven copter (CopterPhysique)
// by feeding its mediator (PlayerMoveCopter) the stick values a player gives, one task
// after the other: take off, fly to a point at a height, hover, land on a spot, wait.
// The copter's speeds die away by themselves once a stick is let go, so the bot aims at
// where the copter will stop (speed squared over twice the decay) rather than where it is.
// While it flies, the copter's own device reading is switched off.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class CopterPhysique;
class PlayerMoveCopter;

class CopterBot : public Component {
public:
    enum class Kind { TakeOff, FlyTo, Hover, Land, Wait };
    struct Task {
        Kind kind = Kind::Hover;
        Vector3 point;     // FlyTo / Land: the goal (Land: the surface to land on)
        float height = 0;  // TakeOff: climb this far; FlyTo: the height (y) to fly at
        float seconds = 0;
    };

    Ref<CopterPhysique> copter;
    Ref<PlayerMoveCopter> mediator;
    std::deque<Task> tasks;
    float arriveRadius = 6;  // FlyTo counts as reached within this ground distance
    bool failed = false;     // a task ran out of time
    std::string failedTask;
    int landings = 0;  // touch-downs seen while flying (landed after being airborne)

    void TakeOff(float climb);
    void FlyTo(const Vector3& p, float height);
    void Hover(float seconds);
    void Land(const Vector3& surface);
    void Wait(float seconds);
    bool busy() const { return !tasks.empty(); }

    // The stick values of the last frame.
    float altitude = 0, forward = 0, turn = 0, strafe = 0;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    bool step(Task& t, float dt);
    float holdHeight(float y) const;
    void steerTo(const Vector3& p, bool precise);
    float limitOf(const Task& t) const;
    float taskTime_ = 0;
    bool devicesBefore_ = true;
    bool wasFlying_ = false;
};

}  // namespace sp
