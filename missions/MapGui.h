#pragma once
// The map button (on "MapButton", over the minimap): widens the minimap to the whole-map
// view and back in a tenth of a second. The map sits in the top-right corner, square,
// from the button's width up to 3.3 times that (at most the screen height); zoomed out
// from a part of the world to all of it as it grows. It follows the player, and marks
// the mission spots.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace sp {

class AudioSource;
class Button;
class MiniMap;
class StartMission;
class Transform;

class MapGui : public Component {
public:
    static constexpr int StepSmall = 0;
    static constexpr int StepGrowing = 1;
    static constexpr int StepShrinking = 2;
    static constexpr int StepWhole = 3;

    float Speed = 10;
    float ZoomMiniMap = 0.3f;  // share of the world the small map shows
    int Step = StepSmall;
    float timeStep = 0;
    float wFrom = 0;
    float currentW = 0;
    float wMiniMap = 0;
    float wWholeMap = 0;
    bool isActive = true;
    Ref<Transform> playerPosition;
    std::vector<Ref<StartMission>> missionAnchors;  // under "Missions"

    Ref<MiniMap> miniMap;  // the map whose rect is driven (found when empty)
    Ref<Button> button;    // this object's button: toggles the whole map
    Ref<AudioSource> sound;

    // Set-up: sizes from the button's rect, the map in the corner (the control layer
    // calls it before the first frame; otherwise Start does).
    void StartMe();
    void wholemapShow();
    void wholemapHide();
    // The map's rect now, GUI pixels.
    Rect mapRect() const;
    // The button: whole map in free driving (steps 1 and 5), back to small otherwise.
    void onClickMap();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void setPlayer(Transform* t);
    void apply();
    bool started_ = false;
    int spawnSub_ = 0;
};

}  // namespace sp
