#pragma once
// One row of the mission list: number, track picture, drift-point target, stars and the
// lock. Clicking an unlocked row while the list is up launches its mission's briefing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Button;
class GameObject;
class Image;
class Sprite;
class Text;

class ItemMission : public Component {
public:
    static constexpr const char* FadeResource = "Fade";

    Ref<Image> star1, star2, star3, background, box;
    Ref<Text> nbMission, DPGoal, DPTile;
    std::string nbDPGoal;
    std::string goalTile = "DriftPoint";  // the line under the goal
    Ref<Button> bt;
    Ref<GameObject> CarDamaged;  // the mission counts car damage
    Ref<GameObject> Locked;
    int initMissionId = 1;  // catalogue Id
    int spotId = 1;
    std::shared_ptr<Sprite> staron, staroff;  // given by the list

    // Only while the list is the active step (11): fade, then the briefing of this mission.
    void OnClickBT();
    // Unlocked (clickable, target shown, no lock) or locked (not clickable, texts empty,
    // lock shown). This is the row's own lock, not the component's enabled switch.
    void SetEnabled(bool yes);
    bool isUnlocked() const { return unlocked_; }
    // The current mission (the first without stars) is tinted green.
    void SetCurrentMission(bool yes);
    bool isCurrent() const { return current_; }
    // The first n stars on (0..3).
    void ShowStars(int n);
    int starsShown() const { return starsShown_; }

    void Awake() override;

private:
    bool unlocked_ = true;
    bool current_ = false;
    int starsShown_ = 0;
};

}  // namespace sp
