#pragma once
// The achievement screen, created from the resource "Achievement" a few seconds after a
// win that reached a new coin milestone. It plays its music at once, bursts its three
// fireworks at 0.2 / 0.5 / 0.8 s and again at 1.2 / 1.5 / 1.8 s, and goes away after
// 12 s or at its back button; its garage button leaves for "CarMenu". When it goes it
// tells the dialog manager on "GuiManager", so the view can be dragged again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Animator;
class AudioSource;
class Button;
class Text;

class AchievementScreen : public Component {
public:
    static constexpr float LifeTime = 12.0f;
    static constexpr const char* BurstState = "Burst";

    Ref<AudioSource> music;
    std::vector<Ref<Animator>> fireworks;  // three, each with the state "Burst"
    Ref<Button> btBack;
    Ref<Button> btGarage;
    Ref<Text> textMilestone;  // filled with the last milestone reached

    // Highest achievement flag set in the preferences (1..5), 0 when none is.
    static int LastAchievement();
    static std::string MilestoneText(int achievement);

    void onClickBack();
    void onClickGarage();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void burst(int i);
    void remove();
    bool told_ = false;
};

}  // namespace sp
