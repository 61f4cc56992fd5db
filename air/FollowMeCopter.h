#pragma once
// The follow-the-copter mission (type 45), on the AI copter ("AI") of the mission's world
// object: the AI copter flies its route of points (ParcoursInit) with the autopilot and the
// player, in the helicopter, must stay close. The distance (ground distance / 1.5) is
// judged after a 3 s grace: beyond DistanceFailed the mission is lost; at the end of the
// route the stars come from the largest distance (<= star3: 3, <= star2: 2, else 1) and the
// win is reported 2 s later, only if the mission is still running then.
//   the record's opt3: DistanceFailed when > 0 (else the scene's value); opt1 and opt2 turn
//   the distance line orange and red; star2 / star3: the largest gaps for two / three stars
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class AiMove;
class AiPointToPointMove;
class AudioClip;
class AudioSource;
class HeliRotateX;
class HeliRotateY;
class ParcoursInit;
class Rigidbody;
class Transform;
class Write;

class FollowMeCopter : public Component {
public:
    static constexpr float GraceTime = 3;  // s of step 1 before the distance is judged
    static constexpr float WinDelay = 2;   // s from the end of the route to the win
    static constexpr const char* Instruction =
        "It was the wrong car. The traitor is in the copter. Follow the copter !";
    static constexpr const char* FailedText = "You have been outrun...";

    float DistanceFailed = 2;
    Ref<ParcoursInit> currentPos;
    Ref<AiPointToPointMove> myPointToPoint;
    Ref<AiMove> myAiMove;
    Vector3 vGoal;
    Ref<Transform> player;
    Ref<Transform> ai;
    float distance = 1000;
    float maxDistance = 0;
    bool isFinnished = false;
    Ref<Write> myWrite;
    bool once = false;
    float wait1sec = 0;  // s of step 1 judged so far (the grace clock)
    std::shared_ptr<AudioClip> heliStop;
    Ref<HeliRotateY> pale1;
    Ref<HeliRotateX> pale2;
    float paleVelocity1 = 0, paleVelocity2 = 0;
    float waitBegin = 0;
    float countBegin = 0;
    std::string Msg1 = "Try to follow the copter !";
    std::string Msg10 = "Good job";
    Ref<Transform> ForcePosHeli;
    bool lost = false;

    // Seconds left before the pending win is reported (negative: none pending).
    float winIn() const { return winIn_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void finish();
    void fail();
    Ref<AudioSource> audio_;
    float winIn_ = -1;
    int sub_ = 0;
};

}  // namespace sp
