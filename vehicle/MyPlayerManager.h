#pragma once
// Root component of the player's car. When the car is created it resets the per-spawn
// game state (step, result stars, interstitial flag), lets the game audio play again
// unless the player muted everything, and hides the menu canvas. Before its first frame it
// picks the input device (touch on phones, keyboard/mouse/gamepad elsewhere), starts the
// device and the command layer half a second later, shows only the steering control of
// the chosen pad mode and hides the controls until play starts. Every frame it hands the
// device's input to the command layer and answers the back key by game step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "vehicle/IPauseMenu.h"
#include "vehicle/PartnerRef.h"

namespace sp {

class CarPhysics;
class GameObject;
class InputClavier;
class InputTactil;
class PlayerMove;

class MyPlayerManager : public Component {
public:
    static constexpr float StartDelay = 0.5f;  // s before the input chain starts

    // This build runs on desktops; a touch build (or a test) sets touchDevice first.
    static bool TouchPlatform() { return false; }

    Ref<InputClavier> inClavier;
    Ref<InputTactil> inTactil;
    Ref<PlayerMove> playerMove;
    Ref<CarPhysics> carPhysics;
    PartnerRef<IPauseMenu> pauseMenu;
    float wait2sec = 0;
    bool mustWait = false;
    Ref<GameObject> InteriorHD;  // the car's detailed interior, for the interior view
    bool touchDevice = TouchPlatform();

    void AddControls_1();  // the touch device
    void AddControls_2();  // the keyboard/mouse/gamepad device
    void AddControls_3();  // the command layer

    // What the back key does in the current step (also bound to the pad's Back button).
    void OnBackKey();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void hideUnusedSteering();
};

}  // namespace sp
