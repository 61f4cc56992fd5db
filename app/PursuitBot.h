#pragma once
// The driver bot's way through a police pursuit of the second catalogue, once the mission
// has started: it ends the arrest's fly-by as a tap would, runs the fugitive down, drives
// away from the police to the safe place, keeps a steady gap behind the lead car, drives
// the boss to the GPS target under the town limit, and rams the gang's cars one by one.
// BotPilot calls Frame once a frame while the mission runs.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class DriverBot;
class GameObject;
class Transform;
struct OneMission;

class PursuitBot {
public:
    // The controller object "Mission" under a mission's world object when it is a pursuit.
    static GameObject* MissionOf(GameObject* missionObject);
    // Starts the drive; false when the object is not a pursuit the bot knows.
    bool Start(GameObject* missionObject, DriverBot* bot, const OneMission& m);
    void Frame(float dt);
    // Seconds left on the arrest clock (0 for the others).
    float timeLeft() const;
    std::string State() const;

private:
    std::vector<Vector3> wayFrom(const Vector3& at) const;
    Ref<GameObject> mission_;
    DriverBot* bot_ = nullptr;
    int type_ = 0;
    std::string layout_;
    Ref<Transform> target_;
    float leadSpeed_ = 20;
    bool shakenSeen_ = false;
    bool started_ = false;
};

}  // namespace sp
