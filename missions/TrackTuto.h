#pragma once
// The drift track's help overlay, shown over the track's first view on the first two
// track missions of an install (preference "tutorial"). It appears after 2 s, fades in
// over a third of a second and goes away after 14 s, or at once when the mission list
// opens or the game is paused.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Graphic;
class ManageDialog;

class TrackTuto : public Component {
public:
    static constexpr const char* PrefKey = "tutorial";
    static constexpr int ShowCount = 2;       // missions that show it
    static constexpr float ShowTime = 14.0f;  // s before it goes away
    static constexpr float FadeRate = 3.0f;   // fade units per second

    Ref<ManageDialog> myDialogs;
    std::vector<Ref<Graphic>> allR;  // the overlay's renderers; those below this object when empty
    float fade = -6;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void setAlpha(float a);
    void remove();
    bool removed_ = false;
};

}  // namespace sp
