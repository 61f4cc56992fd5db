#pragma once
// The follow mission (mission type 8), on the mission object "Mission": a lead car
// drives its route and the player must keep up. Farther than DistanceFailed x 1.5 m
// (DistanceFailed: the mission's opt2 when set) the player is outrun; every counted crash
// takes a tenth of the car (the bar starts full); the lead car reaching the end of its
// route wins. Stars: three when the largest gap stayed within star2 and the car kept more
// than 0.69 of itself, two when the gap stayed within star2, else one.
#include <string>

#include "engine/core/Ref.h"
#include "missions/PursuitMission.h"

namespace sp {

class AICarController;
class CarPhysics;

class FollowCar : public PursuitMission {
public:
    static constexpr float CrashDamage = 0.1f;

    // ----- scene data -----
    float DistanceFailed = 2;
    Ref<AICarController> aiCar;  // the lead car
    std::string Msg1 = "Try to follow the Bobby !";
    std::string Msg2 = "Ok go test your skill driving. Follow my car, and don't get outrun !";
    float waitBegin = 3;  // s of step 1 before the gap counts

    // ----- state -----
    Ref<CarPhysics> myCar;
    float distance = 1000;
    float maxDistance = 0;
    float countBegin = 0;

    void GetCarDamage();  // a counted crash of the player's car
    void CollisionAi() {}
    void missionOK();
    void missionFailed(const std::string& msg);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

private:
    void decideWinNow();
    int crashSub_ = 0;
};

}  // namespace sp
