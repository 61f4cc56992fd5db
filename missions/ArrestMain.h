#pragma once
// The arrest (mission type 44), on the mission object "Mission": a fugitive car flees
// along its route and the player's police car must stay in contact with it until the
// arrest gauge fills (0.15 per second of contact), before the time (the mission's opt1,
// in seconds) runs out. It opens with a camera fly-by over the scene; after 5 s a tap or
// the back key ends it. Stars by the time left: more than star3 three, more than star2
// two, else one.
#include <string>

#include "engine/core/Ref.h"
#include "missions/PursuitMission.h"

namespace sp {

class AICarController;
class CameraMove;
class GameObject;
class Transform;

class ArrestMain : public PursuitMission {
public:
    static constexpr float DamagePerSecond = 0.15f;  // arrest gauge per second of contact
    static constexpr float IntroMinTime = 5;         // s before a tap ends the fly-by

    // ----- scene data -----
    Ref<Transform> CameraFirstPos, CameraFirstLook;  // the fly-by's anchors
    Ref<AICarController> aiCar;                      // the fugitive
    Ref<GameObject> DecorsIntro;                     // scenery shown only during the fly-by
    std::string Msg1 = "There is a traitor in the gang. He has stolen a lot of money. Catch him and arrest his car !";
    std::string MsgFailed = "The traitor escaped...";

    // ----- state -----
    float mytime = 0;
    bool StepIntro = true;
    float count = 0;
    Ref<CameraMove> myCameraMove;
    float CarDamage = 0;  // the arrest gauge, 0..1

    void StartCameraIntro();
    void IntroMessage();
    void EndIntro();
    void SetCarDamage();  // one physics step of contact with the fugitive
    void MissionOK();
    void missionFailed(const std::string& msg);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;

private:
    void arrested();
};

}  // namespace sp
