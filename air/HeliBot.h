#pragma once
// The helicopter bot: game code that flies the player's helicopter by feeding its input
// mediator (PlayerMoveCopter2) the same stick values a player gives, one task after the
// other: start the engine and take off, fly to a point at a height, hover, land on a pad,
// fly flat out at a point (a crash test), wait, repair. While it flies, the helicopter's
// own device reading is switched off.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class HelicopterController;
class PlayerMoveCopter2;
class Transform;

class HeliBot : public Component {
public:
    enum class Kind { TakeOff, FlyTo, Hover, Land, Ram, Wait, Repair, Follow };
    struct Task {
        Kind kind = Kind::Hover;
        Vector3 point;          // FlyTo / Land / Ram: the goal (Land: the pad's surface)
        float height = 0;       // TakeOff: climb this far; FlyTo: cruising height
        float seconds = 0;      // Hover / Wait; also the time limit of any task (0: 120 s)
        Ref<Transform> target;  // Follow: the thing to stay with (until the task is dropped)
    };

    Ref<HelicopterController> heli;
    Ref<PlayerMoveCopter2> mediator;
    std::deque<Task> tasks;
    float arriveRadius = 8;  // FlyTo counts as reached within this ground distance
    float cruiseSpeed = 24;  // m/s wanted on long legs
    bool failed = false;     // a task ran out of time
    std::string failedTask;

    void TakeOff(float climb);
    void FlyTo(const Vector3& p, float height);
    void Hover(float seconds);
    void Land(const Vector3& padSurface);
    void Ram(const Vector3& p);
    void Wait(float seconds);
    void Repair();
    // Stay `behind` metres behind `target` at its height, for as long as it exists.
    void Follow(Transform* target, float behind = 15);

    bool busy() const { return !tasks.empty(); }
    // The stick values of the last frame (tests and the HUD read them).
    float altitude = 0, forward = 0, turn = 0, strafe = 0;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void push(Task t);
    bool step(Task& t, float dt);  // true when the task is done
    float holdHeight(float target) const;
    void steerTo(const Vector3& p, float wantedSpeed, bool precise);
    void send();
    float taskTime_ = 0;
    bool devicesBefore_ = true;
};

}  // namespace sp
