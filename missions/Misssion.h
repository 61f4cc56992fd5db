#pragma once
// A mission spot: a trigger volume in the world, one per catalogue mission. Driving into
// it holds the car and offers the mission in the pop-up of the dialog manager; start
// launches the briefing (no traffic, other spots hidden), cancel lets the car go. The
// mission list hands each spot its mission (initMissionId, spotId, nbDPGoal).
//
// The hold is kept up before every physics step while the pop-up is open and the player
// gives no throttle: the command layer sets its coasting drag every frame while the
// keyboard is idle, which would otherwise let the car roll on through the spot.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Button;
class Collider;
class GameObject;
class ManageDialog;
class Rigidbody;
class StartUp;

class Misssion : public Component {
public:
    static constexpr float DragHeld = 10000;  // the car stops inside the spot
    static constexpr float DragFree = 0.05f;

    int initMissionId = 1;  // catalogue Id
    int spotId = 1;
    std::string nbDPGoal;  // drift-point target, with thousands separators

    // Found when created: the dialog manager on "GuiManager", the scene's start-up.
    Ref<ManageDialog> myDialogs;
    Ref<StartUp> myStartUp;
    // The pop-up (its parent and its first child are shown) and its two buttons; taken
    // from the dialog manager when the scene leaves them empty.
    Ref<GameObject> popUpForMission;
    Ref<Button> missionStartBtn;
    Ref<Button> missionCancelBtn;

    void StartTheMission();
    void CancelTheMission();

    // True while this spot holds the car with its pop-up open.
    bool holding() const { return holding_; }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    // True for a collider of the player's car (tag "Player" on it or on its body).
    static bool IsPlayer(const Collider* c);

private:
    Rigidbody* playerBody() const;
    void setDrag(float d);
    void hidePopUp();
    // Spot triggers of the scene, from the mission list (or the mission controller).
    std::vector<Misssion*> allSpots() const;
    bool holding_ = false;
};

}  // namespace sp
