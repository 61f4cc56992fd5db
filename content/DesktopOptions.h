#pragma once
// What desktop players look for in the options, beside the game's own: key and gamepad
// remapping (saved with the bindings), windowed or full screen and the window size, music
// and effects volume, and the frame rate (45 by default, 60, or the display's rate). All
// kept in the preferences and applied at the next start (the window mode, the volumes
// and the frame rate at once too).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Button;
class Canvas;
class GameObject;
class Runtime;
class Text;
namespace ui {
struct Kit;
}

struct DesktopSettings {
    static constexpr const char* FullscreenKey = "window-fullscreen";  // int 0/1
    static constexpr const char* WidthKey = "window-width";            // int pixels
    static constexpr const char* HeightKey = "window-height";
    static constexpr const char* FrameRateKey = "framerate";  // 45, 60 or 0 (the display's)
    static constexpr const char* MusicKey = "volume-music";   // float 0..1
    static constexpr const char* EffectsKey = "volume-effects";

    static int FrameRate();  // the saved choice, 45 when unset or unknown
    static float MusicVolume();
    static float EffectsVolume();
    // Frame rate and effects volume now (the window mode and size are the window's, at
    // its opening, unless the command line says otherwise).
    static void Apply();
};

// Scales the music source on its object by the music volume (its own volume kept).
class MusicVolume : public Component {
public:
    void Start() override;
    void Update() override;

private:
    float base_ = -1;
    float applied_ = -1;
};

// The panel: built by Build on the menu canvas, shown with Show.
class DesktopOptions : public Component {
public:
    // The remappable actions: binding name, its positive (true) or negative side, label.
    struct Action {
        const char* binding;
        bool positive;
        const char* label;
    };
    static const Action* Actions(int& count);

    static DesktopOptions* Build(const ui::Kit& kit, Canvas* canvas, GameObject* back);
    void Show(bool on);
    void Refresh();

    // Waits for the next key (pad: pad button) for action i.
    void RebindKey(int i);
    void RebindPad(int i);
    int waitingKey() const { return waitKey_; }
    int waitingPad() const { return waitPad_; }

    Ref<GameObject> panel, backTo;
    Ref<Text> displayText, sizeText, rateText, musicText, effectsText, status;
    Ref<Text> keyTexts[10], padTexts[10];

    void Start() override;
    void Update() override;

    static void SetKey(int action, int key);     // KeyCode
    static void SetPad(int action, int button);  // GamepadButton
    void ToggleFullscreen();
    void NextSize();
    void NextFrameRate();
    void StepMusic(float d);
    void StepEffects(float d);

private:
    int waitKey_ = -1, waitPad_ = -1;
};

}  // namespace sp
