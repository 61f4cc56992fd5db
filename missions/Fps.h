#pragma once
// The low-frame-rate guard (on the scene object "Fps"). It counts the frames of every
// second of real time; a second with fewer than Config::constLowFps frames, while the
// player drives (step 1) at normal or high quality, counts as slow. The eleventh slow
// second (not necessarily in a row) disarms the guard, adds one to the preference
// "checklowfps" and pauses the game on a dialog that offers the low quality level.
// Start-up arms the guard only while "checklowfps" < 2, so an install is asked at most
// twice.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "vehicle/ILowFpsGuard.h"

namespace sp {

class Button;
class ManageDialog;
class ManageQuality;

class Fps : public Component, public ILowFpsGuard {
public:
    static constexpr int SlowSecondsAllowed = 10;  // the next one opens the dialog
    static constexpr const char* PrefKey = "checklowfps";

    float lastTime = 0;            // real time the running second began
    int currentFPS = 0;            // frames counted in the running second
    int nbFPS = 0;                 // frames of the last whole second
    int countLowFps = 0;           // slow seconds so far
    Ref<ManageQuality> myQuality;  // on this object ("Fps")
    Ref<ManageDialog> myDialogs;   // on "GuiManager"
    // The dialog's buttons, when the scene gives them: "lower the quality" and "no".
    Ref<Button> btIncreasePerf;
    Ref<Button> btNo;

    void onClick_FpsIncreasePerf();
    void onClick_FpsNo() override;
    void ShowCheckFpsDialog();
    void HideCheckFpsDialog();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace sp
