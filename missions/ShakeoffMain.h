#pragma once
// The shake-off (mission type 43), on the mission object "Mission": a police car chases
// the player's car. Every physics step of contact fills the arrest bar (0.15 per second);
// a full bar is an arrest and the mission is lost. Once the police car is farther than
// DistanceWin x 1.5 m (DistanceWin: the mission's opt1 when set) or has crashed, it
// stops and the safe place (Endmission, an EndMission zone) shows on the GPS: driving
// into it wins. Stars by the arrest bar in percent: at most star3 three, at most star2
// two, else one.
#include <string>

#include "engine/core/Ref.h"
#include "missions/PursuitMission.h"

namespace sp {

class AICarController;
class AudioSource;
class GameObject;

class ShakeoffMain : public PursuitMission {
public:
    static constexpr float DamagePerSecond = 0.15f;

    // ----- scene data -----
    float DistanceWin = 2;
    Ref<AICarController> aiCar;  // the police car
    std::string MSG1 = "The police are here... Shake them off and go to a safe place !";
    Ref<GameObject> Endmission;  // the safe place, hidden until the police are shaken off
    Ref<AudioSource> shakenSound;

    // ----- state -----
    float distance = 1000;
    bool shaken = false;  // the police are far away: drive to the safe place

    void GetCarDamage();  // one physics step of contact with the police car
    void CollisionAi() {}
    void MissionOK();  // the police are shaken off
    void missionFailed(const std::string& msg);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace sp
