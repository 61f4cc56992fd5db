#pragma once
// The vehicle-state saver: stores the odometer ("distancekm"), the best speed
// ("maxspeed"), the car's position ("lastposX", "lastposY", "lastposZ") and the
// dashboard's fuel level ("fuel") in the preferences when a player car is spawned, and
// again when the game is sent to the background or the scene ends, so quitting while
// driving keeps the kilometres and fuel of that drive.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class ToolBoard;
class Transform;

class UIActive : public Component {
public:
    Ref<ToolBoard> myTool;  // the dashboard (found by type when empty)
    Ref<Transform> player;  // the last spawned car

    void SavePref();

    void Start() override;
    void LateUpdate() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void save();
    int subscription_ = 0;
    bool spawned_ = false;
    // The dashboard's fuel as last seen, for a save after the dashboard is gone.
    bool hasFuel_ = false;
    float lastFuel_ = 1;
};

}  // namespace sp
