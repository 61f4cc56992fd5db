#pragma once
// The chauffeur mission (mission type 46), on the mission object "Mission": drive the big
// boss to the place on the GPS (an EndMission zone) without violations. The limit is
// 100 km/h on the dashboard in town (CarPhysics::isInCity) and 150 outside; going faster,
// or crashing, is a violation, and each violation opens a TimeViolation window in which no
// other counts. MaxViolation violations lose the mission. Stars by the violations: at
// most star3 three, at most star2 two, else one.
//
// Town is given as rectangles on the ground (world x, z); while the mission runs the
// player's car is told whether it is in one. Without rectangles the car's own flag holds.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "missions/PursuitMission.h"

namespace sp {

class AudioSource;
class CarPhysics;
class GameObject;

class DriverMain : public PursuitMission {
public:
    static constexpr float CityLimit = 100;  // km/h as the dashboard shows it
    static constexpr float OpenLimit = 150;
    static constexpr float CrashSoundDelay = 1;

    // ----- scene data -----
    float TimeViolation = 3;
    int MaxViolation = 8;
    std::vector<Rect> cityZones;  // x, z of each town area
    Ref<GameObject> endZone;      // the GPS target
    Ref<AudioSource> violationSound;

    // ----- state -----
    Ref<CarPhysics> myCar;
    float waitBeforeNextViolation = 0;
    float currentmaxspeedM = 90;
    int violations = 0;

    void GetCarDamage();  // a counted crash
    void MissionOK();     // the boss is there: stars from the violations
    void missionFailed();
    float currentLimit() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void violation(bool crash);
    void playViolation();
    int crashSub_ = 0;
};

}  // namespace sp
